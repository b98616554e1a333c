#!/usr/bin/env node
// Writes the release folder's download page, index.html, in Polish: every
// platform's download with its size and SHA-256, the lines that add the APT
// repository, the game in the browser and the sources, and how to check what
// was downloaded: the release key's fingerprint, the Windows files' signing
// certificate and sprawdz.sh. Every link is
// relative, so the page works from any sub-path; it loads nothing, not even
// from the folder (the style is inline). The folder's files must be in place.
//
//   node strona.mjs FOLDER VERSION ADDRESS KEY_FINGERPRINT CERTIFICATE_SHA256

import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import process from 'node:process';

const [folder, wersja, adres, klucz, certyfikat] = process.argv.slice(2);
if (certyfikat === undefined) {
    process.stderr.write('usage: node strona.mjs FOLDER VERSION ADDRESS KEY_FINGERPRINT CERTIFICATE_SHA256\n');
    process.exit(2);
}

function html(tekst) {
    return String(tekst).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// 1 234 567 B, or with the unit a reader expects: "1,2 MB".
function rozmiar(bajty) {
    if (bajty < 1024) {
        return `${bajty} B`;
    }
    const [wartosc, jednostka] = bajty < 1024 * 1024 ? [bajty / 1024, 'KiB'] : [bajty / 1024 / 1024, 'MiB'];
    return `${wartosc.toFixed(1).replace('.', ',')} ${jednostka}`;
}

function plik(sciezka, opis) {
    const pelna = join(folder, sciezka);
    const tresc = readFileSync(pelna);
    const skrot = createHash('sha256').update(tresc).digest('hex');
    return `<li><a href="${html(sciezka)}">${html(opis)}</a>
<span class="rozmiar" data-rozmiar="${tresc.length}">${rozmiar(tresc.length)}</span>
<span class="skrot">SHA-256: <code data-sha256="${skrot}">${skrot}</code></span></li>`;
}

function pliki(katalog, wzorzec) {
    return readdirSync(join(folder, katalog), { recursive: true })
        .map((nazwa) => join(katalog, String(nazwa)))
        .filter((sciezka) => wzorzec.test(sciezka) && statSync(join(folder, sciezka)).isFile())
        .sort();
}

const pakiety = pliki('debian/pool', /\.deb$/).map((sciezka) => {
    const architektura = sciezka.match(/_([a-z0-9]+)\.deb$/)[1];
    const opis = {
        amd64: 'PC (amd64)',
        arm64: 'Raspberry Pi 3, 4, 5 i Zero 2 W z 64-bitowym systemem (arm64)',
        armhf: 'Raspberry Pi 2 i nowsze z 32-bitowym systemem (armhf)',
    }[architektura];
    return plik(sciezka, `${relative('debian/pool/main/k/kwadrat11', sciezka)}: ${opis ?? architektura}`);
});
const [msi] = pliki('windows', /\.msi$/);
const [zip] = pliki('windows', /\.zip$/);
const [tarball] = pliki('zrodla', /\.tar\.gz$/);
const [dsc] = pliki('zrodla', /\.dsc$/);
const [debianTar] = pliki('zrodla', /\.debian\.tar\.xz$/);
const buildinfo = pliki('debian/pool', /\.buildinfo$/).map((sciezka) =>
    plik(sciezka, `${relative('debian/pool/main/k/kwadrat11', sciezka)}: zapis budowania pakietu`),
);
// As Windows and PowerShell write a certificate's hash: upper case, no colons.
const odciskCertyfikatu = certyfikat.toUpperCase();
const msiNazwa = msi.split('/').pop();
const repozytorium = new URL('debian', adres).href;

const linie = `apt-get update && apt-get install wget
mkdir -p /etc/apt/keyrings
wget -O /etc/apt/keyrings/kwadrat11-archive-keyring.gpg ${repozytorium}/kwadrat11-archive-keyring.gpg
wget -O /etc/apt/sources.list.d/kwadrat11.sources ${repozytorium}/kwadrat11.sources
apt-get update && apt-get install kwadrat11`;

const strona = `<!DOCTYPE html>
<html lang="pl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<title>Kwadrat 11 ${html(wersja)}: do pobrania</title>
<style>
body { font-family: system-ui, sans-serif; line-height: 1.5; max-width: 48rem; margin: 0 auto; padding: 1rem; color: #1a1a1a; background: #fff; }
a { color: #0645ad; }
pre, code { font-family: ui-monospace, monospace; }
pre { background: #f3f3f3; padding: 0.75rem; white-space: pre-wrap; overflow-wrap: anywhere; }
li { margin-bottom: 0.75rem; }
.rozmiar, .skrot { display: block; }
.skrot code, .odcisk { overflow-wrap: anywhere; font-size: 0.875rem; }
</style>
</head>
<body>
<header>
<h1>Kwadrat 11 <small>wersja ${html(wersja)}</small></h1>
<p>Łamigłówka liczbowa w konsoli: w kwadracie 3 × 3 cztery pola są podane, a pięć pustych trzeba wypełnić cyframi od 1 do 9 tak, by każdy wiersz i każda kolumna dawały w sumie 11. Gra mówi po polsku (bez polskich liter).</p>
</header>
<main>
<section aria-labelledby="przegladarka">
<h2 id="przegladarka">Zagraj w przeglądarce</h2>
<p><a href="graj/">Otwórz grę w przeglądarce</a>. Działa też na telefonie, a przeglądarka może ją zainstalować jak aplikację, która działa bez internetu.</p>
</section>
<section aria-labelledby="linux">
<h2 id="linux">Debian, Ubuntu i Raspberry Pi OS</h2>
<p>Dodaj repozytorium raz, a każda nowa wersja przyjdzie z aktualizacjami systemu. Jako root (albo z <code>sudo</code> przed każdym wierszem):</p>
<pre id="repozytorium"><code>${html(linie)}</code></pre>
<p>Gra to <code>/usr/games/kwadrat11</code> (zwykły użytkownik uruchomi ją poleceniem <code>kwadrat11</code>), a jej opis pokazuje <code>man kwadrat11</code>. Apt sprawdza podpis repozytorium kluczem z pliku <code>kwadrat11-archive-keyring.gpg</code> i nie zainstaluje pakietu, który ktoś zmienił.</p>
<p>Pakiety można też pobrać pojedynczo i zainstalować poleceniem <code>apt-get install ./plik.deb</code>:</p>
<ul>
${pakiety.join('\n')}
</ul>
<p>Obok każdego pakietu leży jego plik <code>.buildinfo</code>: zapis, z jakich źródeł, w jakim wydaniu Debiana i z jakimi wersjami kompilatora i bibliotek pakiet zbudowano. Z nim każdy może zbudować pakiet jeszcze raz i sprawdzić, że wychodzi bajt w bajt ten sam (polecenie <code>sprawdz.sh --przebuduj</code>, niżej).</p>
<ul>
${buildinfo.join('\n')}
</ul>
</section>
<section aria-labelledby="windows">
<h2 id="windows">Windows</h2>
<ul>
${plik(msi, 'Instalator (MSI): instaluje grę dla wszystkich użytkowników i dodaje ją do menu Start')}
${plik(zip, 'Archiwum ZIP: wystarczy rozpakować i uruchomić kwadrat11.exe')}
</ul>
<p>Administrator zainstaluje grę bez pytań (także przez zasady grupy lub Intune) poleceniem <code>msiexec /i ${html(msiNazwa)} /qn</code>; nowsza wersja zastępuje starszą.</p>
<p>Instalator i program <code>kwadrat11.exe</code> (w archiwum i po instalacji) są podpisane cyfrowo (Authenticode) certyfikatem, którego odcisk SHA-256 to:</p>
<p><code id="certyfikat" class="odcisk">${html(odciskCertyfikatu)}</code></p>
<p>Podpis pokazuje okno <strong>Właściwości</strong> pliku, karta <strong>Podpisy cyfrowe</strong>, przycisk <strong>Szczegóły</strong>. W PowerShellu stan podpisu (musi być <code>Valid</code>) i odcisk certyfikatu pokazują polecenia:</p>
<pre><code>Get-AuthenticodeSignature .\\${html(msiNazwa)} | Format-List Status, StatusMessage
(Get-AuthenticodeSignature .\\${html(msiNazwa)}).SignerCertificate.GetCertHashString([Security.Cryptography.HashAlgorithmName]::SHA256)</code></pre>
</section>
<section aria-labelledby="zrodla">
<h2 id="zrodla">Kod źródłowy</h2>
<ul>
${plik(tarball, 'Źródła (tar.gz)')}
<li><a href="${html(tarball)}.asc">Podpis źródeł</a>, który sprawdza <code>gpg --verify</code> z kluczem wydania (niżej)</li>
${plik(dsc, 'Pakiet źródłowy Debiana: opis (.dsc)')}
${plik(debianTar, 'Pakiet źródłowy Debiana: katalog debian/ (.debian.tar.xz)')}
</ul>
<p>Licencja MIT; budowanie opisuje plik README w źródłach.</p>
</section>
<section aria-labelledby="sprawdzanie">
<h2 id="sprawdzanie">Sprawdzanie pobranych plików</h2>
<p>Sumę kontrolną pobranego pliku pokazuje polecenie <code>sha256sum PLIK</code>: musi być równa tej na tej stronie. Plik <a href="SHA256SUMS">SHA256SUMS</a> zawiera sumy wszystkich plików tego wydania, a <a href="SHA256SUMS.asc">SHA256SUMS.asc</a> jego podpis. Kopię całego folderu wydania sprawdzą w nim polecenia:</p>
<pre><code>gpg --no-default-keyring --keyring ./debian/kwadrat11-archive-keyring.gpg --verify SHA256SUMS.asc SHA256SUMS
sha256sum -c SHA256SUMS</code></pre>
<p>Wydanie podpisuje klucz OpenPGP o odcisku:</p>
<p><code id="klucz" class="odcisk">${html(klucz)}</code></p>
<p>Wszystko naraz sprawdza skrypt <a href="sprawdz.sh">sprawdz.sh</a> (pakiety Debiana, których mu brakuje, wymieni sam): podpisy kluczem o podanym odcisku, wszystkie sumy, to, że repozytorium zawiera dokładnie opisane w nim pakiety, i podpisy plików dla Windows. Odcisk klucza podaj ten, któremu ufasz, na przykład z innego źródła niż ta strona:</p>
<pre><code>bash sprawdz.sh ${html(adres)} ${html(klucz)}</code></pre>
<p>Z opcją <code>--przebuduj</code> (jako root, potrzebuje narzędzi budowania opisanych w README) buduje całe wydanie jeszcze raz z podpisanych źródeł, pakiety Debiana w świeżych systemach wydania zapisanego w ich plikach <code>.buildinfo</code>, i mówi o każdym pliku, czy jest identyczny z opublikowanym. Z opcją <code>--ca CA.pem</code> sprawdza też, czy podpisy plików dla Windows wystawił certyfikat tego urzędu.</p>
<ul>
${plik('sprawdz.sh', 'Skrypt sprawdzający wydanie (sprawdz.sh)')}
${plik('debian/kwadrat11-archive-keyring.gpg', 'Klucz publiczny, którym podpisane jest wydanie')}
${plik('debian/kwadrat11.sources', 'Opis repozytorium dla apt (kwadrat11.sources)')}
</ul>
</section>
</main>
</body>
</html>
`;

writeFileSync(join(folder, 'index.html'), strona);

#!/usr/bin/env node
// Builds the page: one self-contained HTML file with the program (compressed,
// base64), the style and the bundled scripts inlined, and a
// Content-Security-Policy that allows nothing from the network and no script
// or style but these. The same sources and lock file always give the same
// bytes, whichever Node.js runs this: the compressor is zopfli (KWADRAT11_ZOPFLI
// names it, or the one on the PATH), whose output depends on its input alone,
// not the zlib that Node.js happens to carry; and it packs some 9 % tighter.
//
// And the installable app, a folder for any static host: the same page as
// index.html, which also names its manifest, allows what the app needs (the
// manifest, the worker, the icons) and registers the service worker that
// keeps the app for offline play; the manifest, the icons (the PNGs already
// in the folder, made from ikona.svg) and the worker, whose cache is named
// by the content of the app.
//
//   node zbuduj.mjs PROGRAM.wasm VERSION LICENSE OUTPUT.html APP-FOLDER

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

import { build } from 'esbuild';

import { ostatniaLinia } from './transkrypt.mjs';
import { StrumienWejscia, skompiluj, uruchomProgram } from './uruchamianie.mjs';

// Small enough to load at once on a slow mobile connection.
const NAJWIEKSZA_STRONA = 96 * 1024;
const katalog = dirname(fileURLToPath(import.meta.url));

const [program, wersja, licencja, wynik, aplikacja] = process.argv.slice(2);
if (aplikacja === undefined) {
    process.stderr.write('usage: node zbuduj.mjs PROGRAM.wasm VERSION LICENSE OUTPUT.html APP-FOLDER\n');
    process.exit(2);
}

// Two classic scripts (a module would wait until the whole document is
// parsed, often past the first layout: the program starts sooner). The
// check of what the browser has comes first, in syntax that the oldest
// browsers read, so that one too old for the game's script is still told.
async function skrypt(zrodlo, target) {
    const { outputFiles } = await build({
        entryPoints: [join(katalog, zrodlo)],
        bundle: true,
        format: 'iife',
        minify: true,
        write: false,
        legalComments: 'none', // the licence stands at the top of the page instead
        target,
        logLevel: 'warning',
    });
    const tekst = outputFiles[0].text.trim();
    if (tekst.toLowerCase().includes('</script')) {
        throw new Error(`the bundled ${zrodlo} contains </script and cannot be inlined`);
    }
    return tekst;
}
const sprawdzenie = await skrypt('sprawdzenie.mjs', ['es5']);
// The browsers that wymagania.mjs names.
const gra = await skrypt('strona.mjs', ['chrome103', 'firefox113', 'safari16.4']);

function spakuj(sciezka) {
    const zopfli = process.env.KWADRAT11_ZOPFLI || 'zopfli';
    try {
        return execFileSync(zopfli, ['--deflate', '-c', sciezka], { maxBuffer: 16 * 1024 * 1024 });
    } catch (blad) {
        throw new Error(
            blad.code === 'ENOENT' ? `${zopfli} not found: the page's program is packed by zopfli (apt-get install zopfli)` : blad.message,
            { cause: blad },
        );
    }
}

const styl = readFileSync(join(katalog, 'strona.css'), 'utf8').trim();

const skrot = (tekst) => `'sha256-${createHash('sha256').update(tekst, 'utf8').digest('base64')}'`;
// The app's own additions stand after the page's.
const csp = (dodatki = []) =>
    [
        "default-src 'none'",
        `script-src ${skrot(sprawdzenie)} ${skrot(gra)} 'wasm-unsafe-eval'`,
        `style-src ${skrot(styl)}`,
        ...dodatki,
        "base-uri 'none'",
        "form-action 'none'",
    ].join('; ');

// The favicon is the icon itself, inside the page: no request for it.
const ikona = readFileSync(join(katalog, 'ikona.svg'), 'utf8');
const favicon = `<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(ikona.replace(/<!--[\s\S]*?-->\n?/g, ''))}">`;

// The licence; "--" may not stand in an HTML comment.
const licencje = `kwadrat11:\n\n${readFileSync(licencja, 'utf8').trim()}`.replaceAll('--', '- -');

const wspolne = {
    '@LICENCJE@': licencje,
    '@STYL@': styl,
    '@WERSJA@': wersja,
    // Raw deflate, which the browser's DecompressionStream inflates: no
    // header, so no timestamp either. One line: line breaks would cost a
    // byte per line.
    '@PROGRAM@': spakuj(program).toString('base64'),
    '@SPRAWDZENIE@': sprawdzenie,
    '@SKRYPT@': gra,
};
// The field is named by the prompt the program waits at, also before the
// program has started: a screen reader says its name as the page opens. It
// is the program's own, from a run of it until it first waits for input.
async function pierwszePytanie() {
    const dekoder = new TextDecoder();
    let wypisane = '';
    let pytanie = null;
    const wejscie = new StrumienWejscia(() => {
        pytanie ??= ostatniaLinia(wypisane);
        wejscie.zamknij();
    });
    await uruchomProgram(await skompiluj(readFileSync(program)), {
        wejscie,
        wyjscie: (dane) => {
            wypisane += dekoder.decode(dane, { stream: true });
        },
        bledy: () => {},
    });
    if (!pytanie) {
        throw new Error(`${program} asks for nothing before it waits for input`);
    }
    return pytanie.replaceAll('&', '&amp;').replaceAll('"', '&quot;').replaceAll('<', '&lt;');
}
wspolne['@NAZWA_POLA@'] = await pierwszePytanie();

const szablon = readFileSync(join(katalog, 'kwadrat11.html'), 'utf8');
function zloz(podstawienia) {
    let strona = szablon;
    for (const [znacznik, tresc] of Object.entries({ ...wspolne, ...podstawienia })) {
        strona = strona.replace(znacznik, () => tresc);
    }
    return strona;
}

const strona = zloz({ '@CSP@': csp(["img-src data:"]), '@GLOWA@': favicon });
const rozmiar = Buffer.byteLength(strona);
if (rozmiar > NAJWIEKSZA_STRONA) {
    throw new Error(`the page would be ${rozmiar} bytes, more than ${NAJWIEKSZA_STRONA}`);
}
writeFileSync(wynik, strona);

// The app. Its colours are the page's: the background its stylesheet gives.
const TLO = styl.match(/body \{[^}]*background: (#[0-9a-f]{6})/)?.[1];
if (!TLO) {
    throw new Error("strona.css gives the body no background colour, which the app's manifest takes");
}
const IKONY = [
    { src: 'ikona.svg', sizes: 'any', type: 'image/svg+xml' },
    { src: 'ikona-192.png', sizes: '192x192', type: 'image/png' },
    { src: 'ikona-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
];
const manifest = {
    name: 'Kwadrat sumy 11 – łamigłówka liczbowa',
    short_name: 'Kwadrat 11',
    description:
        'Uzupełnij planszę 3 na 3 cyframi od 1 do 9 tak, aby każdy wiersz i każda kolumna sumowały się do 11.',
    lang: 'pl',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: TLO,
    theme_color: TLO,
    icons: IKONY,
};
const indeks = zloz({
    '@CSP@': csp(["img-src 'self' data:", "manifest-src 'self'", "worker-src 'self'"]),
    '@GLOWA@': [
        favicon,
        '<link rel="manifest" href="manifest.webmanifest">',
        '<link rel="apple-touch-icon" href="ikona-192.png">',
        `<meta name="theme-color" content="${TLO}">`,
    ].join('\n'),
});
const pliki = {
    'index.html': indeks,
    'manifest.webmanifest': `${JSON.stringify(manifest, null, 2)}\n`,
    'ikona.svg': ikona,
};
const tresci = Object.entries(pliki).map(([nazwa, tresc]) => [nazwa, Buffer.from(tresc)]);
for (const { src } of IKONY.filter(({ type }) => type === 'image/png')) {
    tresci.push([src, readFileSync(join(aplikacja, src))]);
}
tresci.sort(([a], [b]) => (a < b ? -1 : 1));
const wersjaPamieci = createHash('sha256');
for (const [nazwa, tresc] of tresci) {
    wersjaPamieci.update(`${nazwa}\0${tresc.length}\0`).update(tresc);
}
const serwis = readFileSync(join(katalog, 'serwis.js'), 'utf8')
    .replace("${'WERSJA_PAMIECI'}", wersjaPamieci.digest('hex').slice(0, 16))
    .replace("'PLIKI_APLIKACJI'", tresci.map(([nazwa]) => `'${nazwa}'`).join(', '));
for (const [nazwa, tresc] of Object.entries({ ...pliki, 'serwis.js': serwis })) {
    writeFileSync(join(aplikacja, nazwa), tresc);
}

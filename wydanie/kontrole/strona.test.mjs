// The release folder's download page (KWADRAT11_WYDANIE names the folder):
// every link resolves to a file in the folder, every size and SHA-256 shown is
// the file's; served under a sub-path in headless Chromium it requests nothing
// outside the folder, axe-core finds nothing, and at 320 px nothing scrolls
// sideways. Screenshots at phone and desktop width are left beside the folder,
// to look at.

import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import { uruchomChromium } from '../../web/chromium.mjs';
import { PODSCIEZKA, uruchomSerwer } from '../../web/serwer.mjs';

const folder = process.env.KWADRAT11_WYDANIE;
const strona = readFileSync(join(folder, 'index.html'), 'utf8');
const require = createRequire(new URL('../../web/package.json', import.meta.url));
const AXE = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

function plikWFolderze(odnosnik) {
    const sciezka = decodeURIComponent(odnosnik.endsWith('/') ? `${odnosnik}index.html` : odnosnik);
    return join(folder, sciezka);
}

test('every link is relative and names a file of the folder', () => {
    const odnosniki = [...strona.matchAll(/href="([^"]*)"/g)].map((m) => m[1]);
    assert.ok(odnosniki.length >= 10, `only ${odnosniki.length} links`);
    for (const odnosnik of odnosniki) {
        assert.doesNotMatch(odnosnik, /^([a-z]+:|\/)/, `${odnosnik} is not relative`);
        const plik = plikWFolderze(odnosnik);
        assert.ok(existsSync(plik) && statSync(plik).isFile(), `${odnosnik}: no such file in the folder`);
    }
});

test('every size and SHA-256 shown is the file\'s', () => {
    const pozycje = [...strona.matchAll(/<li><a href="([^"]*)">[^<]*<\/a>\n<span class="rozmiar" data-rozmiar="(\d+)">[^<]*<\/span>\n<span class="skrot">SHA-256: <code data-sha256="([0-9a-f]{64})">([0-9a-f]{64})<\/code><\/span><\/li>/g)];
    assert.equal(pozycje.length, (strona.match(/<span class="rozmiar"/g) ?? []).length, 'an entry the check cannot read');
    assert.ok(pozycje.length >= 8, `only ${pozycje.length} files listed`);
    for (const [, odnosnik, rozmiar, skrot, widoczny] of pozycje) {
        const tresc = readFileSync(plikWFolderze(odnosnik));
        assert.equal(Number(rozmiar), tresc.length, `${odnosnik}: size`);
        assert.equal(skrot, createHash('sha256').update(tresc).digest('hex'), `${odnosnik}: SHA-256`);
        assert.equal(widoczny, skrot);
    }
    for (const plik of ['.msi', '.zip', '.tar.gz', '_amd64.deb', '_arm64.deb', '_armhf.deb']) {
        assert.ok(pozycje.some(([, odnosnik]) => odnosnik.endsWith(plik)), `no ${plik} listed`);
    }
});

let serwer;
let przegladarka;
before(async () => {
    serwer = await uruchomSerwer(folder);
    przegladarka = await uruchomChromium();
});
after(async () => {
    await przegladarka?.close();
    await serwer?.zamknij();
});

test('in Chromium: nothing from outside the folder, axe finds nothing, no sideways scroll at 320 px', async () => {
    for (const [nazwa, szerokosc] of [['telefon', 320], ['telefon-360', 360], ['komputer', 1280]]) {
        const kontekst = await przegladarka.newContext({ viewport: { width: szerokosc, height: 720 } });
        const karta = await kontekst.newPage();
        const zadania = [];
        const bledy = [];
        karta.on('request', (zadanie) => zadania.push(zadanie.url()));
        karta.on('console', (wiadomosc) => wiadomosc.type() === 'error' && bledy.push(wiadomosc.text()));
        const odpowiedz = await karta.goto(serwer.adres);
        assert.equal(odpowiedz.status(), 200);
        for (const adres of zadania) {
            assert.ok(adres.startsWith(serwer.adres), `${nazwa}: requested ${adres}`);
        }
        assert.deepEqual(bledy, []);
        assert.equal(await karta.getAttribute('html', 'lang'), 'pl');
        const { szerokoscStrony, okno } = await karta.evaluate(() => ({
            szerokoscStrony: document.documentElement.scrollWidth,
            okno: window.innerWidth,
        }));
        assert.ok(szerokoscStrony <= okno, `${nazwa}: ${szerokoscStrony} px wide in ${okno}`);
        await karta.evaluate(AXE);
        const wynik = await karta.evaluate(() => window.axe.run(document));
        const naruszenia = wynik.violations.map((n) => `${n.id}: ${n.nodes.map((w) => w.target).join(', ')}`);
        assert.deepEqual(naruszenia, [], nazwa);
        await karta.screenshot({ path: `${folder}-${nazwa}.png`, fullPage: true });
        await kontekst.close();
    }
    assert.ok(serwer.zadania.every((sciezka) => sciezka.startsWith(PODSCIEZKA)));
});

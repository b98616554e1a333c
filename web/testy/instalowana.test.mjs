// The app folder (KWADRAT11_APLIKACJA) served as a static host serves it,
// under a sub-path, and opened in Chromium with a profile of its own, as a
// player's phone would: it can be installed, its worker takes it over, it
// plays a whole game with the network off, and a new release put in its
// place is what the next load shows, its old cache gone. Nothing is asked of
// the host outside the folder; nothing is reported on the console.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { uruchomChromiumZProfilem } from '../chromium.mjs';
import { GRY, LIMIT_CZEKANIA, sesja, widocznyTekst, zagraj } from './gry.mjs';
import { PODSCIEZKA, uruchomSerwer } from '../serwer.mjs';

const KATALOG = process.env.KWADRAT11_APLIKACJA;
const WEB = join(dirname(fileURLToPath(import.meta.url)), '..');
const tymczasowy = mkdtempSync(join(tmpdir(), 'kwadrat11-aplikacja-'));
let serwer;
let kontekst;
let strona;
const bledy = [];

before(async () => {
    assert.ok(KATALOG, 'KWADRAT11_APLIKACJA names the app folder');
    serwer = await uruchomSerwer(KATALOG);
    kontekst = await uruchomChromiumZProfilem(join(tymczasowy, 'profil'), {
        viewport: { width: 360, height: 640 },
        isMobile: true,
        hasTouch: true,
    });
    strona = kontekst.pages()[0] ?? (await kontekst.newPage());
    strona.on('console', (wiadomosc) => {
        if (['error', 'warning'].includes(wiadomosc.type())) {
            bledy.push(wiadomosc.text());
        }
    });
    strona.on('pageerror', (blad) => bledy.push(String(blad)));
});

after(async () => {
    await kontekst?.close();
    await serwer?.zamknij();
    rmSync(tymczasowy, { recursive: true, force: true });
    assert.deepEqual(bledy, [], 'the page reported errors or warnings');
    const poza = serwer.zadania.filter((sciezka) => !sciezka.startsWith(PODSCIEZKA));
    assert.deepEqual(poza, [], 'requests outside the folder');
});

const tekst = () => strona.locator('#transkrypt').evaluate(widocznyTekst);
async function wpisz(linia) {
    await strona.locator('#pole').fill(linia);
    await strona.keyboard.press('Enter');
}
const kontrolowana = () => strona.evaluate(() => navigator.serviceWorker.controller !== null);
const pamieci = () => strona.evaluate(() => caches.keys());

test('it can be installed: no installability error, a manifest without errors, its icons load', async () => {
    await strona.goto(serwer.adres);
    const cdp = await kontekst.newCDPSession(strona);
    await strona.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    for (const ikona of manifest.icons) {
        const rozmiar = await strona.evaluate(async (src) => {
            const obraz = new Image();
            obraz.src = src;
            await obraz.decode();
            return `${obraz.naturalWidth}x${obraz.naturalHeight}`;
        }, ikona.src);
        if (ikona.sizes !== 'any') {
            assert.equal(rozmiar, ikona.sizes, ikona.src);
        }
    }
});

test('after the first load its worker controls the page', async () => {
    assert.equal(await kontrolowana(), true);
    assert.equal((await pamieci()).length, 1);
});

test('with the network off, a reload plays a whole game', async () => {
    const przed = serwer.zadania.length;
    await kontekst.setOffline(true);
    try {
        await strona.reload();
        assert.equal(await kontrolowana(), true);
        const gra = GRY[0];
        assert.equal(await zagraj(gra, tekst, wpisz), sesja(gra));
    } finally {
        await kontekst.setOffline(false);
    }
    assert.deepEqual(serwer.zadania.slice(przed), [], 'offline, the host was asked');
});

test('a new release in its place is what the second load shows, and the old cache is gone', async () => {
    // The same sources built as another version: other content, another worker.
    const nowy = join(tymczasowy, 'nowy');
    const strona1 = join(tymczasowy, 'strona.html');
    mkdirSync(nowy);
    for (const ikona of ['ikona-192.png', 'ikona-512.png']) {
        copyFileSync(join(KATALOG, ikona), join(nowy, ikona));
    }
    const wersja = 'nowa-wersja-testowa';
    const program = process.env.KWADRAT11_PROGRAM;
    const licencja = join(WEB, '..', 'LICENSE');
    execFileSync(process.execPath, [join(WEB, 'zbuduj.mjs'), program, wersja, licencja, strona1, nowy]);
    assert.notEqual(readFileSync(join(nowy, 'serwis.js'), 'utf8'), readFileSync(join(KATALOG, 'serwis.js'), 'utf8'));
    const stare = await pamieci();
    serwer.katalog = nowy;

    // The first load is still the old release: its worker answers, and
    // meanwhile finds the new one, which takes over and clears the old cache.
    await strona.reload();
    const poczatek = Date.now();
    for (;;) {
        const nazwy = await pamieci();
        if (nazwy.length === 1 && nazwy[0] !== stare[0]) {
            break;
        }
        assert.ok(Date.now() - poczatek < LIMIT_CZEKANIA, `the caches are still ${nazwy}`);
        await strona.waitForTimeout(100);
    }
    await strona.reload();
    assert.match(await strona.locator('footer').textContent(), new RegExp(wersja));
    const nowe = await pamieci();
    assert.equal(nowe.length, 1);
    assert.notDeepEqual(nowe, stare);
});

// The app folder (KWADRAT11_APLIKACJA) served as a static host serves it,
// under a sub-path, and opened in Chromium with a profile of its own, as a
// player's phone would: it can be installed, its worker takes it over, it
// plays a whole game with the network off, and a new release put in its
// place is announced, a game under way plays on, and the new release comes
// at the player's word or with the next game, its old cache gone. Nothing is asked of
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
import { NOWA_WERSJA } from '../transkrypt.mjs';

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

// The same sources built as another version into a folder of its own:
// other content, another worker.
function nowaWersja(wersja) {
    const nowy = join(tymczasowy, wersja);
    mkdirSync(nowy);
    for (const ikona of ['ikona-192.png', 'ikona-512.png']) {
        copyFileSync(join(KATALOG, ikona), join(nowy, ikona));
    }
    const licencja = join(WEB, '..', 'LICENSE');
    const strona1 = join(tymczasowy, `${wersja}.html`);
    execFileSync(process.execPath, [join(WEB, 'zbuduj.mjs'), process.env.KWADRAT11_PROGRAM, wersja, licencja, strona1, nowy]);
    assert.notEqual(readFileSync(join(nowy, 'serwis.js'), 'utf8'), readFileSync(join(KATALOG, 'serwis.js'), 'utf8'));
    return nowy;
}
const wersjaStrony = () => strona.locator('footer').textContent();
async function czekajNaWersje(wersja) {
    const poczatek = Date.now();
    while (!(await wersjaStrony().catch(() => '')).includes(wersja)) {
        assert.ok(Date.now() - poczatek < LIMIT_CZEKANIA, `version ${wersja} never came: ${await wersjaStrony()}`);
        await strona.waitForTimeout(100);
    }
}
// Waits until the page says a new version has come, in the transcript and
// in what it announces.
async function czekajNaZapowiedz() {
    const poczatek = Date.now();
    const ogloszone = () => strona.locator('#mowa').textContent();
    while (!(await tekst()).includes(NOWA_WERSJA) || !(await ogloszone()).includes(NOWA_WERSJA)) {
        assert.ok(
            Date.now() - poczatek < LIMIT_CZEKANIA,
            `no notice of the new version, shown and announced:\n${await tekst()}\n---\n${await ogloszone()}`,
        );
        await strona.waitForTimeout(100);
    }
}

test('a new release in its place: the page says so, the game under way plays on, the button loads it', async () => {
    const stare = await pamieci();
    const stara = await wersjaStrony();
    serwer.katalog = nowaWersja('nowa-wersja-testowa');
    // The load is still the old release, from its worker, which meanwhile
    // fetches the new one; the page says so once it is there.
    await strona.reload();
    const gra = GRY[0];
    await czekajNaZapowiedz();
    // A game started then ends as it would: nothing is reloaded under it.
    const koniec = await zagraj(gra, tekst, wpisz);
    // The session, with the notice on a line of its own where it came.
    const bezZapowiedzi = koniec.replace(`\n${NOWA_WERSJA}\n`, '').replace(`${NOWA_WERSJA}\n`, '');
    assert.ok(bezZapowiedzi.endsWith(sesja(gra)), koniec);
    assert.equal(await wersjaStrony(), stara);
    await strona.getByRole('button', { name: 'Wczytaj nową wersję' }).click();
    await czekajNaWersje('nowa-wersja-testowa');
    const nowe = await pamieci();
    assert.equal(nowe.length, 1);
    assert.notDeepEqual(nowe, stare);
    assert.ok(!(await tekst()).includes(NOWA_WERSJA), 'the new version still says there is a newer one');
});

test('the next release comes with the next game, when the player presses Enter after the end', async () => {
    serwer.katalog = nowaWersja('kolejna-wersja-testowa');
    await strona.reload();
    await czekajNaZapowiedz();
    const gra = GRY[1];
    await zagraj(gra, tekst, wpisz);
    assert.match(await wersjaStrony(), /nowa-wersja-testowa/);
    await wpisz(''); // Enter after the end: a new game, of the new version
    await czekajNaWersje('kolejna-wersja-testowa');
    assert.equal((await pamieci()).length, 1);
});

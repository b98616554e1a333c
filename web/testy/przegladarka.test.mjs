// The built page in headless Chromium, opened straight from disk and played
// as a player would: at desktop size with a keyboard, and as a phone (touch,
// 360 px wide) tapping its button and typing as on-screen keyboards and input
// methods do. Each test checks that the page made no network request and
// reported no error or warning, and keeps a screenshot when it fails
// (KWADRAT11_ZRZUTY).
//
//   KWADRAT11_STRONA=.../kwadrat11.html KWADRAT11_CHROMIUM=.../chromium node --test

import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';
import { after, afterEach, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { uruchomChromium, uruchomChromiumZProfilem } from '../chromium.mjs';
import { KONIEC_GRY as KONIEC, PAUZA } from '../transkrypt.mjs';
import { WYMAGANIA, ZA_STARA } from '../wymagania.mjs';
import { czekajNa as czekajNaTekst, GRY, LIMIT_CZEKANIA, sesja, widocznyTekst, zagraj } from './gry.mjs';
import { BANER, odpowiedziGry, PORAZKA, PYTANIA, SUKCES } from './transkrypty.mjs';

const require = createRequire(import.meta.url);
const AXE = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const STRONA = process.env.KWADRAT11_STRONA;
const ZRZUTY = process.env.KWADRAT11_ZRZUTY ?? (STRONA && join(dirname(resolve(STRONA)), 'zrzuty'));
const CISZA_MS = 500; // how long a waiting program must stay silent


const PROFILE = {
    komputer: { viewport: { width: 1280, height: 800 } },
    telefon: { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
};

let przegladarka;
before(async () => {
    assert.ok(STRONA, 'KWADRAT11_STRONA names the built page');
    przegladarka = await uruchomChromium();
});

after(async () => {
    await przegladarka?.close();
});

// The page of the test under way, with what it asked of the network and
// reported on its console.
let strona = null;
let kontekst = null;
let zadania = [];
let bledy = [];

// skrypt, when given, runs in the page before any of its own.
async function otworz(profil, skrypt = null, opcje = {}) {
    kontekst = await przegladarka.newContext({ ...PROFILE[profil], ...opcje });
    if (skrypt) {
        await kontekst.addInitScript(skrypt);
    }
    strona = await kontekst.newPage();
    const adres = pathToFileURL(resolve(STRONA)).href;
    zadania = [];
    bledy = [];
    // A policy violation or a script error shows on the console.
    strona.on('console', (wiadomosc) => {
        if (['error', 'warning'].includes(wiadomosc.type())) {
            bledy.push(wiadomosc.text());
        }
    });
    strona.on('pageerror', (blad) => bledy.push(String(blad)));
    strona.on('request', (zadanie) => {
        if (zadanie.url() !== adres) {
            zadania.push(zadanie.url());
        }
    });
    await strona.goto(adres);
    return strona;
}

afterEach(async (t) => {
    const nieudany = t.passed === false;
    if (nieudany && strona) {
        mkdirSync(ZRZUTY, { recursive: true });
        await strona.screenshot({ path: join(ZRZUTY, `${t.name.replace(/[^A-Za-z0-9]+/g, '_')}.png`) });
    }
    await kontekst?.close();
    strona = null;
    kontekst = null;
    if (!nieudany) {
        assert.deepEqual(zadania, [], 'the page made network requests');
        assert.deepEqual(bledy, [], 'the page reported errors or warnings');
    }
});

const transkrypt = () => strona.locator('#transkrypt').evaluate(widocznyTekst);
const pole = () => strona.locator('#pole');

const czekajNa = (fragment, ile = 1) => czekajNaTekst(transkrypt, fragment, ile);

// Nothing new is written for a while: the program is waiting.
async function czeka() {
    const przed = await transkrypt();
    await strona.waitForTimeout(CISZA_MS);
    assert.equal(await transkrypt(), przed, 'the transcript changed while the program should wait');
    return przed;
}

async function odpowiedz(tekst) {
    await strona.keyboard.type(tekst);
    await strona.keyboard.press('Enter');
}

// Fails on anything axe-core finds against WCAG 2.2 A and AA, or its best practices.
async function axe() {
    await strona.evaluate(AXE);
    const wynik = await strona.evaluate(() => window.axe.run(document));
    const naruszenia = wynik.violations.map((n) => `${n.id}: ${n.nodes.map((w) => w.target).join(', ')}`);
    assert.deepEqual(naruszenia, []);
}

for (const profil of Object.keys(PROFILE)) {
    describe(profil, () => {
        test('a whole game reads as the console session, prompt by prompt', async () => {
            await otworz(profil);
            // Nothing in the transcript is ever changed or taken away, so that
            // a screen reader announces each line once, as it is added.
            await strona.evaluate(() => {
                window.zmiany = 0;
                new MutationObserver((zapisy) => {
                    for (const zapis of zapisy) {
                        if (zapis.type === 'characterData' || zapis.removedNodes.length > 0) {
                            window.zmiany += 1;
                        }
                    }
                }).observe(document.getElementById('transkrypt'), {
                    childList: true,
                    characterData: true,
                    subtree: true,
                });
            });
            const odpowiedzi = odpowiedziGry('sukces');
            for (const [i, tresc] of PYTANIA.entries()) {
                await czekajNa(tresc);
                const teraz = await czeka();
                assert.ok(teraz.endsWith(tresc), `not waiting at "${tresc}"`);
                // The field is named by the prompt, as a screen reader says it.
                await strona.getByRole('textbox', { name: tresc.trimEnd(), exact: true }).waitFor();
                await odpowiedz(odpowiedzi[i]);
            }
            await czekajNa(SUKCES);
            // The pause holds until Enter; then the end line.
            assert.ok(!(await czeka()).includes(KONIEC));
            await strona.keyboard.press('Enter');
            await czekajNa(KONIEC);
            assert.equal(await transkrypt(), sesja(GRY[0]));
            assert.equal(await strona.evaluate(() => window.zmiany), 0, 'the transcript was rewritten');
            assert.equal(await strona.locator('#wyslij').textContent(), 'Nowa gra');

            // Enter after the end starts the program again, below the end line.
            await strona.keyboard.press('Enter');
            await czekajNa(PYTANIA[0], 2);
            const nowaGra = (await transkrypt()).split(KONIEC).at(-1);
            assert.ok(nowaGra.startsWith(`\n\n${BANER}\n`), nowaGra);
            assert.equal(await strona.locator('#wyslij').textContent(), 'Wyślij');
        });

        test('the accessibility tree holds the board, the prompt and the verdict; axe finds nothing', async () => {
            await otworz(profil);
            await czekajNa(PYTANIA[0]);
            // The first announcement comes a moment after the page has loaded.
            await strona.waitForFunction(() => document.querySelector('#mowa p'), null, { timeout: LIMIT_CZEKANIA });
            await axe();
            const poczatek = await strona.locator('body').ariaSnapshot();
            // The board is said cell by cell, in the log of what is announced.
            assert.match(poczatek, /- log:\n\s+- paragraph: .*W1: K1 4, K2 puste, K3 5\. W2: K1 puste, K2 3, K3 puste\./);
            // Once: the transcript's copy stays hidden from a screen reader
            // while the log holds it, so that a reader that reads the page
            // hears each block once.
            assert.equal(poczatek.split('W1: K1 4, K2 puste, K3 5.').length, 2, poczatek);
            assert.equal(poczatek.split('LAMIGLOWKA').length, 2, poczatek);
            assert.ok(poczatek.includes(`- textbox "${PYTANIA[0].trimEnd()}"`), poczatek);
            await odpowiedz(odpowiedziGry('sukces').join(' '));
            await czekajNa(SUKCES);
            // The pause after the verdict is named beside the field, seen, and
            // heard once, with the verdict.
            await strona.locator('#pauza').waitFor({ state: 'visible', timeout: LIMIT_CZEKANIA });
            // Below the field, and in view with it.
            const linia = await strona.evaluate(() => {
                const r = document.getElementById('pauza').getBoundingClientRect();
                return { gora: r.top, dol: r.bottom, okno: window.innerHeight };
            });
            // (Within a pixel: the layout's fractions of one are rounded.)
            assert.ok(linia.gora >= 0 && linia.dol <= linia.okno + 1, `the end's line is out of view: ${JSON.stringify(linia)}`);
            await strona.waitForFunction((pauza) => document.getElementById('mowa').textContent.includes(pauza), PAUZA, {
                timeout: LIMIT_CZEKANIA,
            });
            const koniec = await strona.locator('body').ariaSnapshot();
            assert.ok(koniec.includes(SUKCES), koniec);
            assert.equal(koniec.split(PAUZA).length, 2, koniec);
            assert.equal(koniec.split('W3: K1 3, K2 6, K3 2.').length, 2, koniec);
            // Every block before the last is read from the transcript.
            assert.equal(koniec.split('W1: K1 4, K2 puste, K3 5.').length, 2, koniec);
            assert.match(koniec, /W3: K1 3, K2 6, K3 2\./);
            assert.ok(koniec.includes(`- textbox "${SUKCES}"`), koniec);
            assert.ok(koniec.includes('- button "Wyślij"'), koniec);
            await strona.keyboard.press('Enter');
            await czekajNa(KONIEC);
            assert.equal(await strona.locator('#pauza').isVisible(), false, 'the pause is named after the game');
            await axe();
        });

        test('a word at the first prompt runs through to the end with no more typing', async () => {
            await otworz(profil);
            await czekajNa(PYTANIA[0]);
            await odpowiedz('abc');
            const koniec = await czekajNa(KONIEC);
            for (const tresc of PYTANIA) {
                assert.ok(koniec.includes(tresc), `missing prompt: ${tresc}`);
            }
            assert.ok(koniec.includes(PORAZKA));
            assert.ok(koniec.includes(`${PYTANIA[0]}abc\n`));
            assert.match(koniec, /W1 \| {2}4 \| {2}\. \| {2}5 \|/);
        });

        test('the line is edited in the field before Enter sends it', async () => {
            await otworz(profil);
            await czekajNa(PYTANIA[0]);
            await strona.keyboard.type('7');
            await strona.keyboard.press('Backspace');
            await strona.keyboard.type('98');
            await strona.keyboard.press('ArrowLeft');
            await strona.keyboard.press('Backspace');
            await strona.keyboard.press('Enter'); // sends "8"
            await czekajNa(PYTANIA[1]);
            await strona.keyboard.type('55');
            await strona.keyboard.press('ControlOrMeta+a');
            await strona.keyboard.type('4');
            await strona.keyboard.press('Enter');
            const teraz = await czekajNa(PYTANIA[2]);
            assert.ok(teraz.includes(`${PYTANIA[0]}8\n\n${PYTANIA[1]}4\n`), teraz);
            assert.equal(await pole().inputValue(), '');
        });

        test('Ctrl-D sends the typed text without a line end, and on an empty field ends the input', async () => {
            await otworz(profil);
            await czekajNa(PYTANIA[0]);
            await strona.keyboard.type('2');
            await strona.keyboard.press('Control+d');
            await czeka(); // "2" may go on: the program waits for the number's end
            await strona.keyboard.press('Enter');
            await czekajNa(PYTANIA[1]);
            await strona.keyboard.press('Control+d');
            const koniec = await czekajNa(KONIEC);
            assert.ok(koniec.includes(`${PYTANIA[0]}2\n\n${PYTANIA[1]}\n`), koniec);
            assert.ok(koniec.includes(PORAZKA));
            assert.match(koniec, /W1 \| {2}4 \| {2}2 \| {2}5 \|/);
            assert.match(koniec, /W2 \| {2}\. \| {2}3 \| {2}\. \|/);
        });

        test('pasted lines are sent as typed lines, the rest stays in the field', async () => {
            await otworz(profil);
            await czekajNa(PYTANIA[0]);
            await strona.evaluate(() => {
                const dane = new DataTransfer();
                dane.setData('text/plain', '2\r\n4\n4');
                document.getElementById('pole').dispatchEvent(
                    new ClipboardEvent('paste', { clipboardData: dane, bubbles: true, cancelable: true }),
                );
            });
            // Echoed at once, as a console echoes what is pasted into it.
            const teraz = await czekajNa(PYTANIA[2]);
            assert.ok(teraz.includes(`${PYTANIA[0]}2\n4\n\n${PYTANIA[1]}\n${PYTANIA[2]}`), teraz);
            assert.equal(await pole().inputValue(), '4');
            await strona.keyboard.press('End');
            await strona.keyboard.press('Enter');
            await czekajNa(PYTANIA[3]);
            await odpowiedz('3');
            await czekajNa(PYTANIA[4]);
            await odpowiedz('2');
            await czekajNa(SUKCES);
        });
    });
}

describe('komputer', () => {
    for (const gra of GRY) {
        test(`the game ${gra.odpowiedzi.join(' ')} leaves its console session, typed text as typed`, async () => {
            await otworz('komputer');
            const wpisz = async (linia) => {
                await strona.keyboard.type(linia);
                await strona.keyboard.press('Enter');
            };
            assert.equal(await zagraj(gra, transkrypt, wpisz), sesja(gra));
            assert.equal(await strona.locator('#transkrypt *:not(span)').count(), 0, 'markup in the transcript');
        });
    }

    test('a long line, pasted or sent with Ctrl-D and then finished, gives the right verdict', async () => {
        await otworz('komputer');
        await czekajNa(PYTANIA[0]);
        // 16384 zeros put into the field, as a paste of one line is, and sent
        // without a line end: the program waits within the number.
        await pole().fill('0'.repeat(16384));
        await strona.keyboard.press('Control+d');
        await czeka();
        await odpowiedz('2');
        await czekajNa(PYTANIA[1]);
        // Then many lines pasted at once, a long run of blanks among them.
        await strona.evaluate((tekst) => {
            const dane = new DataTransfer();
            dane.setData('text/plain', tekst);
            document.getElementById('pole').dispatchEvent(
                new ClipboardEvent('paste', { clipboardData: dane, bubbles: true, cancelable: true }),
            );
        }, `4\n${' '.repeat(100000)}\n4\n3\n2\n`);
        const koniec = await czekajNa(SUKCES);
        assert.match(koniec, /W2 \| {2}4 \| {2}3 \| {2}4 \|/);
        await strona.keyboard.press('Enter');
        await czekajNa(KONIEC);
    });

    // Each interface the page needs, taken away in turn, as a browser
    // too old for the game lacks it; and raw deflate unknown to the
    // decompressor, as it was before the rest.
    const braki = Object.keys(WYMAGANIA).map((nazwa) => [nazwa, `delete globalThis[${JSON.stringify(nazwa)}];`]);
    braki.push([
        'deflate-raw',
        `const Dekompresja = globalThis.DecompressionStream;
        globalThis.DecompressionStream = class extends Dekompresja {
            constructor(format) {
                if (format === 'deflate-raw') {
                    throw new TypeError('Unsupported compression format');
                }
                super(format);
            }
        };`,
    ]);
    for (const [nazwa, skrypt] of braki) {
        test(`without ${nazwa} it says in Polish that the browser is too old, and offers no game`, async () => {
            await otworz('komputer', skrypt);
            await czekajNa(ZA_STARA);
            await strona.waitForTimeout(CISZA_MS);
            assert.equal(await transkrypt(), `${ZA_STARA}\n`);
            // Announced once, from the log the game's text is announced from.
            assert.deepEqual(await strona.locator('#mowa p').allTextContents(), [ZA_STARA]);
            assert.equal(await strona.locator('#wiersz').isVisible(), false, 'a field or button to play with');
            if (nazwa === 'WebAssembly') {
                await axe();
            }
        });
    }

    test('without a pointer: Tab reaches the button, which the keyboard presses; focus shows', async () => {
        await otworz('komputer');
        await czekajNa(PYTANIA[0]);
        const obrys = () =>
            strona.evaluate(() => {
                const styl = getComputedStyle(document.activeElement);
                return [document.activeElement.id, styl.outlineStyle, parseFloat(styl.outlineWidth)];
            });
        const [pierwszy, styl, grubosc] = await obrys();
        assert.equal(pierwszy, 'pole', 'the field has the focus from the start');
        assert.ok(styl !== 'none' && grubosc >= 2, `the field's focus is ${styl} ${grubosc}px`);
        await strona.keyboard.type('2');
        await strona.keyboard.press('Tab');
        const [drugi, styl2, grubosc2] = await obrys();
        assert.equal(drugi, 'wyslij');
        assert.ok(styl2 !== 'none' && grubosc2 >= 2, `the button's focus is ${styl2} ${grubosc2}px`);
        await strona.keyboard.press('Enter');
        await czekajNa(PYTANIA[1]);
        assert.equal(await strona.evaluate(() => document.activeElement.id), 'pole', 'back to the field');
        await strona.keyboard.type('4');
        await strona.keyboard.press('Tab');
        await strona.keyboard.press('Space');
        const teraz = await czekajNa(PYTANIA[2]);
        assert.ok(teraz.includes(`${PYTANIA[0]}2\n\n${PYTANIA[1]}4\n`), teraz);
    });
});

describe('telefon', () => {
    test('the button sends the line, and after the end starts a new game', async () => {
        await otworz('telefon');
        const przycisk = strona.locator('#wyslij');
        const { width, height } = await przycisk.boundingBox();
        assert.ok(width >= 44 && height >= 44, `the button is ${width} x ${height}`);
        for (const [i, liczba] of odpowiedziGry('sukces').entries()) {
            await czekajNa(PYTANIA[i]);
            await pole().fill(liczba);
            await przycisk.tap();
        }
        await czekajNa(SUKCES);
        await przycisk.tap();
        await czekajNa(KONIEC);
        await przycisk.tap();
        await czekajNa(BANER, 2);
    });

    test('a digit committed by an on-screen keyboard or an input method is sent once', async () => {
        await otworz('telefon');
        const cdp = await kontekst.newCDPSession(strona);
        await czekajNa(PYTANIA[0]);
        await cdp.send('Input.insertText', { text: '2' });
        await strona.keyboard.press('Enter');
        await czekajNa(PYTANIA[1]);
        await cdp.send('Input.imeSetComposition', { text: '4', selectionStart: 1, selectionEnd: 1 });
        await cdp.send('Input.insertText', { text: '4' });
        assert.equal(await pole().inputValue(), '4');
        await strona.keyboard.press('Enter');
        const teraz = await czekajNa(PYTANIA[2]);
        assert.ok(teraz.includes(`${PYTANIA[0]}2\n\n${PYTANIA[1]}4\n\n${PYTANIA[2]}`), teraz);
        assert.equal(await pole().inputValue(), '');
    });

    test('a tap anywhere on the console goes to the field, which stays in view', async () => {
        await otworz('telefon');
        await czekajNa(PYTANIA[0]);
        await strona.locator('h1').tap();
        assert.equal(await strona.evaluate(() => document.activeElement.id), '');
        await strona.locator('#transkrypt').tap({ position: { x: 10, y: 10 } });
        assert.equal(await strona.evaluate(() => document.activeElement.id), 'pole');
        for (const [i, liczba] of odpowiedziGry('sukces').entries()) {
            await czekajNa(PYTANIA[i]);
            await odpowiedz(liczba);
            await strona.waitForTimeout(100);
            const ramka = await pole().boundingBox();
            assert.ok(ramka.y >= 0 && ramka.y + ramka.height <= 640, `the field is at ${ramka.y}`);
        }
    });

    test('at 320 px nothing scrolls sideways, a board line stays whole, text is 14 px or more', async () => {
        await otworz('telefon');
        await strona.setViewportSize({ width: 320, height: 640 });
        await czekajNa(PYTANIA[0]);
        await odpowiedz('2 4 4 3 12345');
        await czekajNa(PORAZKA);
        const wymiary = await strona.evaluate(() => {
            const { documentElement: html } = document;
            // The lines of the board in the transcript, each drawn on how many lines.
            const linie = [];
            const wezly = document.createTreeWalker(document.getElementById('transkrypt'), NodeFilter.SHOW_TEXT);
            while (wezly.nextNode()) {
                const wezel = wezly.currentNode;
                const tekst = wezel.data;
                let od = 0;
                for (const linia of tekst.split('\n')) {
                    if (/^(W\d \||---\+| {3}\|)/.test(linia)) {
                        const zakres = document.createRange();
                        zakres.setStart(wezel, od);
                        zakres.setEnd(wezel, od + linia.length);
                        const gory = new Set([...zakres.getClientRects()].map((r) => Math.round(r.top)));
                        linie.push([linia, gory.size]);
                    }
                    od += linia.length + 1;
                }
            }
            const czcionki = ['h1', 'p', '#transkrypt', '#pole', '#wyslij', 'footer'].map((s) => [
                s,
                parseFloat(getComputedStyle(document.querySelector(s)).fontSize),
            ]);
            return { szerokosc: html.scrollWidth, okno: window.innerWidth, linie, czcionki };
        });
        assert.ok(wymiary.szerokosc <= wymiary.okno, `${wymiary.szerokosc} px wide in ${wymiary.okno}`);
        assert.equal(wymiary.linie.length, 2 * 8, 'two boards of eight lines');
        for (const [linia, ile] of wymiary.linie) {
            assert.equal(ile, 1, `"${linia}" is drawn on ${ile} lines`);
        }
        for (const [element, rozmiar] of wymiary.czcionki) {
            assert.ok(rozmiar >= 14, `${element} is ${rozmiar} px`);
        }
    });

    test('a copy of the whole transcript is the console session, without the words for a screen reader', async () => {
        await otworz('komputer');
        await kontekst.grantPermissions(['clipboard-read', 'clipboard-write']);
        const gra = GRY[0];
        await zagraj(gra, transkrypt, odpowiedz);
        // Selected and copied as a player does it: the whole transcript, Ctrl+C.
        await strona.evaluate(() => {
            const zakres = document.createRange();
            zakres.selectNodeContents(document.getElementById('transkrypt'));
            getSelection().removeAllRanges();
            getSelection().addRange(zakres);
        });
        await strona.keyboard.press('ControlOrMeta+c');
        const skopiowany = await strona.evaluate(() => navigator.clipboard.readText());
        // A copy ends at the last line's text: the line end after it, where
        // nothing follows, is not copied.
        assert.equal(skopiowany, sesja(gra).replace(/\n$/, ''));
        // A screen reader still reads the board in words, once.
        await strona.waitForFunction((koniec) => document.getElementById('mowa').textContent.includes(koniec), KONIEC, {
            timeout: LIMIT_CZEKANIA,
        });
        const czytane = await strona.locator('#konsola').ariaSnapshot();
        assert.equal(czytane.split('W1: K1 4, K2 puste, K3 5.').length, 2, czytane);
    });
});

describe('settings a player may have', () => {
    // WCAG 1.4.12: with these spacings nothing is lost.
    const ODSTEPY = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
        word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

    test('text spacing raised, at 320 px: nothing wider than the window, no control cut off', async () => {
        // The player's own style, as a bookmarklet or an extension adds it,
        // past the page's policy.
        await otworz('telefon', null, { bypassCSP: true });
        await strona.setViewportSize({ width: 320, height: 640 });
        await strona.addStyleTag({ content: ODSTEPY });
        await czekajNa(PYTANIA[0]);
        await odpowiedz('2');
        await czekajNa(PYTANIA[1]);
        const wymiary = await strona.evaluate(() => {
            const uciete = ['#pole', '#wyslij', 'h1', '#pomoc'].filter((s) => {
                const element = document.querySelector(s);
                return element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1;
            });
            return { szerokosc: document.documentElement.scrollWidth, okno: window.innerWidth, uciete };
        });
        assert.ok(wymiary.szerokosc <= wymiary.okno, `${wymiary.szerokosc} px wide in ${wymiary.okno}`);
        assert.deepEqual(wymiary.uciete, []);
    });

    test('forced colours: the field and the button keep their borders, text its own colour', async () => {
        await otworz('komputer');
        await strona.emulateMedia({ forcedColors: 'active' });
        await czekajNa(PYTANIA[0]);
        const style = await strona.evaluate(() =>
            ['#pole', '#wyslij', '#transkrypt'].map((s) => {
                const styl = getComputedStyle(document.querySelector(s));
                return [s, styl.borderStyle, styl.color, styl.backgroundColor];
            }),
        );
        for (const [element, ramka, kolor, tlo] of style) {
            if (element !== '#transkrypt') {
                assert.notEqual(ramka, 'none', `${element} has no border`);
            }
            assert.notEqual(kolor, tlo, `${element}: text in its background's colour`);
        }
        const obrys = await strona.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
        assert.notEqual(obrys, 'none', 'the focus does not show');
    });

    for (const [nazwa, media] of [
        ['a light colour scheme asked for', { colorScheme: 'light' }],
        ['a dark colour scheme asked for', { colorScheme: 'dark' }],
    ]) {
        test(`${nazwa}: axe finds nothing, the focus still shows`, async () => {
            await otworz('komputer');
            await strona.emulateMedia(media);
            await czekajNa(PYTANIA[0]);
            await axe();
            const obrys = await strona.evaluate(() => {
                const styl = getComputedStyle(document.activeElement);
                return [document.activeElement.id, styl.outlineStyle, parseFloat(styl.outlineWidth)];
            });
            assert.equal(obrys[0], 'pole');
            assert.ok(obrys[1] !== 'none' && obrys[2] >= 2, `the field's focus is ${obrys[1]} ${obrys[2]}px`);
        });
    }
});

// A low-vision player's browser: its default font size set to 32 px (as
// Chrome's Settings, Appearance, Font size does), at 320 px wide.
describe('a default font of 32 px', () => {
    let katalog;
    before(() => {
        katalog = mkdtempSync(join(tmpdir(), 'kwadrat11-czcionka-'));
        mkdirSync(join(katalog, 'Default'));
        writeFileSync(
            join(katalog, 'Default', 'Preferences'),
            JSON.stringify({ webkit: { webprefs: { default_font_size: 32, default_fixed_font_size: 32 } } }),
        );
    });
    after(() => rmSync(katalog, { recursive: true, force: true }));

    test('all text follows it; at 320 px the page is no wider, board lines stay whole, the field stays in view', async () => {
        kontekst = await uruchomChromiumZProfilem(katalog, { viewport: { width: 320, height: 640 }, hasTouch: true });
        strona = kontekst.pages()[0] ?? (await kontekst.newPage());
        zadania = [];
        bledy = [];
        strona.on('pageerror', (blad) => bledy.push(String(blad)));
        await strona.goto(pathToFileURL(resolve(STRONA)).href);
        const stan = () =>
            strona.evaluate(() => {
                const rozmiar = (s) => parseFloat(getComputedStyle(document.querySelector(s)).fontSize);
                const linie = [];
                for (const wezel of document.querySelectorAll('#transkrypt .plansza')) {
                    const zakres = document.createRange();
                    zakres.selectNodeContents(wezel);
                    const gory = new Set([...zakres.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
                    linie.push([wezel.textContent.trimEnd(), gory.size]);
                }
                // A board's lines one under another, no empty line between:
                // from each line to the next of the same board (what is said
                // for a line in its place may stand between them).
                const odstepy = [];
                const wysokosc = parseFloat(getComputedStyle(document.getElementById('transkrypt')).lineHeight);
                for (const wezel of document.querySelectorAll('#transkrypt .plansza')) {
                    let poprzedni = wezel.previousElementSibling;
                    if (poprzedni?.classList.contains('dla-czytnika')) {
                        poprzedni = poprzedni.previousElementSibling;
                    }
                    if (poprzedni?.classList.contains('plansza')) {
                        const odstep = wezel.getBoundingClientRect().top - poprzedni.getBoundingClientRect().top;
                        odstepy.push([wezel.textContent.trimEnd(), odstep / wysokosc]);
                    }
                }
                const widoczny = (s) => {
                    const r = document.querySelector(s).getBoundingClientRect();
                    return r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth;
                };
                return {
                    czcionki: ['h1', 'p', '#transkrypt', '#pole', '#wyslij', 'footer'].map((s) => [s, rozmiar(s)]),
                    szerokosc: document.documentElement.scrollWidth,
                    okno: window.innerWidth,
                    linie,
                    odstepy,
                    pole: widoczny('#pole'),
                    przycisk: widoczny('#wyslij'),
                };
            });
        const sprawdz = async (kiedy) => {
            const teraz = await stan();
            for (const [element, rozmiar] of teraz.czcionki) {
                // The footer is 0.875 of the text, 28 px.
                assert.ok(rozmiar >= 28, `${kiedy}: ${element} is ${rozmiar} px, not the 32 px default's`);
            }
            assert.ok(teraz.szerokosc <= teraz.okno, `${kiedy}: ${teraz.szerokosc} px wide in ${teraz.okno}`);
            assert.ok(teraz.linie.length > 0, `${kiedy}: no board line`);
            for (const [linia, ile] of teraz.linie) {
                assert.equal(ile, 1, `${kiedy}: "${linia}" is drawn on ${ile} lines`);
            }
            assert.ok(teraz.odstepy.length > 0, `${kiedy}: no two board lines`);
            for (const [linia, odstep] of teraz.odstepy) {
                assert.ok(odstep < 1.5, `${kiedy}: "${linia}" is ${odstep.toFixed(2)} lines below the line before`);
            }
            assert.ok(teraz.pole && teraz.przycisk, `${kiedy}: the field or the button is out of view`);
        };
        const odpowiedzi = odpowiedziGry('sukces');
        for (const [i, tresc] of PYTANIA.entries()) {
            await czekajNa(tresc);
            await sprawdz(`at prompt ${i + 1}`);
            await odpowiedz(odpowiedzi[i]);
        }
        await czekajNa(SUKCES);
        await sprawdz('at the end');
    });
});

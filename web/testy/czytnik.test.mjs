// The page heard through a real screen reader: Orca, Debian's, reading
// Firefox ESR (and Chromium, where there is one) in a virtual display, its
// speech taken from Orca's own record of what it sends to the synthesizer.
// Games are typed as a player types them; what a listener hears must be
// enough to play: the board cell by cell with empty cells said as such, each
// prompt once after each answer, the answer not repeated by the page, the
// filled board and the verdict, and no "Browse mode" or "Loading" in play.
// Everything started here is stopped by its process id.
//
//   KWADRAT11_STRONA=... KWADRAT11_FIREFOX=... [KWADRAT11_CHROMIUM=...] and KWADRAT11_XVFB,
//   _DBUS, _ATSPI, _SPEECHD, _ORCA, _XDOTOOL naming the programs: node --test testy/czytnik.test.mjs

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { closeSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import process from 'node:process';
import { after, before, describe, test } from 'node:test';
import { setTimeout as poczekaj } from 'node:timers/promises';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

import { KONIEC_GRY, PAUZA } from '../transkrypt.mjs';
import { ZA_STARA } from '../wymagania.mjs';
import { BANER, odpowiedziGry, PORAZKA, PYTANIA, SUKCES } from './transkrypty.mjs';

const { KWADRAT11_XVFB: XVFB, KWADRAT11_DBUS: DBUS, KWADRAT11_ATSPI: ATSPI } = process.env;
const { KWADRAT11_SPEECHD: SPEECHD, KWADRAT11_ORCA: ORCA, KWADRAT11_XDOTOOL: XDOTOOL } = process.env;
const PRZEGLADARKI = [
    ['Firefox', process.env.KWADRAT11_FIREFOX],
    ['Chromium', process.env.KWADRAT11_CHROMIUM],
].filter(([, sciezka]) => sciezka && !sciezka.endsWith('-NOTFOUND'));

const wykonaj = promisify(execFile);

// The test waits for what must happen (Orca's word, a program ready), never
// for a set time. These limits only stop a wait for something that does not
// come, and leave a machine whose every core is busy many times what it
// takes on a quiet one.
const LIMIT_STARTU = 300000; // a browser and Orca, from nothing
const LIMIT_MOWY = 180000; // Orca's next word
// What the page says after Enter comes with it, not after a pause: Orca on a
// quiet machine says it within a fraction of a second of the "return" it
// echoes, and with every core busy within a few seconds; a page that waited
// (for more input, or on a timer) would be later than this.
const NA_ODPOWIEDZ = 5000;
// Quiet for this long, Orca has said all it had to say.
const CISZA = 1500;

// Everything started, to be stopped: each in a process group of its own.
const procesy = [];
function uruchom(program, argumenty, opcje = {}) {
    const proces = spawn(program, argumenty, { detached: true, stdio: 'ignore', ...opcje });
    proces.koniec = new Promise((gotowe) => proces.once('exit', gotowe));
    procesy.push(proces);
    return proces;
}
// Asked to end first, so that each removes what it made outside the test's
// folder (the display's socket, a browser's lock); killed if it has not
// ended in a few seconds.
async function zatrzymaj(proces) {
    const sygnal = (nazwa) => {
        try {
            process.kill(-proces.pid, nazwa);
        } catch {
            // already gone
        }
    };
    if (proces.exitCode === null && proces.signalCode === null) {
        sygnal('SIGTERM');
        await Promise.race([proces.koniec, poczekaj(5000)]);
    }
    sygnal('SIGKILL'); // what is left of its group
}
async function zatrzymajWszystko() {
    for (const proces of procesy.splice(0).reverse()) {
        await zatrzymaj(proces);
    }
}

// The first line a process writes to a stream.
function pierwszaLinia(strumien) {
    return new Promise((gotowe, zle) => {
        let tekst = '';
        strumien.setEncoding('utf8');
        strumien.on('data', (dane) => {
            tekst += dane;
            if (tekst.includes('\n')) {
                gotowe(tekst.split('\n')[0]);
            }
        });
        strumien.on('end', () => zle(new Error(`no line came: ${tekst}`)));
    });
}

// The virtual display, larger than a browser's first window (Firefox takes
// nine tenths of it, Chromium less) at its top left.
const EKRAN = [1280, 900];

let katalog;
let gniazda;
let srodowisko;
let zapis; // Orca's record

before(async () => {
    assert.ok(process.env.KWADRAT11_STRONA, 'KWADRAT11_STRONA names the built page');
    for (const [nazwa, sciezka] of Object.entries({ XVFB, DBUS, ATSPI, SPEECHD, ORCA, XDOTOOL })) {
        assert.ok(sciezka, `KWADRAT11_${nazwa} names its program`);
    }
    assert.ok(PRZEGLADARKI.length > 0, 'KWADRAT11_FIREFOX names Firefox');
    // A folder of its own: KWADRAT11_KATALOG (the build tree's), emptied, or a
    // temporary one.
    if (process.env.KWADRAT11_KATALOG) {
        katalog = process.env.KWADRAT11_KATALOG;
        rmSync(katalog, { recursive: true, force: true });
        mkdirSync(katalog, { recursive: true });
    } else {
        katalog = mkdtempSync(join(tmpdir(), 'kwadrat11-czytnik-'));
    }
    const dom = join(katalog, 'dom');
    // The sockets (the session's bus, the accessibility bus, the speech
    // server's, a browser's own) are made in a short temporary folder: a
    // socket's path has at most 107 bytes, which a build tree deep in a
    // folder passes (and Chromium, its socket's path too long, ends at
    // once).
    gniazda = mkdtempSync(join(tmpdir(), 'kwadrat11-czytnik-'));
    srodowisko = {
        PATH: process.env.PATH,
        HOME: dom,
        XDG_CONFIG_HOME: join(dom, '.config'),
        XDG_DATA_HOME: join(dom, '.local', 'share'),
        XDG_RUNTIME_DIR: join(gniazda, 'run'),
        TMPDIR: join(gniazda, 'tmp'), // a browser's temporary files
        LANG: 'C.UTF-8',
    };
    mkdirSync(srodowisko.XDG_RUNTIME_DIR, { recursive: true, mode: 0o700 });
    mkdirSync(srodowisko.TMPDIR);
    // No sound card: speech goes to a synthesizer that only notes it.
    mkdirSync(join(srodowisko.XDG_CONFIG_HOME, 'speech-dispatcher', 'modules'), { recursive: true });
    writeFileSync(join(dom, '.asoundrc'), 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n');
    writeFileSync(
        join(srodowisko.XDG_CONFIG_HOME, 'speech-dispatcher', 'speechd.conf'),
        'AddModule "zapis" "sd_generic" "zapis.conf"\nDefaultModule zapis\nDefaultLanguage "pl"\n',
    );
    writeFileSync(
        join(srodowisko.XDG_CONFIG_HOME, 'speech-dispatcher', 'modules', 'zapis.conf'),
        `GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> ${join(katalog, 'synteza.txt')}"\nAddVoice "pl" "MALE1" "pl"\n`,
    );
    // Orca's record, written line by line as it speaks.
    zapis = join(katalog, 'orca.txt');
    mkdirSync(join(srodowisko.XDG_DATA_HOME, 'orca'), { recursive: true });
    writeFileSync(
        join(srodowisko.XDG_DATA_HOME, 'orca', 'orca-customizations.py'),
        'import orca.debug\norca.debug.debugFile = open(orca.debug.debugFile.name, "a", buffering=1)\n',
    );

    // A virtual display, the session's bus, the accessibility bus, speech.
    const xvfb = uruchom(XVFB, ['-displayfd', '3', '-screen', '0', `${EKRAN.join('x')}x24`, '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    srodowisko.DISPLAY = `:${await pierwszaLinia(xvfb.stdio[3])}`;
    // The bus's socket in the test's own folder: the session's default puts
    // it in /tmp, where a daemon stopped by a signal leaves it.
    const dbus = uruchom(DBUS, ['--session', '--nofork', '--print-address=1', `--address=unix:dir=${srodowisko.XDG_RUNTIME_DIR}`], {
        env: srodowisko,
        stdio: ['ignore', 'pipe', 'ignore'],
    });
    srodowisko.DBUS_SESSION_BUS_ADDRESS = await pierwszaLinia(dbus.stdout);
    uruchom(ATSPI, ['--launch-immediately'], { env: srodowisko });
    uruchom(SPEECHD, ['-s', '-t', '0'], { env: srodowisko });
    // What Orca says is taken from its own record, whatever becomes of it
    // after: its start is all there is to wait for.
    uruchom(ORCA, [`--debug-file=${zapis}`], { env: srodowisko });
    await czekajNaMowe((mowa) => mowa.includes('Screen reader on.'), 'Orca to start', LIMIT_STARTU);
});

after(async () => {
    await zatrzymajWszystko();
    if (gniazda) {
        rmSync(gniazda, { recursive: true, force: true });
    }
    if (katalog && !process.env.KWADRAT11_KATALOG) {
        rmSync(katalog, { recursive: true, force: true });
    }
});

// What Orca has said, in order: [time in ms, text]. Each utterance is a
// line of its record, its text running on over lines indented by 18 spaces;
// what Orca sends on its own ends in a note of its state, what it reads
// (say all) does not. Trailing blanks go: one Orca says "return ", another
// "return".
function powiedziane() {
    let tekst;
    try {
        tekst = readFileSync(zapis, 'utf8');
    } catch {
        return [];
    }
    return [...tekst.matchAll(/^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*(?:\n {18}.*)*)$/gm)].map(
        ([, h, m, s, tresc]) => [
            (Number(h) * 3600 + Number(m) * 60 + Number(s)) * 1000,
            tresc
                .replace(/' ?(\{.*\})?$/, '')
                .replace(/\n {18}/g, '\n')
                .trimEnd(),
        ],
    );
}

async function czekajNa(warunek, co, limit) {
    const poczatek = Date.now();
    while (!warunek()) {
        if (Date.now() - poczatek > limit) {
            throw new Error(`${co} did not come in ${limit / 1000} s`);
        }
        await poczekaj(100);
    }
}

// Waits until what Orca has said since its OD-th utterance makes warunek
// true; a failure shows those utterances.
async function czekajNaMowe(warunek, co, limit = LIMIT_MOWY, od = 0) {
    let teraz = [];
    try {
        await czekajNa(
            () => {
                teraz = powiedziane()
                    .slice(od)
                    .map(([, tresc]) => tresc);
                return warunek(teraz);
            },
            `speech for ${co}`,
            limit,
        );
    } catch (blad) {
        throw new Error(`${blad.message}; Orca said:\n${teraz.join('\n')}`, { cause: blad });
    }
    return teraz;
}

// Returns once Orca has said nothing new for ms.
async function czekajNaCisze(ms) {
    let ile = powiedziane().length;
    let od = Date.now();
    while (Date.now() - od < ms) {
        await poczekaj(100);
        if (powiedziane().length !== ile) {
            ile = powiedziane().length;
            od = Date.now();
        }
    }
}

const xdotool = (...argumenty) => wykonaj(XDOTOOL, argumenty, { env: srodowisko });

// The prompts without their trailing space, as Orca says them.
const PYTANIE = PYTANIA.map((pytanie) => pytanie.trimEnd());
const PUSTA_PLANSZA = ['W1: K1 4, K2 puste, K3 5.', 'W2: K1 puste, K2 3, K3 puste.', 'W3: K1 puste, K2 6, K3 puste.'];

// Opens ADRES in the browser, with a new profile of its own, and gives its
// window the focus; returns its process. The page is loaded in the active
// window, as a player opens it from a page already there: the browser
// first shows a page that goes on to ADRES at Enter, which is pressed once
// Orca has presented that page's window. (A page loaded in a window not yet
// active is not presented by Orca at all, and one that asks for nothing, as
// the page for a browser too old, is then never heard. A page that went on
// as soon as its window was active had the two pages' load-complete events
// come within a tenth of a second, and Orca 48 drops the second as a
// repeat: with Chromium it then went on taking the first page for the
// tab's, and dropped the game's announcements as not from the active tab.)
async function otworz(przegladarka, sciezka, docelowy) {
    const od = powiedziane().length;
    const profil = join(katalog, `profil-${Date.now()}`);
    const adres = pathToFileURL(join(katalog, `otworz-${Date.now()}.html`)).href;
    writeFileSync(
        fileURLToPath(adres),
        `<!DOCTYPE html><html lang="pl"><meta charset="utf-8"><title>…</title><script>
        addEventListener('keydown', (zdarzenie) => zdarzenie.key === 'Enter' && location.replace(${JSON.stringify(docelowy)}));
        </script></html>`,
    );
    const argumenty =
        przegladarka === 'Firefox'
            ? ['--no-remote', '--profile', profil, adres]
            : [
                  '--no-sandbox',
                  '--disable-gpu',
                  '--no-first-run',
                  '--disable-background-networking',
                  '--disable-component-update',
                  '--disable-sync',
                  '--force-renderer-accessibility',
                  '--disable-features=Translate', // no offer to translate a Polish page
                  `--user-data-dir=${profil}`,
                  adres,
              ];
    mkdirSync(join(profil, 'Default'), { recursive: true });
    // Chromium: some builds offer a translation whatever the switch says.
    writeFileSync(join(profil, 'Default', 'Preferences'), JSON.stringify({ translate: { enabled: false } }));
    // A new profile's notices, first pages and offers (data reporting, the
    // default browser, what is new, a translation) would take the focus from
    // the game, and Orca out of focus mode.
    writeFileSync(
        join(profil, 'user.js'),
        [
            ['datareporting.policy.dataSubmissionEnabled', false],
            ['datareporting.policy.dataSubmissionPolicyBypassNotification', true],
            ['toolkit.telemetry.reportingpolicy.firstRun', false],
            ['browser.shell.checkDefaultBrowser', false],
            ['browser.aboutwelcome.enabled', false],
            ['browser.startup.homepage_override.mstone', 'ignore'],
            ['app.update.auto', false],
            ['datareporting.policy.firstRunURL', ''],
            ['startup.homepage_welcome_url', ''],
            ['startup.homepage_welcome_url.additional', ''],
            ['browser.startup.firstrunSkipsHomepage', true],
            ['browser.startup.page', 0],
            ['browser.startup.homepage', 'about:blank'],
            ['browser.newtabpage.enabled', false],
            // An English Firefox offers to translate a Polish page.
            ['browser.translations.enable', false],
            ['browser.translations.automaticallyPopup', false],
        ]
            .map(([nazwa, wartosc]) => `user_pref(${JSON.stringify(nazwa)}, ${JSON.stringify(wartosc)});\n`)
            .join(''),
    );
    // A desktop's window manager gives a new window the focus, and the
    // browser then tells Orca that its window is the active one: Orca says
    // only what the active window's page announces. Here there is no window
    // manager, and the test gives the focus. Until then the pointer rests in
    // the display's corner, outside the window: a window that the pointer
    // is in when it opens takes the keyboard from it, and a Firefox that came
    // by the focus so was at times never made active, and its page was not
    // heard (Orca 48).
    await xdotool('mousemove', String(EKRAN[0] - 1), String(EKRAN[1] - 1));
    // What the browser says goes to a log of its own, shown if it ends
    // before its window does.
    const log = `${profil}.log`;
    const wyjscie = openSync(log, 'w');
    const proces = uruchom(sciezka, argumenty, {
        env: { ...srodowisko, GNOME_ACCESSIBILITY: '1' },
        stdio: ['ignore', wyjscie, wyjscie],
    });
    closeSync(wyjscie);
    const szukanie = xdotool('search', '--sync', '--onlyvisible', '--pid', String(proces.pid));
    const zakonczona = proces.koniec.then((status) => {
        throw new Error(
            `${przegladarka} ended (${status ?? proces.signalCode}) before its window showed; it said:\n${readFileSync(log, 'utf8').slice(-2000)}`,
        );
    });
    // Whichever loses the race fails later, unheard.
    szukanie.catch(() => {});
    zakonczona.catch(() => {});
    let odliczanie;
    const { stdout } = await Promise.race([
        szukanie,
        zakonczona,
        new Promise((_, odrzuc) => {
            odliczanie = setTimeout(
                () => odrzuc(new Error(`${przegladarka}'s window did not show in ${LIMIT_STARTU / 1000} s; it said:\n${readFileSync(log, 'utf8').slice(-2000)}`)),
                LIMIT_STARTU,
            );
        }),
    ]).finally(() => {
        clearTimeout(odliczanie);
        szukanie.child.kill();
    });
    const okno = stdout.trim().split('\n').at(-1);
    await xdotool('windowfocus', '--sync', okno);
    await xdotool('mousemove', '--window', okno, '200', '200');
    await czekajNaMowe((mowa) => mowa.length > 0, `Orca to present ${przegladarka}'s window`, LIMIT_STARTU, od);
    await czekajNaCisze(CISZA);
    await xdotool('key', 'Return');
    return proces;
}

// Closes a browser opened here, then lets Orca finish what it says of it, so
// that none of it is taken for the next page's.
async function zamknij(proces) {
    await zatrzymaj(proces);
    await czekajNaCisze(CISZA);
}

// Opens the page in the browser and plays it: each step [typed, next] types
// a line and sends it with Enter, then waits to hear next. Returns what was
// said from the page's opening, and for each Enter what came after it.
async function zagraj(przegladarka, sciezka, kroki) {
    const od = powiedziane().length;
    const proces = await otworz(przegladarka, sciezka, pathToFileURL(resolve(process.env.KWADRAT11_STRONA)).href);
    const nowa = () => powiedziane().slice(od);
    try {
        // The banner and the first prompt, and the field in focus mode, in
        // whichever order the browser has them said: a key typed before
        // that would be taken for a command of browse mode.
        await czekajNaMowe(
            () =>
                nowa().some(([, tresc]) => tresc.endsWith(PYTANIE[0]) && tresc.includes(BANER)) &&
                nowa().some(([, tresc]) => tresc === 'Focus mode'),
            'the banner, the first prompt and focus mode',
            LIMIT_STARTU,
            od,
        );
        // A browser may have the page and its field said again once it has
        // loaded: the first key waits until all is said.
        await czekajNaCisze(CISZA);
        const poEnterach = [];
        const wyslij = async (tekst, nastepne) => {
            if (tekst !== '') {
                await xdotool('type', '--delay', '100', tekst);
                await czekajNaCisze(CISZA); // the echo of what was typed
            }
            const przed = nowa().length;
            await xdotool('key', 'Return');
            await czekajNaMowe(
                () => nowa().slice(przed).some(([, tresc]) => tresc.includes(nastepne)),
                `"${nastepne}" after "${tekst}"`,
                LIMIT_MOWY,
                od + przed,
            );
            await czekajNaCisze(CISZA); // whatever else it says
            poEnterach.push({ tekst, mowa: nowa().slice(przed) });
        };
        for (const [tekst, nastepne] of kroki) {
            await wyslij(tekst, nastepne);
        }
        return { naPoczatku: nowa(), poEnterach };
    } finally {
        await zamknij(proces);
    }
}

// What a game must sound like.
function sprawdzPoczatek(naPoczatku) {
    const teksty = naPoczatku.map(([, tresc]) => tresc);
    // The field is heard by its prompt. Orca may instead set its focus there
    // unsaid, when the page finishes loading while it takes in the field's
    // focus (a busy machine, either browser): it then says the page's
    // summary, and the announcement below ends in the prompt.
    const pola = teksty.filter((tresc) => tresc.endsWith(' entry.'));
    assert.ok(pola.length > 0 || teksty.some((tresc) => tresc.startsWith('Page has ')), teksty.join('\n'));
    for (const pole of pola) {
        assert.equal(pole, `${PYTANIE[0]} entry.`, teksty.join('\n'));
    }
    // One announcement carries the banner and the board, every empty cell
    // said as empty, and ends in the first prompt.
    const banery = teksty.filter((tresc) => tresc.includes(BANER));
    assert.equal(banery.length, 1, teksty.join('\n'));
    assert.ok(banery[0].endsWith(PYTANIE[0]), banery[0]);
    for (const wiersz of PUSTA_PLANSZA) {
        assert.ok(banery[0].includes(wiersz), `"${wiersz}" not heard:\n${banery[0]}`);
    }
}

function sprawdzOdpowiedz({ tekst, mowa: poEnterze }, nastepne) {
    const [[czasEnter]] = poEnterze.filter(([, tresc]) => tresc === 'return');
    const ogloszenia = poEnterze.filter(([, tresc]) => tresc !== 'return' && tresc !== tekst);
    // One announcement, with Enter, with what comes next.
    assert.equal(ogloszenia.length, 1, `after "${tekst}":\n${poEnterze.map(([, t]) => t).join('\n')}`);
    const [[czas, tresc]] = ogloszenia;
    assert.ok(tresc.includes(nastepne), tresc);
    assert.ok(czas - czasEnter < NA_ODPOWIEDZ, `"${nastepne}" came ${czas - czasEnter} ms after Enter`);
    // The page does not say the answer again.
    assert.ok(!tresc.startsWith(tekst) || tekst === '', tresc);
    for (const [, slowa] of poEnterze) {
        assert.doesNotMatch(slowa, /Browse mode|Loading/);
    }
}

// A whole game: the answers, then the Enter for the pause; after each, the
// next prompt, or the verdict, or the page's end line.
const gra = (odpowiedzi, werdykt) =>
    [...odpowiedzi, ''].map((tekst, i) => [tekst, [...PYTANIE.slice(1), werdykt, KONIEC_GRY][i]]);

// The verdict comes with the word that Enter ends the game, heard once.
function sprawdzPauze(poEnterach) {
    assert.ok(poEnterach[4].endsWith(PAUZA), poEnterach[4]);
    const razy = poEnterach.join('\n').split(PAUZA).length - 1;
    assert.equal(razy, 1, poEnterach.join('\n---\n'));
}

// Plays the steps, and checks the opening and what came after each Enter.
async function zagrajISprawdz(przegladarka, sciezka, kroki) {
    const wynik = await zagraj(przegladarka, sciezka, kroki);
    sprawdzPoczatek(wynik.naPoczatku);
    for (const [i, poEnterze] of wynik.poEnterach.entries()) {
        sprawdzOdpowiedz(poEnterze, kroki[i][1]);
    }
    return wynik.poEnterach.map(({ mowa }) => mowa.map(([, tresc]) => tresc).join('\n'));
}

// A copy of the page in a browser that lacks an interface the game needs
// (deleted by a script before the page's own, and before its policy).
function stronaBez(interfejs) {
    const strona = readFileSync(process.env.KWADRAT11_STRONA, 'utf8').replace(
        '<head>',
        `<head>\n<script>delete window.${interfejs};</script>`,
    );
    const sciezka = join(katalog, `bez-${interfejs}.html`);
    writeFileSync(sciezka, strona);
    return sciezka;
}

for (const [przegladarka, sciezka] of PRZEGLADARKI) {
    describe(przegladarka, () => {
        test('a browser too old for the game: the message is heard', async () => {
            const od = powiedziane().length;
            const proces = await otworz(przegladarka, sciezka, pathToFileURL(stronaBez('DecompressionStream')).href);
            try {
                // Its first sentence: a synthesizer may be given the rest apart.
                const poczatek = ZA_STARA.split('. ')[0];
                // Heard: Orca reads a page without a field as it opens, and
                // the log with it (Firefox: a log filled while the page loads
                // is read, not announced; Chromium announces it too).
                await czekajNaMowe((mowa) => mowa.some((tresc) => tresc.includes(poczatek)), 'the too-old message', LIMIT_STARTU, od);
            } finally {
                await zamknij(proces);
            }
        });

        test('a won game: the board cell by cell, each prompt once after each answer, the verdict', async () => {
            const poEnterach = await zagrajISprawdz(przegladarka, sciezka, gra(odpowiedziGry('sukces'), SUKCES));
            for (const wiersz of ['W1: K1 4, K2 2, K3 5.', 'W2: K1 4, K2 3, K3 4.', 'W3: K1 3, K2 6, K3 2.']) {
                assert.ok(poEnterach[4].includes(wiersz), poEnterach[4]);
            }
            sprawdzPauze(poEnterach);
        });

        test('a lost game, and a word at the first prompt', async () => {
            sprawdzPauze(await zagrajISprawdz(przegladarka, sciezka, gra(odpowiedziGry('zle_sumy'), PORAZKA)));
            // After a word the other prompts, the empty board, the verdict
            // and the end line come at once, as one announcement.
            const [poSlowie] = await zagrajISprawdz(przegladarka, sciezka, [['abc', KONIEC_GRY]]);
            for (const tresc of [...PYTANIE.slice(1), ...PUSTA_PLANSZA, PORAZKA]) {
                assert.ok(poSlowie.includes(tresc), `"${tresc}" not heard:\n${poSlowie}`);
            }
            // The input has failed: the program does not pause, and the page
            // does not say that Enter ends it.
            assert.ok(!poSlowie.includes(PAUZA), poSlowie);
        });
    });
}

// The page: the game in a console made of the browser's own elements. What
// the program writes goes into a transcript, and what a screen reader should
// say of it into a log of announcements beside it; the player types a line
// into a text field and sends it with Enter or the button, and it is echoed
// into the transcript, as a console shows what was typed. The program is the same WebAssembly build that
// konsola.mjs runs; it arrives deflated and in base64 inside the page
// itself, so the page needs nothing from the network.

import { KONIEC_GRY, NOWA_WERSJA, PAUZA, doOdczytu, ostatniaLinia, wklej } from './transkrypt.mjs';
import { LIMIT_WEJSCIA, StrumienWejscia, uruchomProgram } from './uruchamianie.mjs';
import { brakujace } from './wymagania.mjs';

const WYSLIJ = 'Wyślij';
const NOWA_GRA = 'Nowa gra';
const NIE_WCZYTANO = 'Ta przeglądarka nie zdołała wczytać gry. Spróbuj otworzyć stronę ponownie albo w innej przeglądarce.';
const WCZYTAJ_NOWA = 'Wczytaj nową wersję';
const ZA_DLUGI = `[Nie wysłano: gra w przeglądarce przyjmuje najwyżej ${LIMIT_WEJSCIA / 1024 / 1024} MiB tekstu. Gra trwa dalej.]`;

const konsola = document.getElementById('konsola');
const transkrypt = document.getElementById('transkrypt');
const mowa = document.getElementById('mowa');
const formularz = document.getElementById('wiersz');
const pole = document.getElementById('pole');
const przycisk = document.getElementById('wyslij');
const pauza = document.getElementById('pauza');
pauza.textContent = PAUZA;

// The browser inflates the program and compiles it as the bytes come. (A
// Blob's stream would be read through the browser's blob store: slower.)
async function wczytajProgram() {
    const tekst = document.getElementById('program').textContent;
    let spakowany = Uint8Array.fromBase64?.(tekst);
    if (!spakowany) {
        const bajty = atob(tekst);
        spakowany = new Uint8Array(bajty.length);
        for (let i = 0; i < bajty.length; i++) {
            spakowany[i] = bajty.charCodeAt(i);
        }
    }
    const strumien = new ReadableStream({
        start(kontroler) {
            kontroler.enqueue(spakowany);
            kontroler.close();
        },
    }).pipeThrough(new DecompressionStream('deflate-raw'));
    return WebAssembly.compileStreaming(new Response(strumien, { headers: { 'Content-Type': 'application/wasm' } }));
}
// Loading starts at once, while the page is still being laid out. A browser
// that lacks something the game needs has been told so by the check that
// runs before this script, and gets no game.
const przegladarkaWystarcza = brakujace().length === 0;
const modul = przegladarkaWystarcza ? wczytajProgram() : null;

// The transcript only ever grows: each piece of text is added once, as nodes
// of its own. What the program writes in one go (up to its next wait for
// input) is one piece.
let doDopisania = '';
let naPoczatkuLinii = true;

// A piece of text: shown and said as it stands, or (with what a screen
// reader says instead, maybe nothing) shown only.
function kawalek(pokazany, mowiony = null, klasa = null) {
    const wezly = [document.createElement('span')];
    wezly[0].textContent = pokazany;
    if (klasa) {
        wezly[0].className = klasa;
    }
    if (mowiony !== null) {
        wezly[0].setAttribute('aria-hidden', 'true');
        wezly[0].className ||= 'plansza';
        if (mowiony !== '') {
            // In an attribute the style shows as generated text: a copy of
            // the transcript is then the game's own output.
            const wezel = document.createElement('span');
            wezel.className = 'dla-czytnika';
            wezel.dataset.mowa = `${mowiony} `;
            wezly.push(wezel);
        }
    }
    return wezly;
}

// What is added in one go is announced as one block: a screen reader may
// say only the last of several blocks that come together.
//
// Each block of text stands in what a screen reader can reach once, at any
// moment: the latest announcement alone in the log of announcements, and the
// transcript's copy of it hidden from the screen reader until the next
// announcement takes its place. A screen reader that reads the whole page
// as it opens, before the first announcement, so hears none of the game's
// text there, and then the start once, announced; reading the page later, it
// hears every block once, in order.
let ogloszenie = '';
let ogloszenieCzeka = false;
// Transcript pieces whose text is in the announcement to come, and those
// whose text the log holds now.
let doOgloszenia = [];
let wOgloszeniu = [];
// Firefox tells a screen reader that the page has loaded some time after
// its load event, and reports no change made before that: an announcement
// then is never heard (the banner and the board). On a machine whose every
// core is busy that came later than half a second after load. The first
// waits this long after the load event, which costs a listener nothing: the
// screen reader is still saying the field and its description, and says
// the announcement after them. Later ones go at once.
const PO_ZALADOWANIU_MS = 2000;
const zaladowana = new Promise((gotowe) =>
    window.addEventListener('load', () => setTimeout(gotowe, PO_ZALADOWANIU_MS), { once: true }),
);

function oglos() {
    ogloszenieCzeka = false;
    const tekst = ogloszenie.trim();
    ogloszenie = '';
    if (tekst === '') {
        return;
    }
    for (const wezel of wOgloszeniu) {
        wezel.removeAttribute('aria-hidden');
    }
    wOgloszeniu = doOgloszenia;
    doOgloszenia = [];
    const blok = document.createElement('p');
    blok.textContent = tekst;
    mowa.replaceChildren(blok);
}

// Adds text to the announcement to come: what comes together is said
// together.
function zapowiedz(tekst) {
    ogloszenie += tekst;
    if (!ogloszenieCzeka) {
        ogloszenieCzeka = true;
        zaladowana.then(() => setTimeout(oglos));
    }
}

// Adds the pieces [[shown, said], ...] at once, and announces what they
// say in one go, as a block of its own in the announcements' log: a browser
// may rebuild the transcript's text as it grows, and a screen reader would
// then read it all again.
function dopiszKawalki(kawalki, klasa = null) {
    const tekst = kawalki.map(([pokazany]) => pokazany).join('');
    if (tekst === '') {
        return;
    }
    const mowione = kawalki
        .map(([pokazany, mowiony]) => (mowiony === null ? pokazany : mowiony && `${mowiony}\n`))
        .join('');
    const wezly = kawalki.flatMap(([pokazany, mowiony]) => kawalek(pokazany, mowiony, klasa));
    if (mowione.trim() !== '') {
        // Heard from the log until the next announcement.
        const ukryte = document.createElement('span');
        ukryte.setAttribute('aria-hidden', 'true');
        ukryte.append(...wezly);
        transkrypt.append(ukryte);
        doOgloszenia.push(ukryte);
    } else {
        transkrypt.append(...wezly);
    }
    zapowiedz(mowione);
    naPoczatkuLinii = tekst.endsWith('\n');
    // The field follows the last line, above an on-screen keyboard too.
    pole.scrollIntoView({ block: 'nearest' });
}

const dopisz = (tekst) => dopiszKawalki([[tekst, null]]);

// What the player typed, shown as a console echoes it; a screen reader has
// already said it as it was typed.
const dopiszWpisane = (tekst) => dopiszKawalki([[tekst, '']], 'wpisane');

// A line of the page's own after what the program has written, on a line
// of its own.
function dopiszLinie(linia) {
    dopiszWyjscie();
    dopisz(`${naPoczatkuLinii ? '' : '\n'}${linia}\n`);
}

function dopiszWyjscie() {
    const tekst = doDopisania;
    doDopisania = '';
    dopiszKawalki(doOdczytu(tekst));
}

// The field is named by the program's last line: the prompt it waits at.
let ostatnieWyjscie = '';
function nazwijPole(nazwa) {
    if (nazwa !== '') {
        pole.setAttribute('aria-label', nazwa);
    }
}

// Nothing here is made before the browser is known to have it: made anew
// for each game.
let dekoder = null;
function wyjscieProgramu(bajty) {
    const tekst = dekoder.decode(bajty, { stream: true });
    if (doDopisania === '') {
        queueMicrotask(dopiszWyjscie);
    }
    doDopisania += tekst;
    ostatnieWyjscie = (ostatnieWyjscie + tekst).slice(-1000);
    nazwijPole(ostatniaLinia(ostatnieWyjscie));
}

let wejscie = null;
let graTrwa = false;

// The program waits for input with no prompt on its last line: the pause
// after the verdict, which only Enter ends. The page says so, beside the
// field, and with the verdict's announcement.
function czekaNaWejscie() {
    dopiszWyjscie(); // the verdict is said first
    if (!ostatnieWyjscie.endsWith('\n') || !pauza.hidden) {
        return;
    }
    pauza.setAttribute('aria-hidden', 'true');
    pauza.hidden = false;
    // Below the field, which the page keeps in view: the line is, too.
    pauza.scrollIntoView({ block: 'nearest' });
    doOgloszenia.push(pauza);
    zapowiedz(`${PAUZA}\n`);
}

function wyslij(tekst) {
    // A paste larger than the host holds is not sent: the game goes on.
    if (!wejscie.dodaj(new TextEncoder().encode(tekst))) {
        dopiszLinie(ZA_DLUGI);
        return;
    }
    dopiszWpisane(tekst);
}

async function graj() {
    let program;
    try {
        program = await modul;
    } catch (blad) {
        // It would fail the same way again: no new game is offered.
        console.error(blad);
        dopisz(`${NIE_WCZYTANO}\n`);
        formularz.hidden = true;
        return;
    }
    graTrwa = true;
    wejscie = new StrumienWejscia(czekaNaWejscie);
    dekoder = new TextDecoder();
    ostatnieWyjscie = '';
    przycisk.textContent = WYSLIJ;
    try {
        await uruchomProgram(program, { wejscie, wyjscie: wyjscieProgramu, bledy: wyjscieProgramu });
    } catch (blad) {
        dopiszLinie(`[Błąd: ${blad.message}]`);
    }
    pauza.hidden = true;
    dopiszLinie(KONIEC_GRY);
    nazwijPole(KONIEC_GRY);
    przycisk.textContent = NOWA_GRA;
    graTrwa = false;
}

// Enter in the field and the button both submit the form.
let skladanie = false;
pole.addEventListener('compositionstart', () => {
    skladanie = true;
});
pole.addEventListener('compositionend', () => {
    skladanie = false;
});
formularz.addEventListener('submit', (zdarzenie) => {
    zdarzenie.preventDefault();
    if (skladanie) {
        return; // this Enter only ends a composition of the input method
    }
    const tekst = pole.value;
    pole.value = '';
    pole.focus();
    if (graTrwa) {
        wyslij(`${tekst}\n`);
    } else if (nowaWersja) {
        wczytajNowaWersje(); // the next game is the new version's
    } else {
        dopiszWpisane('\n');
        graj();
    }
});

// Ctrl-D as on a console: on an empty line it ends the input, otherwise it
// sends what has been typed without a line end.
pole.addEventListener('keydown', (zdarzenie) => {
    const ctrlD =
        zdarzenie.ctrlKey && !zdarzenie.altKey && !zdarzenie.metaKey && zdarzenie.key.toLowerCase() === 'd';
    if (!ctrlD || zdarzenie.isComposing) {
        return;
    }
    zdarzenie.preventDefault(); // not the browser's bookmark
    if (!graTrwa) {
        return;
    }
    if (pole.value === '') {
        wejscie.zamknij();
    } else {
        const tekst = pole.value;
        pole.value = '';
        wyslij(tekst);
    }
});

// A text field holds one line: pasted lines are sent as typed lines would be.
pole.addEventListener('paste', (zdarzenie) => {
    const wklejony = zdarzenie.clipboardData?.getData('text/plain') ?? '';
    if (!/[\r\n]/.test(wklejony)) {
        return; // one line: the browser's own paste, with its undo
    }
    zdarzenie.preventDefault();
    const { linie, reszta } = wklej(pole.value, pole.selectionStart, pole.selectionEnd, wklejony);
    pole.value = reszta;
    for (const linia of linie) {
        if (graTrwa) {
            wyslij(`${linia}\n`);
        }
    }
});

// A tap anywhere on the console goes to the field, unless it selects text.
konsola.addEventListener('click', (zdarzenie) => {
    if (zdarzenie.target === przycisk || zdarzenie.target === pole) {
        return;
    }
    if (document.getSelection()?.isCollapsed !== false) {
        pole.focus({ preventScroll: true });
    }
});

// An on-screen keyboard that opens shrinks the view: keep the field in it.
window.visualViewport?.addEventListener('resize', () => {
    if (document.activeElement === pole) {
        pole.scrollIntoView({ block: 'nearest' });
    }
});

if (przegladarkaWystarcza) {
    graj();
}

// A new release, which the worker has fetched in the background and keeps
// waiting: the player is told, in the transcript and aloud, and it is loaded
// at the player's word (the button) or when the next game starts. A game
// under way goes on.
let nowaWersja = null;
function wczytajNowaWersje() {
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    nowaWersja.postMessage('aktywuj');
}
function powiedzONowejWersji(rejestracja) {
    // Only an update: a worker waiting beside the one that serves the page.
    // (The first worker of all takes over at once; a browser may show it as
    // waiting for a moment, with no active one beside it.)
    const { active, waiting } = rejestracja;
    if (nowaWersja || !waiting || !active || waiting === active || !navigator.serviceWorker.controller) {
        return;
    }
    nowaWersja = rejestracja.waiting;
    dopiszLinie(NOWA_WERSJA);
    const wczytaj = document.createElement('button');
    wczytaj.type = 'button';
    wczytaj.id = 'nowa-wersja';
    wczytaj.textContent = WCZYTAJ_NOWA;
    wczytaj.addEventListener('click', wczytajNowaWersje);
    formularz.after(wczytaj);
}

// Served as the installable app (the page names its manifest), it registers
// the worker that keeps it for offline play, once the game is on the screen;
// opened from disk it does not. Should that fail, the game plays all the same.
if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator) {
    window.addEventListener('load', () => {
        navigator.serviceWorker
            .register('serwis.js')
            .then((rejestracja) => {
                powiedzONowejWersji(rejestracja);
                rejestracja.addEventListener('updatefound', () => {
                    const nowy = rejestracja.installing;
                    nowy?.addEventListener('statechange', () => {
                        if (nowy.state === 'installed') {
                            powiedzONowejWersji(rejestracja);
                        }
                    });
                });
            })
            .catch(() => {});
    });
}

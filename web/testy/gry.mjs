// Whole games played on the page, whatever drives the browser: the console
// session each must leave in the transcript, and a player who answers each
// prompt once it is there.

import { KONIEC_GRY } from '../transkrypt.mjs';
import { odpowiedziGry, PYTANIA, transkrypt } from './transkrypty.mjs';

// A won game, a lost one, a word at the first prompt, and a line with markup,
// which must show as the characters typed (the program takes it for a word).
export const GRY = [
    { nazwa: 'sukces', odpowiedzi: odpowiedziGry('sukces'), pauza: true },
    { nazwa: 'zle_sumy', odpowiedzi: odpowiedziGry('zle_sumy'), pauza: true },
    { nazwa: 'slowo', odpowiedzi: odpowiedziGry('slowo'), pauza: false },
    { nazwa: 'slowo', odpowiedzi: ['<b>x</b> &amp;'], pauza: false },
];

// The console session of a game: the program's output with each answer
// echoed after its prompt, the Enter that ends the pause, and the page's end line.
export function sesja({ nazwa, odpowiedzi, pauza }) {
    let tekst = transkrypt(nazwa);
    for (const [i, wpisane] of odpowiedzi.entries()) {
        tekst = tekst.replace(PYTANIA[i], `${PYTANIA[i]}${wpisane}\n`);
    }
    return `${tekst}${pauza ? '\n' : ''}${KONIEC_GRY}\n`;
}

const poczekaj = (ms) => new Promise((gotowe) => setTimeout(gotowe, ms));
// A wait gives up only on what does not come: a browser on a machine whose
// every core is busy takes many times the second it takes on a quiet one.
export const LIMIT_CZEKANIA = 120000;

// Waits until the transcript that tekst() reads holds FRAGMENT ile times,
// and returns it.
export async function czekajNa(tekst, fragment, ile = 1) {
    const poczatek = Date.now();
    for (;;) {
        const teraz = await tekst();
        if (teraz.split(fragment).length - 1 >= ile) {
            return teraz;
        }
        if (Date.now() - poczatek > LIMIT_CZEKANIA) {
            throw new Error(`"${fragment}" (${ile}x) never came; the transcript:\n${teraz}`);
        }
        await poczekaj(50);
    }
}

// Plays GRA: tekst() reads the transcript, wpisz(linia) types a line and
// presses Enter. Returns the transcript at the end line.
export async function zagraj(gra, tekst, wpisz) {
    for (const [i, odpowiedz] of gra.odpowiedzi.entries()) {
        await czekajNa(tekst, PYTANIA[i]);
        await wpisz(odpowiedz);
    }
    if (gra.pauza) {
        const ostatnia = transkrypt(gra.nazwa).trimEnd().split('\n').at(-1);
        await czekajNa(tekst, ostatnia);
        await wpisz('');
    }
    return czekajNa(tekst, KONIEC_GRY);
}

// Runs in the page: the transcript's text as it is shown, without what is
// there for a screen reader alone.
export function widocznyTekst(element) {
    let tekst = '';
    const wezly = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    while (wezly.nextNode()) {
        if (!wezly.currentNode.parentElement.closest('.dla-czytnika')) {
            tekst += wezly.currentNode.data;
        }
    }
    return tekst;
}

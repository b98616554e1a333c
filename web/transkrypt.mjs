// What the page's console works out from text alone, apart from the page so
// that it can be tested without a browser.

// The line the page adds when the program has ended.
export const KONIEC_GRY = '[Koniec gry. Naciśnij Enter, aby zagrać jeszcze raz.]';

// What the page shows and says while the program, its verdict given, waits
// for the Enter that ends it.
export const PAUZA = 'Naciśnij Enter, aby zakończyć grę.';

// The line the installed app adds when a new release has been fetched.
export const NOWA_WERSJA =
    '[Pobrano nową wersję gry. Wczyta się, gdy zaczniesz następną grę, albo od razu, przyciskiem „Wczytaj nową wersję”.]';

// The last line that holds more than white space, without its trailing
// spaces: the prompt the program waits at, or its last message. '' if none.
export function ostatniaLinia(tekst) {
    const linie = tekst.split('\n');
    for (let i = linie.length - 1; i >= 0; i--) {
        const linia = linie[i].trimEnd();
        if (linia.trim() !== '') {
            return linia;
        }
    }
    return '';
}

// Text pasted into the field over its selection [poczatek, koniec): a text
// field keeps one line, so every line the result completes is sent, as a
// console sends what is pasted into it, and only the rest stays typed.
// Returns { linie, reszta }: the lines to send (without line ends) and what
// stays in the field.
export function wklej(wartosc, poczatek, koniec, wklejony) {
    const razem = wartosc.slice(0, poczatek) + wklejony + wartosc.slice(koniec);
    const linie = razem.split(/\r\n|\r|\n/);
    const reszta = linie.pop();
    return { linie, reszta };
}

// The program's text as a screen reader should say it. The board is drawn
// in bars, dots and dashes, which a synthesizer leaves unsaid: each row of
// the board is said as its cells instead, each with its row and column and
// an empty cell as "puste", and its header and separator lines say nothing.
// Returns pieces [shown, said]: said is null where the text shown is said as
// it stands, and '' where nothing is said.
export function doOdczytu(tekst) {
    const kawalki = [];
    let zwykly = '';
    for (const linia of tekst.split(/(?<=\n)/)) {
        const mowa = mowaLinii(linia.replace(/\n$/, ''));
        if (mowa === null) {
            zwykly += linia;
            continue;
        }
        if (zwykly !== '') {
            kawalki.push([zwykly, null]);
            zwykly = '';
        }
        kawalki.push([linia, mowa]);
    }
    if (zwykly !== '') {
        kawalki.push([zwykly, null]);
    }
    return kawalki;
}

const NAGLOWEK = /^ {3}\|( K\d+ \|)+$/;
const SEPARATOR = /^-{3}\+(-{4}\+)+$/;

function mowaLinii(linia) {
    if (NAGLOWEK.test(linia) || SEPARATOR.test(linia)) {
        return '';
    }
    // A row: "W1 |  4 |  . |  5 | ", a value of any width in each cell.
    const czesci = linia.split('|').map((czesc) => czesc.trim());
    if (!/^W\d+$/.test(czesci[0]) || czesci.length < 3 || czesci.at(-1) !== '' || linia.at(-1) !== ' ') {
        return null;
    }
    const komorki = czesci.slice(1, -1).map((wartosc, i) => `K${i + 1} ${wartosc === '.' ? 'puste' : wartosc}`);
    return `${czesci[0]}: ${komorki.join(', ')}.`;
}

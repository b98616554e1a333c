// Every transcript played through the host as its input may come: whole, a
// byte at a time, and in random pieces with pauses between them; and long
// runs of digits and blanks split inside. Each must give the native game's
// standard output byte for byte (the expected transcript), nothing on
// standard error, and status 0, however the input was cut.

import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { before, test } from 'node:test';
import { setTimeout as poczekaj } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { StrumienWejscia, skompiluj, uruchomProgram } from '../uruchamianie.mjs';
import { odpowiedziGry, transkrypt, wejscieGry } from './transkrypty.mjs';

const KATALOG = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'transkrypty');
const NAZWY = readdirSync(KATALOG)
    .filter((plik) => plik.endsWith('.in'))
    .map((plik) => plik.slice(0, -3));

let modul;
before(async () => {
    assert.ok(process.env.KWADRAT11_PROGRAM, 'KWADRAT11_PROGRAM names the built program');
    modul = await skompiluj(readFileSync(process.env.KWADRAT11_PROGRAM));
});

// A repeatable stream of numbers in [0, 1), so that a failure can be played again.
function losowe(ziarno) {
    let stan = ziarno >>> 0;
    return () => {
        stan = (Math.imul(stan, 1664525) + 1013904223) >>> 0;
        return stan / 2 ** 32;
    };
}

// The ways input comes in. Each takes the bytes and gives the StrumienWejscia
// the program reads, fed as that way feeds it.
const SPOSOBY = {
    // All of it at once, then its end, as from a file.
    whole(bajty) {
        const wejscie = new StrumienWejscia();
        wejscie.dodaj(bajty);
        wejscie.zamknij();
        return wejscie;
    },
    // One byte whenever the program waits, as a slow typist's console.
    'a byte at a time': (bajty) => naZadanie(Array.from(bajty, (bajt) => Uint8Array.of(bajt))),
    // Pieces of 1 to 9 bytes every 0 to 3 ms, whether the program waits or not.
    'in pieces with pauses'(bajty, los) {
        const wejscie = new StrumienWejscia();
        (async () => {
            let od = 0;
            while (od < bajty.length) {
                const ile = 1 + Math.floor(los() * 9);
                wejscie.dodaj(bajty.subarray(od, od + ile));
                od += ile;
                await poczekaj(Math.floor(los() * 4));
            }
            wejscie.zamknij();
        })();
        return wejscie;
    },
};

// The pieces, one each time the program waits for input that has not come,
// then the end: the program has taken every piece before the next comes.
function naZadanie(kawalki) {
    let nastepny = 0;
    const wejscie = new StrumienWejscia(() => {
        // Not within the call: a source answers later.
        queueMicrotask(() => {
            if (nastepny < kawalki.length) {
                wejscie.dodaj(kawalki[nastepny++]);
            } else {
                wejscie.zamknij();
            }
        });
    });
    return wejscie;
}

const dekoder = new TextDecoder();

async function zagraj(wejscie) {
    let wyjscie = '';
    let bledy = '';
    const status = await uruchomProgram(modul, {
        wejscie,
        wyjscie: (dane) => {
            wyjscie += dekoder.decode(dane);
        },
        bledy: (dane) => {
            bledy += dekoder.decode(dane);
        },
    });
    return { wyjscie, bledy, status };
}

function sprawdz(wynik, nazwa, opis) {
    assert.equal(wynik.wyjscie, transkrypt(nazwa), `${nazwa}, ${opis}: standard output`);
    assert.equal(wynik.bledy, '', `${nazwa}, ${opis}: standard error`);
    assert.equal(wynik.status, 0, `${nazwa}, ${opis}: exit status`);
}

for (const [sposob, podaj] of Object.entries(SPOSOBY)) {
    test(`every transcript, its input ${sposob}`, async () => {
        for (const [i, nazwa] of NAZWY.entries()) {
            const bajty = readFileSync(join(KATALOG, `${nazwa}.in`));
            sprawdz(await zagraj(podaj(bajty, losowe(i + 1))), nazwa, sposob);
        }
    });
}

// Long runs that a number or the blanks before it may hold, each with the
// transcript whose output it must give: leading zeros and blanks change no
// answer, and a number of any length beyond the 32-bit range fails the read
// as a twelve-digit one does.
const koder = new TextEncoder();
const WYGRANA = wejscieGry('sukces');
// The won game with BLANKS after its first N answers.
const miedzy = (n, odstep) => {
    const lista = odpowiedziGry('sukces');
    return `${lista.slice(0, n).join('\n')}\n${odstep}${lista.slice(n).join('\n')}\n\n`;
};
const DLUGIE = [
    ['sukces', 'zeros before the first answer', (n) => `${'0'.repeat(n)}${WYGRANA}`],
    ['sukces', 'spaces before the first answer', (n) => `${' '.repeat(n)}${WYGRANA}`],
    ['sukces', 'line ends between two answers', (n) => miedzy(2, '\n'.repeat(n))],
    ['sukces', 'mixed blanks between two answers', (n) => miedzy(3, ' \t\r\n'.repeat(n / 4))],
    ['za_duza_liczba', 'digits of a number too large', (n) => `2\n1${'2'.repeat(n)}\n4\n3\n2\n\n`],
];
const ROZMIARY = [16384, 65536, 1 << 20];

test('long runs split inside by a pause: the program waits within them', async () => {
    const los = losowe(7);
    for (const [nazwa, opis, wejscie] of DLUGIE) {
        for (const rozmiar of ROZMIARY) {
            const bajty = koder.encode(wejscie(rozmiar));
            // The run starts within the first 4 bytes; a split at 16384 and
            // one anywhere else in it.
            for (const podzial of [16384, 4 + Math.floor(los() * (rozmiar - 4))]) {
                const wynik = await zagraj(naZadanie([bajty.subarray(0, podzial), bajty.subarray(podzial)]));
                sprawdz(wynik, nazwa, `${opis}, ${rozmiar} bytes, split at ${podzial}`);
            }
        }
    }
});

test('long runs split into many pieces', async () => {
    for (const [nazwa, opis, wejscie] of DLUGIE) {
        const bajty = koder.encode(wejscie(65536));
        const kawalki = [];
        for (let od = 0; od < bajty.length; od += 4093) {
            kawalki.push(bajty.subarray(od, od + 4093));
        }
        sprawdz(await zagraj(naZadanie(kawalki)), nazwa, `${opis}, in pieces of 4093 bytes`);
    }
});

#!/usr/bin/env node
// Benchmark: what a long input costs, which must grow in proportion to its
// length. One line of 1 MiB and one of 4 MiB (zeros, then the five answers,
// so that the game is won), each given whole:
//   - through konsola.mjs reading a pipe, from its start to its end (a short
//     game's time is shown too: what starting Node.js and the program costs);
//   - as one paste into the page in headless Chromium, from the paste to the
//     verdict on the screen.
// Prints the median of several of each, and the ratio of 4 MiB to 1 MiB.
//
//   KWADRAT11_CHROMIUM=.../chromium node pomiar_wejscia.mjs PROGRAM.wasm PAGE.html [TIMES]

import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { uruchomChromium } from './chromium.mjs';
import { odpowiedziGry, PYTANIA, SUKCES } from './testy/transkrypty.mjs';

const [program, sciezkaStrony, ileArg = '7'] = process.argv.slice(2);
if (sciezkaStrony === undefined) {
    process.stderr.write('usage: node pomiar_wejscia.mjs PROGRAM.wasm PAGE.html [TIMES]\n');
    process.exit(2);
}
const ILE = Number(ileArg);
const KONSOLA = join(dirname(fileURLToPath(import.meta.url)), 'konsola.mjs');
const MIB = 1 << 20;

// One line of about n bytes that wins the game.
const WYGRANA = `${odpowiedziGry('sukces').join(' ')}\n`;
const linia = (n) => `${'0'.repeat(Math.max(0, n - WYGRANA.length))}${WYGRANA}`;

const mediana = (liczby) => [...liczby].sort((a, b) => a - b)[Math.floor(liczby.length / 2)];

// konsola.mjs from its start to its end, its standard input a pipe.
function konsola(wejscie) {
    return new Promise((gotowe, zle) => {
        const poczatek = performance.now();
        const proces = spawn(process.execPath, [KONSOLA, program], { stdio: ['pipe', 'pipe', 'inherit'] });
        let wyjscie = '';
        proces.stdout.setEncoding('utf8');
        proces.stdout.on('data', (dane) => {
            wyjscie += dane;
        });
        proces.on('error', zle);
        proces.on('close', (status) => {
            if (status !== 0 || !wyjscie.includes(SUKCES)) {
                zle(new Error(`konsola.mjs ended with ${status} and no win`));
            }
            gotowe(performance.now() - poczatek);
        });
        proces.stdin.end(`${wejscie}\n`);
    });
}

const wyniki = [];
const krotka = [];
for (let i = 0; i < ILE; i++) {
    krotka.push(await konsola(linia(0)));
}
for (const rozmiar of [MIB, 4 * MIB]) {
    const czasy = [];
    for (let i = 0; i < ILE; i++) {
        czasy.push(await konsola(linia(rozmiar)));
    }
    wyniki.push(['konsola.mjs, a pipe', rozmiar, mediana(czasy)]);
}

const przegladarka = await uruchomChromium();
try {
    const adres = pathToFileURL(resolve(sciezkaStrony)).href;
    for (const rozmiar of [MIB, 4 * MIB]) {
        const czasy = [];
        for (let i = 0; i < ILE; i++) {
            const kontekst = await przegladarka.newContext();
            const strona = await kontekst.newPage();
            await strona.goto(adres);
            await strona.locator('#transkrypt').filter({ hasText: PYTANIA[0] }).waitFor();
            czasy.push(
                await strona.evaluate(
                    ([tekst, werdykt]) =>
                        new Promise((gotowe) => {
                            const transkrypt = document.getElementById('transkrypt');
                            const poczatek = performance.now();
                            new MutationObserver((_, obserwator) => {
                                if (transkrypt.lastChild?.textContent.includes(werdykt)) {
                                    obserwator.disconnect();
                                    requestAnimationFrame(() => gotowe(performance.now() - poczatek));
                                }
                            }).observe(transkrypt, { childList: true });
                            const dane = new DataTransfer();
                            dane.setData('text/plain', tekst);
                            document.getElementById('pole').dispatchEvent(
                                new ClipboardEvent('paste', { clipboardData: dane, bubbles: true, cancelable: true }),
                            );
                        }),
                    [linia(rozmiar), SUKCES],
                ),
            );
            await kontekst.close();
        }
        wyniki.push(['the page, one paste', rozmiar, mediana(czasy)]);
    }
} finally {
    await przegladarka.close();
}

process.stdout.write(
    `one line of input, median of ${ILE} each (a short game through konsola.mjs: ${mediana(krotka).toFixed(0)} ms):\n`,
);
for (const droga of new Set(wyniki.map(([nazwa]) => nazwa))) {
    const [jeden, cztery] = wyniki.filter(([nazwa]) => nazwa === droga).map(([, , czas]) => czas);
    process.stdout.write(
        `  ${droga.padEnd(22)} 1 MiB ${jeden.toFixed(0).padStart(6)} ms   4 MiB ${cztery.toFixed(0).padStart(6)} ms   ratio ${(cztery / jeden).toFixed(2)}\n`,
    );
}

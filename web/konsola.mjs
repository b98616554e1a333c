#!/usr/bin/env node
// Plays the WebAssembly build of the game as a console program: on this
// process's standard input and output, through the same host as the page.
// The build's end-to-end tests run the program this way.
//
//   node konsola.mjs kwadrat11.wasm
//
// It holds standard input up to LIMIT_WEJSCIA (64 MiB; a test sets a
// smaller one in KWADRAT11_LIMIT_WEJSCIA): past it, it says so in one line
// and ends with status 1. A write that fails ends the writing to that
// stream, and the program goes on to its end, as the native game's does.

import { readFileSync, writeSync } from 'node:fs';
import process from 'node:process';

import { LIMIT_WEJSCIA, StrumienWejscia, skompiluj, uruchomProgram } from './uruchamianie.mjs';

const [sciezka] = process.argv.slice(2);
if (sciezka === undefined) {
    process.stderr.write('usage: node konsola.mjs PROGRAM.wasm\n');
    process.exit(2);
}

let bajty;
try {
    bajty = readFileSync(sciezka);
} catch (blad) {
    process.stderr.write(`konsola.mjs: cannot read ${sciezka}: ${blad.message}\n`);
    process.exit(2);
}

// Whole writes, in order, before the program goes on: a prompt is out before
// the program waits for its answer. After a write fails (a full disk), the
// stream takes nothing more, as a C++ stream that has failed.
const zepsute = new Set();
function piszWszystko(fd, dane) {
    let zapisane = 0;
    while (zapisane < dane.length && !zepsute.has(fd)) {
        try {
            zapisane += writeSync(fd, dane, zapisane);
        } catch (blad) {
            if (blad.code === 'EPIPE') {
                // The reader has gone, as after "| head": end quietly, with the
                // status a shell shows for the native program killed by SIGPIPE.
                process.exit(128 + 13);
            }
            if (blad.code !== 'EAGAIN') {
                zepsute.add(fd);
            }
        }
    }
}

// Standard input as it comes: the host runs the program again on what has
// come when it needs more, once for what arrives together.
const limit = Number(process.env.KWADRAT11_LIMIT_WEJSCIA) || LIMIT_WEJSCIA;
const wejscie = new StrumienWejscia(null, limit);
process.stdin.on('data', (dane) => {
    if (!wejscie.dodaj(dane)) {
        process.stderr.write(
            `konsola.mjs: the input is longer than the browser version holds (${limit} bytes); the native game takes input of any length\n`,
        );
        process.exit(1);
    }
});
process.stdin.on('end', () => wejscie.zamknij());
process.stdin.on('error', () => wejscie.zamknij());

const status = await uruchomProgram(await skompiluj(bajty), {
    wejscie,
    wyjscie: (dane) => piszWszystko(1, dane),
    bledy: (dane) => piszWszystko(2, dane),
});
// Whatever is still coming in is not read: the program has ended.
process.exit(status);

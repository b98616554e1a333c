#!/usr/bin/env node
// Makes a WebAssembly build of the game able to wait for input: binaryen's
// asyncify lets the one import that reads standard input (fd_read) suspend
// the program and resume it. Only the functions that can be on the stack at
// such a read need its instrumentation: they are found here by running the
// module on the given inputs, each whole and a byte at a time, and noting the
// stack at every read; the rest of the module stays as it is, and small.
//
//   node asyncify.mjs WASM-OPT IN.wasm OUT.wasm INPUT...
//
// IN.wasm must keep its function names (the name section).

import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import process from 'node:process';

import { ConsoleStdout, WASI, WASIProcExit } from '@bjorn3/browser_wasi_shim';

import { DeskryptorWejscia } from './uruchamianie.mjs';

const [wasmOpt, wejscie, wyjscie, ...pliki] = process.argv.slice(2);
if (pliki.length === 0) {
    process.stderr.write('usage: node asyncify.mjs WASM-OPT IN.wasm OUT.wasm INPUT...\n');
    process.exit(2);
}

// Standard input from a buffer, at most porcja bytes a read.
function wejscieZ(dane, porcja) {
    let reszta = dane;
    return {
        czytaj(ile) {
            const kawalek = reszta.subarray(0, Math.min(ile, porcja));
            reszta = reszta.subarray(kawalek.length);
            return Uint8Array.from(kawalek);
        },
    };
}

const modul = await WebAssembly.compile(readFileSync(wejscie));
const funkcje = new Set();
Error.stackTraceLimit = Infinity;
for (const plik of pliki) {
    const dane = readFileSync(plik);
    for (const porcja of [dane.length + 1, 1]) {
        const host = new WASI(['kwadrat11'], [], [
            new DeskryptorWejscia(wejscieZ(dane, porcja)),
            new ConsoleStdout(() => {}),
            new ConsoleStdout(() => {}),
        ]);
        const czytaj = host.wasiImport.fd_read;
        const fd_read = (fd, ...reszta) => {
            if (fd === 0) {
                for (const [, nazwa, miejsce] of new Error().stack.matchAll(/^ +at (.*?) \((.*)\)$/gm)) {
                    if (miejsce.startsWith('wasm://')) {
                        if (/^wasm-function\[/.test(nazwa) || nazwa === '') {
                            throw new Error(`${wejscie} has no function names: link it without stripping them`);
                        }
                        funkcje.add(nazwa);
                    }
                }
            }
            return czytaj(fd, ...reszta);
        };
        const instancja = await WebAssembly.instantiate(modul, {
            wasi_snapshot_preview1: { ...host.wasiImport, fd_read },
        });
        try {
            host.start(instancja);
        } catch (blad) {
            if (!(blad instanceof WASIProcExit)) {
                throw blad;
            }
        }
    }
}
if (funkcje.size === 0) {
    throw new Error(`${wejscie} never read its standard input`);
}

// binaryen's lists are separated by commas and count brackets: each name
// becomes a pattern in which a * stands for any run of those.
const lista = [...new Set([...funkcje].map((nazwa) => nazwa.replace(/[<>,()&\s]+/g, '*')))].sort();
const wynik = spawnSync(
    wasmOpt,
    [
        '--asyncify',
        '--pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read',
        `--pass-arg=asyncify-onlylist@${lista.join(',')}`,
        '-Oz',
        '--strip-debug',
        '--strip-producers',
        wejscie,
        '-o',
        wyjscie,
    ],
    { stdio: 'inherit' },
);
process.exitCode = wynik.status ?? 1;

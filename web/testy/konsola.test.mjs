// konsola.mjs as another program uses it, through pipes: each prompt comes
// out before the program waits for its answer, and a wrong call says why.

import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { test } from 'node:test';
import { setTimeout as poczekaj } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { LIMIT_CZEKANIA } from './gry.mjs';
import { odpowiedziGry, PYTANIA, SUKCES, transkrypt, wejscieGry } from './transkrypty.mjs';

const KONSOLA = join(dirname(fileURLToPath(import.meta.url)), '..', 'konsola.mjs');
const PROGRAM = process.env.KWADRAT11_PROGRAM;

test('without a program it prints its usage and exits with 2', () => {
    const wynik = spawnSync(process.execPath, [KONSOLA], { encoding: 'utf8' });
    assert.equal(wynik.status, 2);
    assert.match(wynik.stderr, /^usage: node konsola\.mjs PROGRAM\.wasm\n$/);
    assert.equal(wynik.stdout, '');
});

test('a program that cannot be read is named, with exit 2', () => {
    const wynik = spawnSync(process.execPath, [KONSOLA, 'nie-ma-takiego.wasm'], {
        encoding: 'utf8',
    });
    assert.equal(wynik.status, 2);
    assert.match(wynik.stderr, /cannot read nie-ma-takiego\.wasm/);
});

test("the program's exit status is the process's, whether it reads input or its end", () => {
    const program = process.env.KWADRAT11_PROGRAM_ZE_STATUSEM;
    assert.ok(program, 'KWADRAT11_PROGRAM_ZE_STATUSEM names a program that ends with 3');
    for (const wejscie of ['x\n', '']) {
        const wynik = spawnSync(process.execPath, [KONSOLA, program], { input: wejscie, encoding: 'utf8' });
        assert.equal(wynik.status, 3, JSON.stringify(wejscie));
        assert.equal(wynik.stderr, '');
    }
});

// konsola.mjs with the built program, through pipes: the process, what it
// has written so far to each stream, and its exit status when it ends.
function uruchom() {
    assert.ok(PROGRAM, 'KWADRAT11_PROGRAM names the built program');
    const proces = spawn(process.execPath, [KONSOLA, PROGRAM], { stdio: 'pipe' });
    const gra = { proces, wyjscie: '', bledy: '' };
    for (const [strumien, pole] of [
        [proces.stdout, 'wyjscie'],
        [proces.stderr, 'bledy'],
    ]) {
        strumien.setEncoding('utf8');
        strumien.on('data', (dane) => {
            gra[pole] += dane;
        });
    }
    gra.koniec = new Promise((gotowe) => proces.on('exit', (status) => gotowe(status)));
    return gra;
}

test('a reader that goes away ends it quietly, as SIGPIPE ends the native program', async () => {
    const gra = uruchom();
    await new Promise((gotowe) => gra.proces.stdout.once('data', gotowe));
    gra.proces.stdout.destroy();
    gra.proces.stdin.end(wejscieGry('sukces'));
    assert.equal(await gra.koniec, 141);
    assert.equal(gra.bledy, '');
});

test('through pipes each prompt arrives before the program waits', async () => {
    const gra = uruchom();
    const { proces, koniec } = gra;

    async function czekajNa(tekst) {
        const poczatek = Date.now();
        while (!gra.wyjscie.endsWith(tekst)) {
            assert.ok(Date.now() - poczatek < LIMIT_CZEKANIA, `"${tekst}" never came:\n${gra.wyjscie}`);
            await poczekaj(20);
        }
        await poczekaj(200);
        assert.ok(gra.wyjscie.endsWith(tekst), 'more came before the answer was given');
    }

    for (const [i, odpowiedz] of odpowiedziGry('sukces').entries()) {
        await czekajNa(PYTANIA[i]);
        proces.stdin.write(`${odpowiedz}\n`);
    }
    await czekajNa(`${SUKCES}\n`);
    assert.equal(proces.exitCode, null, 'it did not wait for Enter');
    proces.stdin.write('\n');
    assert.equal(await koniec, 0);
});

test('a pipe that pauses within a long number: the whole game, byte for byte', async () => {
    const gra = uruchom();
    gra.proces.stdin.write('0'.repeat(16384));
    await poczekaj(300);
    gra.proces.stdin.end(wejscieGry('sukces'));
    assert.equal(await gra.koniec, 0);
    assert.equal(gra.wyjscie, transkrypt('sukces'));
    assert.equal(gra.bledy, '');
});

// Input past the limit (a small one, set by the test): one line on standard
// error, status 1, no stack trace; the same input under the limit plays.
test('input longer than it holds ends it with one line and status 1', () => {
    const limit = 64 * 1024;
    const wejscie = Buffer.concat([Buffer.from(' '.repeat(limit)), Buffer.from(wejscieGry('sukces'))]);
    const wynik = spawnSync(process.execPath, [KONSOLA, PROGRAM], {
        input: wejscie,
        env: { ...process.env, KWADRAT11_LIMIT_WEJSCIA: String(limit) },
        encoding: 'utf8',
    });
    assert.equal(wynik.status, 1);
    assert.match(wynik.stderr, /^konsola\.mjs: the input is longer than the browser version holds \(65536 bytes\); the native game takes input of any length\n$/);
    const wGranicy = spawnSync(process.execPath, [KONSOLA, PROGRAM], {
        input: wejscie,
        env: { ...process.env, KWADRAT11_LIMIT_WEJSCIA: String(wejscie.length) },
        encoding: 'utf8',
    });
    assert.equal(wGranicy.status, 0, wGranicy.stderr);
    assert.equal(wGranicy.stdout, transkrypt('sukces'));
});

// Endless input stops at the limit, promptly and without growing past it.
test('endless input ends at the limit, not in a crash', async () => {
    const proces = spawn(process.execPath, [KONSOLA, PROGRAM], {
        stdio: ['pipe', 'ignore', 'pipe'],
        env: { ...process.env, KWADRAT11_LIMIT_WEJSCIA: String(1024 * 1024) },
    });
    let bledy = '';
    proces.stderr.setEncoding('utf8');
    proces.stderr.on('data', (dane) => {
        bledy += dane;
    });
    proces.stdin.on('error', () => {}); // it stops reading at the limit
    const blok = Buffer.alloc(65536, '\n');
    const pisz = () => {
        while (proces.exitCode === null && proces.stdin.write(blok));
    };
    proces.stdin.on('drain', pisz);
    pisz();
    const status = await new Promise((gotowe) => proces.on('exit', gotowe));
    assert.equal(status, 1);
    assert.match(bledy, /^konsola\.mjs: the input is longer than the browser version holds \(1048576 bytes\)[^\n]*\n$/);
});

// Output to a full disk: the native game writes nothing more and still ends
// with status 0; so does this, with no stack trace.
test('a full disk ends the output, not the game: status 0, as the native game', () => {
    let status = 0;
    let bledy = '';
    try {
        execFileSync('sh', ['-c', 'exec "$0" "$1" "$2" >/dev/full', process.execPath, KONSOLA, PROGRAM], {
            input: wejscieGry('sukces'),
            stdio: ['pipe', 'ignore', 'pipe'],
        });
    } catch (blad) {
        status = blad.status;
        bledy = String(blad.stderr);
    }
    assert.equal(status, 0, bledy);
});

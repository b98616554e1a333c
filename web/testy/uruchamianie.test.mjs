// The host that the page and konsola.mjs share, with the built program
// (KWADRAT11_PROGRAM): the program stops when it needs input that is not
// there and goes on when it comes, and each game starts afresh.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import process from 'node:process';
import { before, test } from 'node:test';
import { setTimeout as poczekaj } from 'node:timers/promises';

import { StrumienWejscia, skompiluj, uruchomProgram } from '../uruchamianie.mjs';
import { LIMIT_CZEKANIA } from './gry.mjs';
import { odpowiedziGry, PYTANIA, SUKCES, wejscieGry } from './transkrypty.mjs';

let modul;
before(async () => {
    assert.ok(process.env.KWADRAT11_PROGRAM, 'KWADRAT11_PROGRAM names the built program');
    modul = await skompiluj(readFileSync(process.env.KWADRAT11_PROGRAM));
});

const koder = new TextEncoder();
const dekoder = new TextDecoder();

// Starts the program; the returned object shows what it has written so far,
// and how many times it has waited for input that had not come.
function uruchom(wejscie = null) {
    const gra = { wyjscie: '', bledy: '', status: undefined, czekania: 0 };
    gra.wejscie = wejscie ?? new StrumienWejscia(() => (gra.czekania += 1));
    gra.koniec = uruchomProgram(modul, {
        wejscie: gra.wejscie,
        wyjscie: (dane) => {
            gra.wyjscie += dekoder.decode(dane);
        },
        bledy: (dane) => {
            gra.bledy += dekoder.decode(dane);
        },
    }).then((status) => {
        gra.status = status;
    });
    return gra;
}

// Waits until the program has waited for input that had not come KTORE
// times (the host asks the stream for more only once a run has written all
// it will), or has ended; returns what it has written.
async function doCzekania(gra, ktore) {
    const poczatek = Date.now();
    while (gra.czekania < ktore && gra.status === undefined) {
        assert.ok(Date.now() - poczatek < LIMIT_CZEKANIA, `the program never waited ${ktore} times:\n${gra.wyjscie}`);
        await poczekaj(5);
    }
    return gra.wyjscie;
}

test('StrumienWejscia keeps every byte in order, and its end', async () => {
    const wejscie = new StrumienWejscia();
    let obudzony = false;
    const czekanie = wejscie.czekaj(0).then(() => {
        obudzony = true;
    });
    await poczekaj(10);
    assert.equal(obudzony, false);
    wejscie.dodaj(koder.encode('12\n'));
    await czekanie;
    // Pieces far larger than what came before, and many small ones.
    const duzy = new Uint8Array(100000).fill(0x30);
    wejscie.dodaj(duzy);
    for (const znak of 'abc') {
        wejscie.dodaj(koder.encode(znak));
    }
    assert.equal(wejscie.dlugosc, 3 + duzy.length + 3);
    assert.equal(dekoder.decode(wejscie.bajty(0, 4)), '12\n0');
    assert.equal(dekoder.decode(wejscie.bajty(wejscie.dlugosc - 4, wejscie.dlugosc)), '0abc');
    assert.equal(wejscie.zakonczone, false);
    wejscie.zamknij();
    assert.equal(wejscie.zakonczone, true);
    wejscie.dodaj(koder.encode('4')); // after the end nothing more comes in
    assert.equal(wejscie.dlugosc, 3 + duzy.length + 3);
    await wejscie.czekaj(wejscie.dlugosc); // the end does not wait
});

test('StrumienWejscia asks its source only when a reader waits for more', async () => {
    let zapytania = 0;
    const wejscie = new StrumienWejscia(() => {
        zapytania += 1;
    });
    wejscie.dodaj(koder.encode('1'));
    await wejscie.czekaj(0);
    assert.equal(zapytania, 0);
    const czekanie = wejscie.czekaj(1);
    assert.equal(zapytania, 1);
    wejscie.zamknij();
    await czekanie;
});

test('the program waits at each prompt and goes on with each answer', async () => {
    const gra = uruchom();
    for (const [i, odpowiedz] of odpowiedziGry('sukces').entries()) {
        const teraz = await doCzekania(gra, i + 1);
        assert.ok(teraz.endsWith(PYTANIA[i]), `not waiting at "${PYTANIA[i]}":\n${teraz}`);
        assert.equal(gra.status, undefined);
        gra.wejscie.dodaj(koder.encode(`${odpowiedz}\n`));
    }
    const poOdpowiedziach = await doCzekania(gra, PYTANIA.length + 1);
    assert.ok(poOdpowiedziach.endsWith(`${SUKCES}\n`));
    assert.equal(gra.status, undefined, 'the pause did not wait for Enter');
    gra.wejscie.dodaj(koder.encode('\n'));
    await gra.koniec;
    assert.equal(gra.status, 0);
    assert.equal(gra.bledy, '');
});

test('every run starts afresh from the same compiled program', async () => {
    const wyniki = [];
    for (const nazwa of ['zle_sumy', 'sukces']) {
        const strumien = new StrumienWejscia();
        strumien.dodaj(koder.encode(wejscieGry(nazwa)));
        strumien.zamknij();
        const gra = uruchom(strumien);
        await gra.koniec;
        wyniki.push(gra.wyjscie.endsWith(`${SUKCES}\n`));
    }
    assert.deepEqual(wyniki, [false, true]);
});

test("the program's own exit status is returned, also after a wait for input", async () => {
    assert.ok(process.env.KWADRAT11_PROGRAM_ZE_STATUSEM, 'KWADRAT11_PROGRAM_ZE_STATUSEM names it');
    const zeStatusem = await skompiluj(readFileSync(process.env.KWADRAT11_PROGRAM_ZE_STATUSEM));
    const wejscie = new StrumienWejscia();
    const koniec = uruchomProgram(zeStatusem, { wejscie, wyjscie: () => {}, bledy: () => {} });
    await poczekaj(50);
    wejscie.dodaj(koder.encode('x'));
    assert.equal(await koniec, 3);
});

// A module that writes what the clock says, waits for input, and writes it
// again: run again, it writes something else where it wrote before.
function modulZZegarem() {
    const leb = (n) => (n < 0x80 ? [n] : [(n & 0x7f) | 0x80, ...leb(n >>> 7)]);
    const napis = (tekst) => [tekst.length, ...Buffer.from(tekst)];
    const wektor = (elementy) => [...leb(elementy.length), ...elementy.flat()];
    const sekcja = (id, tresc) => [id, ...leb(tresc.length), ...tresc];
    const I32 = 0x7f;
    const I64 = 0x7e;
    const stala = (n) => [0x41, ...leb(n)];
    const zapisz = (adres, wartosc) => [...stala(adres), ...stala(wartosc), 0x36, 2, 0];
    const wywolaj = (funkcja, ...argumenty) => [...argumenty.flat(), 0x10, funkcja, 0x1a];
    const pisz = wywolaj(1, stala(1), stala(16), stala(1), stala(24)); // fd_write(1, iovec 16, 1, &n)
    const cialo = [
        0,
        ...wywolaj(0, stala(1), [0x42, 0], stala(0)), // clock_time_get(monotonic, 0, &time at 0)
        ...zapisz(16, 0),
        ...zapisz(20, 8),
        ...pisz,
        ...zapisz(32, 48),
        ...zapisz(36, 1),
        ...wywolaj(2, stala(0), stala(32), stala(1), stala(40)), // fd_read(0, iovec 32, 1, &n)
        ...wywolaj(0, stala(1), [0x42, 0], stala(0)),
        ...pisz,
        0x0b,
    ];
    return new Uint8Array([
        ...[0x00, 0x61, 0x73, 0x6d, 1, 0, 0, 0],
        ...sekcja(1, wektor([[0x60, 3, I32, I64, I32, 1, I32], [0x60, 4, I32, I32, I32, I32, 1, I32], [0x60, 0, 0]])),
        ...sekcja(
            2,
            wektor(
                [['clock_time_get', 0], ['fd_write', 1], ['fd_read', 1]].map(([nazwa, typ]) => [
                    ...napis('wasi_snapshot_preview1'),
                    ...napis(nazwa),
                    0,
                    typ,
                ]),
            ),
        ),
        ...sekcja(3, wektor([[2]])),
        ...sekcja(5, wektor([[0, 1]])),
        ...sekcja(7, wektor([[...napis('memory'), 2, 0], [...napis('_start'), 0, 3]])),
        ...sekcja(10, wektor([[...leb(cialo.length), ...cialo]])),
    ]);
}

test('a program that writes something else when run again is an error, not a corrupted transcript', async () => {
    const zZegarem = await skompiluj(modulZZegarem());
    const wejscie = new StrumienWejscia();
    const wypisane = [];
    const koniec = uruchomProgram(zZegarem, { wejscie, wyjscie: (dane) => wypisane.push(dane), bledy: () => {} });
    await poczekaj(50);
    assert.equal(wypisane.length, 1, 'the first run wrote the time and waits');
    wejscie.dodaj(koder.encode('x'));
    await assert.rejects(koniec, /wrote something else when run again/);
    assert.equal(wypisane.length, 1);
});

// Runs the WebAssembly build of the game (wasm32-wasi) on standard streams
// that the caller provides: the page connects them to its transcript and text
// field, konsola.mjs to its own process.
//
// Reading standard input is the one call that may have to wait, and
// JavaScript cannot block for it. The program's output depends on nothing but
// the bytes it has read, so the host does not suspend it: it runs the program
// from its start on all the input that has come so far, ends that run when the
// program asks for input that has not come yet, and shows what the run wrote
// beyond what earlier runs showed. When more input comes, a new run starts
// from the beginning on the longer input. Each run has a fresh instance with
// memory of its own; the host keeps none of its data there.

import { KoniecProgramu, funkcjeWasi } from './wasi.mjs';

// Thrown out of fd_read to end a run that needs input not there yet.
const CZEKA_NA_WEJSCIE = Symbol('czeka na wejscie');

// How much input the host holds: every run reads it all from the start, so
// all of it is kept. Far more than any paste or file of answers, and small
// enough that the host, growing its buffer (old and new side by side), stays
// well under a few hundred MiB; the native game, which keeps none, takes
// input of any length.
export const LIMIT_WEJSCIA = 64 * 1024 * 1024;

// Bytes appended at the end of a buffer that doubles as it fills, up to a
// limit: adding n bytes in any number of pieces costs time in proportion to n.
class Bajty {
    #bufor;
    #limit;
    dlugosc = 0;

    // With a limit, where the browser can, the buffer grows in place (a
    // resizable ArrayBuffer): no old copy beside the new one.
    constructor(limit = Infinity) {
        this.#limit = limit;
        const rosnacy = Number.isFinite(limit) && 'resize' in ArrayBuffer.prototype;
        this.#bufor = new Uint8Array(rosnacy ? new ArrayBuffer(256, { maxByteLength: limit }) : 256);
    }

    dodaj(bajty) {
        if (this.dlugosc + bajty.length > this.#bufor.length) {
            let pojemnosc = this.#bufor.length;
            while (pojemnosc < this.dlugosc + bajty.length) {
                pojemnosc *= 2;
            }
            pojemnosc = Math.min(pojemnosc, Math.max(this.#limit, this.dlugosc + bajty.length));
            if (this.#bufor.buffer.resizable) {
                this.#bufor.buffer.resize(pojemnosc);
                this.#bufor.set(bajty, this.dlugosc);
                this.dlugosc += bajty.length;
                return;
            }
            const wiekszy = new Uint8Array(pojemnosc);
            wiekszy.set(this.#bufor.subarray(0, this.dlugosc));
            this.#bufor = wiekszy;
        }
        this.#bufor.set(bajty, this.dlugosc);
        this.dlugosc += bajty.length;
    }

    // A view of bytes [od, do), valid until the next dodaj().
    widok(od = 0, doBajtu = this.dlugosc) {
        return this.#bufor.subarray(od, doBajtu);
    }
}

// Standard input: every byte that has come in (typed lines, a paste, chunks
// of a pipe), in order, and whether the input has ended. Nothing is taken
// out: each run of the program reads it from the start.
export class StrumienWejscia {
    #bajty;
    #limit;
    #koniec = false;
    #czekajacy = [];
    #naZadanie;

    // naZadanie, when given, is called whenever the program waits for input
    // that has not come: a source that gives input only on demand answers it
    // with dodaj() or zamknij(). limit: the most bytes it holds.
    constructor(naZadanie = null, limit = LIMIT_WEJSCIA) {
        this.#naZadanie = naZadanie;
        this.#limit = limit;
        this.#bajty = new Bajty(limit);
    }

    // Adds bytes to the input; false, adding nothing, if they would take it
    // past the limit.
    dodaj(bajty) {
        if (this.#koniec || bajty.length === 0) {
            return true;
        }
        if (this.#bajty.dlugosc + bajty.length > this.#limit) {
            return false;
        }
        this.#bajty.dodaj(bajty);
        this.#obudz();
        return true;
    }

    zamknij() {
        this.#koniec = true;
        this.#obudz();
    }

    get dlugosc() {
        return this.#bajty.dlugosc;
    }

    get zakonczone() {
        return this.#koniec;
    }

    // Bytes [od, do) of the input so far.
    bajty(od, doBajtu) {
        return this.#bajty.widok(od, doBajtu);
    }

    // Resolves once there are more than dlugosc bytes, or the input has ended.
    czekaj(dlugosc) {
        if (this.#bajty.dlugosc > dlugosc || this.#koniec) {
            return Promise.resolve();
        }
        const obietnica = new Promise((wznow) => this.#czekajacy.push(wznow));
        this.#naZadanie?.();
        return obietnica;
    }

    #obudz() {
        for (const wznow of this.#czekajacy.splice(0)) {
            wznow();
        }
    }
}

// Standard input of one run: the input as it stands when the run starts,
// and its end if it had ended by then.
class WejscieBiegu {
    #wejscie;
    #dlugosc;
    #koniec;
    #pozycja = 0;

    constructor(wejscie) {
        this.#wejscie = wejscie;
        this.#dlugosc = wejscie.dlugosc;
        this.#koniec = wejscie.zakonczone;
    }

    get dlugosc() {
        return this.#dlugosc;
    }

    // True when a read would have to wait for input that has not come.
    czeka() {
        return this.#pozycja === this.#dlugosc && !this.#koniec;
    }

    czytaj(ile) {
        const od = this.#pozycja;
        this.#pozycja = Math.min(od + ile, this.#dlugosc);
        return this.#wejscie.bajty(od, this.#pozycja);
    }
}

// One output stream over all runs: each run writes it again from its start,
// and only what goes past what earlier runs wrote is passed on to dalej.
// What was passed on is kept, and a run that writes it differently is an
// error: the program must depend on its input alone.
class WyjscieBiegow {
    #dalej;
    #pokazane = new Bajty();
    #wBiegu = 0;

    constructor(dalej) {
        this.#dalej = dalej;
    }

    nowyBieg() {
        this.#wBiegu = 0;
    }

    pisz(dane) {
        const znane = Math.max(0, Math.min(dane.length, this.#pokazane.dlugosc - this.#wBiegu));
        const poprzednio = this.#pokazane.widok(this.#wBiegu, this.#wBiegu + znane);
        for (let i = 0; i < znane; i++) {
            if (dane[i] !== poprzednio[i]) {
                throw new Error('the program wrote something else when run again on the same input');
            }
        }
        this.#wBiegu += dane.length;
        if (znane < dane.length) {
            const nowe = dane.slice(znane);
            this.#pokazane.dodaj(nowe);
            this.#dalej(nowe);
        }
    }
}

// Compiles the program once; each uruchomProgram() is then a fresh start of it.
export function skompiluj(bajty) {
    return WebAssembly.compile(bajty);
}

// Runs the program once on the input that has come so far. Returns its exit
// status, or CZEKA_NA_WEJSCIE if it stopped to wait for more.
async function bieg(modul, { stdin, wyjscia, argumenty }) {
    let instancja = null;
    const importy = funkcjeWasi(modul, {
        argumenty,
        wejscie: stdin,
        wyjscie: (dane) => wyjscia[0].pisz(dane),
        bledy: (dane) => wyjscia[1].pisz(dane),
        pamiec: () => instancja.exports.memory,
    });
    const czytaj = importy.fd_read;
    if (czytaj) {
        importy.fd_read = (fd, ...reszta) => {
            if (fd === 0 && stdin.czeka()) {
                throw CZEKA_NA_WEJSCIE;
            }
            return czytaj(fd, ...reszta);
        };
    }
    instancja = await WebAssembly.instantiate(modul, { wasi_snapshot_preview1: importy });
    for (const wyjscie of wyjscia) {
        wyjscie.nowyBieg();
    }
    try {
        instancja.exports._start();
        return 0; // returned without calling exit
    } catch (blad) {
        if (blad === CZEKA_NA_WEJSCIE) {
            return CZEKA_NA_WEJSCIE;
        }
        if (blad instanceof KoniecProgramu) {
            return blad.status;
        }
        throw blad;
    }
}

const poczekaj = (ms) => new Promise((dalej) => setTimeout(dalej, ms));

// Each run reads all the input from its start, so a run for every piece
// would make a long input cost the square of its length. Before each run the
// host lets in what is still coming: it waits while more keeps coming, until
// the input has ended, or has paused, or has grown to four times what the
// last run had (at least 256 KiB), so that input that never pauses is still
// run now and then, and the runs together read a few times the input at most.
// A pause is a quarter of what the run would take, by what runs have cost
// (at first a guess on the slow side): no new run starts while the pieces of
// a long input come faster than it could read them.
const WZROST = 4;
const NAJMNIEJ = 64 * 1024;
const NAJDLUZSZA_PAUZA_MS = 100;
async function zbierz(wejscie, przyOstatnimBiegu, msNaBajt) {
    for (;;) {
        const teraz = wejscie.dlugosc;
        if (
            teraz === przyOstatnimBiegu || // nothing is coming: the first run, on no input
            wejscie.zakonczone ||
            teraz >= WZROST * Math.max(przyOstatnimBiegu, NAJMNIEJ)
        ) {
            return;
        }
        await poczekaj(Math.min(NAJDLUZSZA_PAUZA_MS, (msNaBajt * teraz) / 4));
        if (wejscie.dlugosc === teraz) {
            return;
        }
    }
}

// Runs the program to its end and returns its exit status. wyjscie and bledy
// receive what it writes to standard output and standard error, as bytes,
// each byte once, as soon as it is written.
export async function uruchomProgram(modul, { wejscie, wyjscie, bledy, argumenty = ['kwadrat11'] }) {
    const wyjscia = [new WyjscieBiegow(wyjscie), new WyjscieBiegow(bledy)];
    let przyOstatnimBiegu = 0;
    let msNaBajt = 100 / (1024 * 1024);
    for (;;) {
        await zbierz(wejscie, przyOstatnimBiegu, msNaBajt);
        const stdin = new WejscieBiegu(wejscie);
        przyOstatnimBiegu = stdin.dlugosc;
        const poczatek = performance.now();
        const status = await bieg(modul, { stdin, wyjscia, argumenty });
        if (status !== CZEKA_NA_WEJSCIE) {
            return status;
        }
        if (stdin.dlugosc >= NAJMNIEJ) {
            msNaBajt = (performance.now() - poczatek) / stdin.dlugosc;
        }
        await wejscie.czekaj(stdin.dlugosc);
    }
}

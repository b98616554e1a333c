// The WASI functions (wasi_snapshot_preview1) of one run of a program: its
// arguments, an empty environment, standard input, output and error, a clock
// and its exit; no files. The game imports a few of these; the test programs
// built with it (GoogleTest) import more, among them files, which they are
// refused. Whatever else a module imports answers ENOSYS.

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_INVAL = 28;
const ERRNO_NOSYS = 52;
const ERRNO_SPIPE = 70;
const FILETYPE_CHARACTER_DEVICE = 2;
const CLOCK_REALTIME = 0;

// Thrown by proc_exit: the program has ended with status.
export class KoniecProgramu extends Error {
    constructor(status) {
        super(`exit with status ${status}`);
        this.status = status;
    }
}

// modul: the compiled program; argumenty: its command line; wejscie has
// czytaj(ile) -> Uint8Array of at most ile bytes, empty at the end; wyjscie
// and bledy take the bytes written to descriptors 1 and 2. pamiec() gives the
// instance's memory once it exists. A function may be wrapped, as the host
// wraps fd_read to end a run that would wait.
export function funkcjeWasi(modul, { argumenty, wejscie, wyjscie, bledy, pamiec }) {
    const dv = () => new DataView(pamiec().buffer);
    const u8 = () => new Uint8Array(pamiec().buffer);
    // The buffers (address, length) of a vectored read or write.
    const bufory = (iovs, ile) =>
        Array.from({ length: ile }, (_, i) => [dv().getUint32(iovs + 8 * i, true), dv().getUint32(iovs + 8 * i + 4, true)]);
    const piszace = { 1: wyjscie, 2: bledy };
    const standardowy = (fd) => fd >= 0 && fd <= 2;
    const koder = new TextEncoder();
    const argi = argumenty.map((argument) => koder.encode(`${argument}\0`));

    const funkcje = {
        args_sizes_get(ile, rozmiar) {
            dv().setUint32(ile, argi.length, true);
            dv().setUint32(rozmiar, argi.reduce((suma, arg) => suma + arg.length, 0), true);
            return ERRNO_SUCCESS;
        },
        args_get(wskazniki, bufor) {
            for (const [i, arg] of argi.entries()) {
                dv().setUint32(wskazniki + 4 * i, bufor, true);
                u8().set(arg, bufor);
                bufor += arg.length;
            }
            return ERRNO_SUCCESS;
        },
        environ_sizes_get(ile, rozmiar) {
            dv().setUint32(ile, 0, true);
            dv().setUint32(rozmiar, 0, true);
            return ERRNO_SUCCESS;
        },
        environ_get: () => ERRNO_SUCCESS,
        clock_time_get(zegar, _dokladnosc, czas) {
            const ms = zegar === CLOCK_REALTIME ? Date.now() : performance.now();
            dv().setBigUint64(czas, BigInt(Math.round(ms * 1e6)), true);
            return ERRNO_SUCCESS;
        },
        // The three standard streams are a console's: character devices with
        // no right to seek, so that the C library takes them for a terminal.
        fd_fdstat_get(fd, stat) {
            if (!standardowy(fd)) {
                return ERRNO_BADF;
            }
            u8().fill(0, stat, stat + 24);
            dv().setUint8(stat, FILETYPE_CHARACTER_DEVICE);
            return ERRNO_SUCCESS;
        },
        fd_fdstat_set_flags: (fd) => (standardowy(fd) ? ERRNO_SUCCESS : ERRNO_BADF),
        fd_seek: (fd) => (standardowy(fd) ? ERRNO_SPIPE : ERRNO_BADF),
        fd_close: (fd) => (standardowy(fd) ? ERRNO_SUCCESS : ERRNO_BADF),
        // No folders are opened for the program: the first descriptor after
        // the standard ones is not one.
        fd_prestat_get: () => ERRNO_BADF,
        fd_read(fd, iovs, ileIovs, przeczytane) {
            if (fd !== 0) {
                return ERRNO_BADF;
            }
            let razem = 0;
            for (const [adres, dlugosc] of bufory(iovs, ileIovs)) {
                const dane = wejscie.czytaj(dlugosc);
                u8().set(dane, adres);
                razem += dane.length;
                if (dane.length < dlugosc) {
                    break;
                }
            }
            dv().setUint32(przeczytane, razem, true);
            return ERRNO_SUCCESS;
        },
        fd_write(fd, iovs, ileIovs, zapisane) {
            const dokad = piszace[fd];
            if (!dokad) {
                return ERRNO_BADF;
            }
            let razem = 0;
            for (const [adres, dlugosc] of bufory(iovs, ileIovs)) {
                dokad(u8().slice(adres, adres + dlugosc));
                razem += dlugosc;
            }
            dv().setUint32(zapisane, razem, true);
            return ERRNO_SUCCESS;
        },
        proc_exit(status) {
            throw new KoniecProgramu(status);
        },
        random_get: () => ERRNO_INVAL, // nothing random: a run depends on its input alone
    };
    const importy = {};
    for (const { module, name, kind } of WebAssembly.Module.imports(modul)) {
        if (module === 'wasi_snapshot_preview1' && kind === 'function') {
            importy[name] = funkcje[name] ?? (() => ERRNO_NOSYS);
        }
    }
    return importy;
}

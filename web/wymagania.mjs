// What the page needs of the browser, and what it tells a browser that lacks
// some of it. Written as the oldest browsers read it (var and function only):
// the page runs it before the game's own script, which such a browser may not
// even be able to read.

// The first versions that have all of it: raw deflate in DecompressionStream
// came last.
export var ZA_STARA =
    'Ta przeglądarka jest za stara, by zagrać w tę grę. Potrzebna jest przeglądarka Chrome lub Edge ' +
    'od wersji 103, Firefox od wersji 113 albo Safari od wersji 16.4 (na iPhonie i iPadzie: system iOS 16.4 ' +
    'lub nowszy).';

// Each interface the page uses, by its global name, with how to tell that it
// works as the page uses it.
export var WYMAGANIA = {
    WebAssembly: function () {
        return typeof WebAssembly.compileStreaming === 'function' && typeof WebAssembly.instantiate === 'function';
    },
    DecompressionStream: function () {
        new DecompressionStream('deflate-raw'); // throws where raw deflate is unknown
        return true;
    },
    ReadableStream: function () {
        return typeof ReadableStream.prototype.pipeThrough === 'function';
    },
    Response: function () {
        return typeof Response === 'function';
    },
    TextEncoder: function () {
        return typeof TextEncoder === 'function';
    },
    TextDecoder: function () {
        return typeof TextDecoder === 'function';
    },
    queueMicrotask: function () {
        return typeof queueMicrotask === 'function';
    },
};

// The names of the interfaces that are missing or do not work.
export function brakujace() {
    var braki = [];
    for (var nazwa in WYMAGANIA) {
        var jest;
        try {
            jest = WYMAGANIA[nazwa]();
        } catch (blad) {
            jest = false;
        }
        if (!jest) {
            braki.push(nazwa);
        }
    }
    return braki;
}

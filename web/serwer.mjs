// A static web server on 127.0.0.1 at a free port, for the browser tests and
// the release's checks: it serves a folder under a sub-path (/kwadrat11/), as
// a static host would, and notes every request. The folder can be swapped for another while it runs,
// as a host is when a new release is put on it.

import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

export const PODSCIEZKA = '/kwadrat11/';

const TYPY = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

export async function uruchomSerwer(katalog) {
    const serwer = {
        katalog,
        zadania: [],
        adres: '',
        zamknij: () => new Promise((gotowe) => http.close(gotowe)),
    };
    const http = createServer(async (zadanie, odpowiedz) => {
        const sciezka = new URL(zadanie.url, 'http://127.0.0.1').pathname;
        serwer.zadania.push(sciezka);
        // Nothing is served from outside the folder.
        let plik = normalize(decodeURIComponent(sciezka.slice(PODSCIEZKA.length)));
        if (!sciezka.startsWith(PODSCIEZKA) || plik.startsWith('..')) {
            odpowiedz.writeHead(404).end();
            return;
        }
        if (plik === '.' || plik === '') {
            plik = 'index.html';
        }
        try {
            const tresc = await readFile(join(serwer.katalog, plik));
            odpowiedz.writeHead(200, { 'Content-Type': TYPY[extname(plik)] ?? 'application/octet-stream' });
            odpowiedz.end(tresc);
        } catch {
            odpowiedz.writeHead(404).end();
        }
    });
    await new Promise((gotowe) => http.listen(0, '127.0.0.1', gotowe));
    serwer.adres = `http://127.0.0.1:${http.address().port}${PODSCIEZKA}`;
    return serwer;
}

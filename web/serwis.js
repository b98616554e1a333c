// The service worker of the installed app: it keeps the app's files in a
// cache of their own and serves them from there, so that the game starts
// without a network. The build writes the cache's name from the files'
// content, so a new release is a new worker with a new cache. The first
// worker takes over at once; a new one, once it has the new release, waits
// until the page tells it to take over (the player's word, or the next game:
// the page says so), and then deletes the old cache.

// The build writes in the files of the app and the version of their content.
const PAMIEC = `kwadrat11 ${self.registration.scope} ${'WERSJA_PAMIECI'}`;
const PLIKI = ['./', 'PLIKI_APLIKACJI'];

self.addEventListener('install', (zdarzenie) => {
    zdarzenie.waitUntil(
        caches
            .open(PAMIEC)
            .then((pamiec) => pamiec.addAll(PLIKI.map((plik) => new Request(plik, { cache: 'reload' })))),
    );
});

self.addEventListener('message', (zdarzenie) => {
    if (zdarzenie.data === 'aktywuj') {
        self.skipWaiting();
    }
});

// Only the caches of this app at this address: another copy of it elsewhere
// on the same host keeps its own.
self.addEventListener('activate', (zdarzenie) => {
    const moja = `kwadrat11 ${self.registration.scope} `;
    zdarzenie.waitUntil(
        caches
            .keys()
            .then((nazwy) =>
                Promise.all(
                    nazwy.filter((nazwa) => nazwa.startsWith(moja) && nazwa !== PAMIEC).map((nazwa) => caches.delete(nazwa)),
                ),
            )
            .then(() => self.clients.claim()),
    );
});

self.addEventListener('fetch', (zdarzenie) => {
    if (zdarzenie.request.method !== 'GET') {
        return;
    }
    zdarzenie.respondWith(
        caches
            .open(PAMIEC)
            .then((pamiec) => pamiec.match(zdarzenie.request, { ignoreSearch: true }))
            .then((odpowiedz) => odpowiedz ?? fetch(zdarzenie.request)),
    );
});

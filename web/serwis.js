// The service worker of the installed app: it keeps the app's files in a
// cache of their own and serves them from there, so that the game starts
// without a network. The build writes the cache's name from the files'
// content, so a new release is a new worker with a new cache. It takes over
// at once and deletes the old cache: the page needs nothing more once it has
// loaded, so a game under way plays on, and the next load is the new release.

// The build writes in the files of the app and the version of their content.
const PAMIEC = `kwadrat11 ${self.registration.scope} ${'WERSJA_PAMIECI'}`;
const PLIKI = ['./', 'PLIKI_APLIKACJI'];

self.addEventListener('install', (zdarzenie) => {
    zdarzenie.waitUntil(
        caches
            .open(PAMIEC)
            .then((pamiec) => pamiec.addAll(PLIKI.map((plik) => new Request(plik, { cache: 'reload' }))))
            .then(() => self.skipWaiting()),
    );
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

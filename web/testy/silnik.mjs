// The page played in a browser other than Chromium, whatever drives it: the
// one-file page from disk and the app over http (served under a sub-path),
// each game of gry.mjs in a fresh page at the narrowest width the browser
// allows. Each must leave its console session in the transcript, with no
// sideways scroll, no policy violation, no error, and no request outside the
// app's folder.
//
//   opiszSilnik(uruchom): uruchom() starts the browser and returns
//   { otworz(adres, szerokosc), zamknij() }; otworz returns the page as
//   { tekst(), wpisz(linia), zbadaj(), zamknij() }, where zbadaj() gives
//   { szerokosc, okno, naruszenia, bledy }.

import assert from 'node:assert/strict';
import process from 'node:process';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { GRY, sesja, zagraj } from './gry.mjs';
import { PODSCIEZKA, uruchomSerwer } from '../serwer.mjs';

// Runs in the page, as the first thing: notes what its policy blocks.
export function sledzNaruszenia() {
    window.naruszenia = [];
    document.addEventListener('securitypolicyviolation', (zdarzenie) => {
        window.naruszenia.push(`${zdarzenie.violatedDirective} ${zdarzenie.blockedURI}`);
    });
}

// Runs in the page after a game: its width against the window's, and what
// its policy blocked (also what a ReportingObserver kept from before).
export async function zbadajStrone() {
    const zgloszone = [];
    if (typeof ReportingObserver === 'function') {
        const obserwator = new ReportingObserver((raporty) => zgloszone.push(...raporty), {
            types: ['csp-violation'],
            buffered: true,
        });
        obserwator.observe();
        await new Promise((gotowe) => setTimeout(gotowe, 100));
        zgloszone.push(...obserwator.takeRecords());
        obserwator.disconnect();
    }
    return {
        szerokosc: document.documentElement.scrollWidth,
        okno: document.documentElement.clientWidth,
        naruszenia: [...(window.naruszenia ?? []), ...zgloszone.map((r) => `${r.body.effectiveDirective} ${r.body.blockedURL}`)],
    };
}

export function opiszSilnik(uruchom) {
    let przegladarka;
    let serwer;
    before(async () => {
        assert.ok(process.env.KWADRAT11_STRONA, 'KWADRAT11_STRONA names the one-file page');
        assert.ok(process.env.KWADRAT11_APLIKACJA, 'KWADRAT11_APLIKACJA names the app folder');
        serwer = await uruchomSerwer(process.env.KWADRAT11_APLIKACJA);
        przegladarka = await uruchom();
    });
    after(async () => {
        await przegladarka?.zamknij();
        await serwer?.zamknij();
        const poza = serwer.zadania.filter((sciezka) => !sciezka.startsWith(PODSCIEZKA));
        assert.deepEqual(poza, [], 'requests outside the folder');
    });

    const skad = {
        'from disk': () => pathToFileURL(process.env.KWADRAT11_STRONA).href,
        'over http': () => serwer.adres,
    };
    for (const [opis, adres] of Object.entries(skad)) {
        describe(opis, () => {
            for (const gra of GRY) {
                test(`${gra.nazwa}: ${gra.odpowiedzi.join(' ')}`, async () => {
                    const strona = await przegladarka.otworz(adres(), 320);
                    try {
                        assert.equal(await zagraj(gra, strona.tekst, strona.wpisz), sesja(gra));
                        const { szerokosc, okno, naruszenia, bledy } = await strona.zbadaj();
                        assert.ok(szerokosc <= okno, `${szerokosc} px wide in ${okno}`);
                        assert.deepEqual(naruszenia, [], 'policy violations');
                        assert.deepEqual(bledy, [], 'errors on the console');
                    } finally {
                        await strona.zamknij();
                    }
                });
            }
        });
    }
}

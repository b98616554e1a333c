// The page and the app in Firefox (KWADRAT11_FIREFOX, Debian's firefox-esr),
// driven by puppeteer-core over WebDriver BiDi.

import process from 'node:process';

import puppeteer from 'puppeteer-core';

import { widocznyTekst } from './gry.mjs';
import { opiszSilnik, sledzNaruszenia, zbadajStrone } from './silnik.mjs';

opiszSilnik(async () => {
    const przegladarka = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.KWADRAT11_FIREFOX,
        headless: true,
    });
    return {
        async otworz(adres, szerokosc) {
            const strona = await przegladarka.newPage();
            const bledy = [];
            strona.on('console', (wiadomosc) => {
                if (['error', 'warn'].includes(wiadomosc.type())) {
                    bledy.push(wiadomosc.text());
                }
            });
            strona.on('pageerror', (blad) => bledy.push(String(blad)));
            await strona.setViewport({ width: szerokosc, height: 640 });
            await strona.evaluateOnNewDocument(sledzNaruszenia);
            await strona.goto(adres);
            return {
                tekst: () => strona.$eval('#transkrypt', widocznyTekst),
                async wpisz(linia) {
                    await strona.type('#pole', linia);
                    await strona.keyboard.press('Enter');
                },
                zbadaj: async () => ({ ...(await strona.evaluate(zbadajStrone)), bledy }),
                zamknij: () => strona.close(),
            };
        },
        zamknij: () => przegladarka.close(),
    };
});

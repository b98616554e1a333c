// Headless Chromium for the browser test and the benchmark: Debian's own
// (playwright-core downloads none), the one that configure found
// (KWADRAT11_CHROMIUM), with nothing started in the background that would
// reach for the network.

import process from 'node:process';

import { chromium } from 'playwright-core';

function ustawienia() {
    const sciezka = process.env.KWADRAT11_CHROMIUM;
    if (!sciezka) {
        throw new Error('KWADRAT11_CHROMIUM names no Chromium (apt-get install chromium, then configure again)');
    }
    return {
        executablePath: sciezka,
        args: [
            '--no-sandbox',
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ],
    };
}

export function uruchomChromium() {
    return chromium.launch(ustawienia());
}

// With a profile of its own in KATALOG, kept across loads as a player's is
// (an incognito profile cannot install an app); options as newContext's.
export function uruchomChromiumZProfilem(katalog, opcje = {}) {
    return chromium.launchPersistentContext(katalog, { ...ustawienia(), ...opcje });
}

// Headless Chromium for the browser test and the benchmark: Debian's own
// (playwright-core downloads none), the one that configure found
// (KWADRAT11_CHROMIUM), with nothing started in the background that would
// reach for the network.

import process from 'node:process';

import { chromium } from 'playwright-core';

export function uruchomChromium() {
    const sciezka = process.env.KWADRAT11_CHROMIUM;
    if (!sciezka) {
        throw new Error('KWADRAT11_CHROMIUM names no Chromium (apt-get install chromium, then configure again)');
    }
    return chromium.launch({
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
    });
}

// The page and the app in WebKit, the engine of every browser on an iPhone:
// WebKitGTK's MiniBrowser (KWADRAT11_MINIBROWSER) driven by its
// WebKitWebDriver (KWADRAT11_WEBKITWEBDRIVER) through selenium-webdriver, in
// the display that xvfb-run gives it. WebDriver runs no script before a page
// loads: what the policy blocked is read from the page's ReportingObserver,
// and what the page writes to the console or throws is collected from the
// moment WebDriver hands the page over (WebKitGTK's setting that prints the
// console does not reach the pages automation opens), so the whole game.

import { spawn } from 'node:child_process';
import { connect, createServer } from 'node:net';
import process from 'node:process';
import { setTimeout as poczekaj } from 'node:timers/promises';

import { Builder, By, Key } from 'selenium-webdriver';

import { widocznyTekst } from './gry.mjs';
import { opiszSilnik, zbadajStrone } from './silnik.mjs';

async function wolnyPort() {
    const serwer = createServer();
    await new Promise((gotowe) => serwer.listen(0, '127.0.0.1', gotowe));
    const { port } = serwer.address();
    await new Promise((gotowe) => serwer.close(gotowe));
    return port;
}

// Runs in the page as soon as it has loaded: keeps its console errors and
// warnings, and what it throws, in window.bledyKonsoli.
function zbierajBledy() {
    window.bledyKonsoli = [];
    for (const rodzaj of ['error', 'warn']) {
        const pierwotna = console[rodzaj];
        console[rodzaj] = (...argumenty) => {
            window.bledyKonsoli.push(argumenty.map(String).join(' '));
            pierwotna.apply(console, argumenty);
        };
    }
    window.addEventListener('error', (zdarzenie) => window.bledyKonsoli.push(String(zdarzenie.message)));
    window.addEventListener('unhandledrejection', (zdarzenie) => window.bledyKonsoli.push(String(zdarzenie.reason)));
}

// Waits until the driver listens: on a loaded machine it may take seconds.
async function czekajNaPort(port, sterownik) {
    for (;;) {
        if (sterownik.exitCode !== null) {
            throw new Error(`WebKitWebDriver ended with ${sterownik.exitCode} before it listened`);
        }
        const gotowy = await new Promise((wynik) => {
            const polaczenie = connect(port, '127.0.0.1', () => {
                polaczenie.end();
                wynik(true);
            });
            polaczenie.on('error', () => wynik(false));
        });
        if (gotowy) {
            return;
        }
        await poczekaj(100);
    }
}

opiszSilnik(async () => {
    const port = await wolnyPort();
    const sterownik = spawn(process.env.KWADRAT11_WEBKITWEBDRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
        stdio: 'ignore',
    });
    await czekajNaPort(port, sterownik);
    const przegladarka = await new Builder()
        .usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: process.env.KWADRAT11_MINIBROWSER, args: ['--automation'] },
        })
        .build();
    return {
        async otworz(adres, szerokosc) {
            await przegladarka.manage().window().setRect({ width: szerokosc, height: 700 });
            await przegladarka.get(adres);
            await przegladarka.executeScript(zbierajBledy);
            const pole = () => przegladarka.findElement(By.id('pole'));
            return {
                tekst: () =>
                    przegladarka.executeScript(`return (${widocznyTekst})(document.getElementById('transkrypt'))`),
                wpisz: async (linia) => (await pole()).sendKeys(linia, Key.ENTER),
                zbadaj: async () => ({
                    ...(await przegladarka.executeAsyncScript(
                        `const gotowe = arguments[arguments.length - 1]; (${zbadajStrone})().then(gotowe);`,
                    )),
                    bledy: await przegladarka.executeScript('return window.bledyKonsoli ?? ["no error collector"]'),
                }),
                zamknij: () => przegladarka.get('about:blank'),
            };
        },
        async zamknij() {
            await przegladarka.quit();
            sterownik.kill();
        },
    };
});

// The page and the app in WebKit, the engine of every browser on an iPhone:
// WebKitGTK's MiniBrowser (KWADRAT11_MINIBROWSER) driven by its
// WebKitWebDriver (KWADRAT11_WEBKITWEBDRIVER) through selenium-webdriver, in
// the display that xvfb-run gives it. WebDriver runs no script before a page
// loads: what the policy blocked is read from the page's ReportingObserver.

import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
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

opiszSilnik(async () => {
    const port = await wolnyPort();
    const sterownik = spawn(process.env.KWADRAT11_WEBKITWEBDRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
        stdio: 'ignore',
    });
    await poczekaj(500);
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
            const pole = () => przegladarka.findElement(By.id('pole'));
            return {
                tekst: () =>
                    przegladarka.executeScript(`return (${widocznyTekst})(document.getElementById('transkrypt'))`),
                wpisz: async (linia) => (await pole()).sendKeys(linia, Key.ENTER),
                zbadaj: async () => ({
                    ...(await przegladarka.executeAsyncScript(
                        `const gotowe = arguments[arguments.length - 1]; (${zbadajStrone})().then(gotowe);`,
                    )),
                    bledy: [],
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

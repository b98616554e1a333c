// The app folder (KWADRAT11_APLIKACJA) as files: the same page as the
// one-file one, which also names its manifest and allows just what the app
// needs; a manifest that a browser can install from under any path; icons of
// the sizes it names; a worker that caches exactly the folder.

import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';
import { before, test } from 'node:test';

const KATALOG = process.env.KWADRAT11_APLIKACJA;
let indeks;
let strona;
let manifest;
before(() => {
    assert.ok(KATALOG, 'KWADRAT11_APLIKACJA names the app folder');
    assert.ok(process.env.KWADRAT11_STRONA, 'KWADRAT11_STRONA names the one-file page');
    indeks = readFileSync(join(KATALOG, 'index.html'), 'utf8');
    strona = readFileSync(process.env.KWADRAT11_STRONA, 'utf8');
    manifest = JSON.parse(readFileSync(join(KATALOG, 'manifest.webmanifest'), 'utf8'));
});

const csp = (tekst) => tekst.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1] ?? '';
const bezGlowy = (tekst) => tekst.replace(/<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '').replace(/<link rel="(manifest|apple-touch-icon)"[^>]*>\n|<meta name="theme-color"[^>]*>\n/g, '');

test('index.html is the one-file page with the manifest and the policy the app needs', () => {
    assert.equal(bezGlowy(indeks), bezGlowy(strona));
    assert.match(indeks, /<link rel="manifest" href="manifest\.webmanifest">/);
    const dodane = csp(indeks).split('; ').filter((z) => !csp(strona).split('; ').includes(z));
    assert.deepEqual(dodane, ["img-src 'self' data:", "manifest-src 'self'", "worker-src 'self'"]);
    assert.equal(csp(strona).split('; ').length + 2, csp(indeks).split('; ').length, 'img-src replaced, two added');
});

test('the manifest: Polish, standalone, the page colours, relative to wherever the folder is', () => {
    assert.equal(manifest.lang, 'pl');
    assert.equal(manifest.display, 'standalone');
    for (const pole of ['name', 'short_name', 'description']) {
        assert.ok(manifest[pole], `no ${pole}`);
    }
    assert.match(manifest.description, /[ąćęłńóśźż]/);
    assert.ok(manifest.short_name.length <= 12, 'a short name fits under an icon');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    const tlo = readFileSync(process.env.KWADRAT11_STRONA, 'utf8').match(/body \{[^}]*background: (#[0-9a-f]{6})/)?.[1];
    assert.equal(manifest.background_color, tlo);
    assert.equal(manifest.theme_color, tlo);
});

// The width and height in a PNG's header.
function wymiary(plik) {
    const bajty = readFileSync(join(KATALOG, plik));
    assert.equal(bajty.subarray(1, 4).toString(), 'PNG', `${plik} is no PNG`);
    return `${bajty.readUInt32BE(16)}x${bajty.readUInt32BE(20)}`;
}

test('its icons are in the folder, the PNGs of the sizes it names, one of them maskable', () => {
    for (const ikona of manifest.icons) {
        if (ikona.type === 'image/png') {
            assert.equal(wymiary(ikona.src), ikona.sizes);
        } else {
            assert.match(readFileSync(join(KATALOG, ikona.src), 'utf8'), /^<svg /);
        }
    }
    assert.ok(manifest.icons.some((ikona) => ikona.purpose === 'maskable'));
    assert.ok(manifest.icons.some((ikona) => ikona.type === 'image/png' && parseInt(ikona.sizes, 10) >= 192 && !ikona.purpose));
});

test('the worker caches the whole folder, under a name that follows its content', () => {
    const serwis = readFileSync(join(KATALOG, 'serwis.js'), 'utf8');
    const pliki = JSON.parse(serwis.match(/const PLIKI = (\[[^\]]*\]);/)[1].replaceAll("'", '"'));
    const wKatalogu = readdirSync(KATALOG).filter((plik) => plik !== 'serwis.js');
    assert.deepEqual([...pliki].sort(), ['./', ...wKatalogu].sort());
    assert.match(serwis, /const PAMIEC = `kwadrat11 \$\{self\.registration\.scope\} [0-9a-f]{16}`;/);
});

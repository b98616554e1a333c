// The program's own texts, as the expected transcripts (tests/transkrypty)
// hold them, and the games' input, as their NAME.in: the tests and the
// benchmark take them from there.

import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const KATALOG = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'tests', 'transkrypty');

// The whole standard output of transkrypty/NAME.out.
export const transkrypt = (nazwa) => readFileSync(join(KATALOG, `${nazwa}.out`), 'utf8');

// The whole standard input of transkrypty/NAME.in.
export const wejscieGry = (nazwa) => readFileSync(join(KATALOG, `${nazwa}.in`), 'utf8');
// Its answers: the lines before the Enter that ends the pause.
export const odpowiedziGry = (nazwa) => wejscieGry(nazwa).split('\n').filter((linia) => linia !== '');

const linie = (nazwa) => transkrypt(nazwa).split('\n');
const ostatnia = (nazwa) => linie(nazwa).findLast((linia) => linia !== '');

// The five prompts, in order, each ending in ": " where the program waits.
export const PYTANIA = linie('sukces').filter((linia) => linia.endsWith(': '));
export const BANER = linie('sukces')[0];
export const SUKCES = ostatnia('sukces');
export const PORAZKA = ostatnia('zle_sumy');

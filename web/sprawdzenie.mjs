// Runs on the page before the game's script: a browser that lacks something
// the game needs is told so in the transcript, and offered no game.

import { ZA_STARA, brakujace } from './wymagania.mjs';

if (brakujace().length > 0) {
    document.getElementById('transkrypt').textContent = ZA_STARA + '\n';
    document.getElementById('wiersz').setAttribute('hidden', '');
}

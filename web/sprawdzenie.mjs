// Runs on the page before the game's script: a browser that lacks something
// the game needs is told so in the transcript, and offered no game. A screen
// reader announces it from the same log as the game's text, once.

import { ZA_STARA, brakujace } from './wymagania.mjs';

if (brakujace().length > 0) {
    // Shown in the transcript, said from the log alone: a screen reader that
    // reads the page as it opens says it once too.
    var pokazany = document.createElement('span');
    pokazany.setAttribute('aria-hidden', 'true');
    pokazany.textContent = ZA_STARA + '\n';
    document.getElementById('transkrypt').appendChild(pokazany);
    document.getElementById('wiersz').setAttribute('hidden', '');
    var ogloszenie = document.createElement('p');
    ogloszenie.textContent = ZA_STARA;
    document.getElementById('mowa').appendChild(ogloszenie);
}

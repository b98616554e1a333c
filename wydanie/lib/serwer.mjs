#!/usr/bin/env node
// Serves FOLDER on 127.0.0.1 under a sub-path, as a static host would, for
// the release's checks: writes its address on the first line and serves until
// it is stopped.
//
//   node serwer.mjs FOLDER

import process from 'node:process';

import { uruchomSerwer } from '../../web/serwer.mjs';

const serwer = await uruchomSerwer(process.argv[2]);
process.stdout.write(`${serwer.adres}\n`);

// Writes the site's lists of its files: `files.json`, which the page checks each file against, of every file but
// itself and the worker; then the service worker, with the list of every file but itself, each with its size and
// SHA-256, the build id that they and the worker's own code make, and web/service-worker.js after them. Prints
// the build id.
//
//     node web/make-service-worker.mjs SITE

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const WORKER = 'service-worker.js';
export const LIST = 'files.json';
const CODE = path.join(path.dirname(fileURLToPath(import.meta.url)), WORKER);
// Hex digits of the build id: 64 bits, far more than the builds that a site will ever see.
const ID_DIGITS = 16;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The site's files by their paths from its folder, in one order on every machine, but for the worker.
function siteFiles(site) {
    return readdirSync(site, { recursive: true, withFileTypes: true })
        .filter((entry) => entry.isFile())
        .map((entry) => path.relative(site, path.join(entry.parentPath ?? entry.path, entry.name)))
        .map((file) => file.split(path.sep).join('/'))
        .filter((file) => file !== WORKER)
        .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

const listed = (site, files) => files.map((file) => {
    const bytes = readFileSync(path.join(site, file));
    return [file, bytes.length, sha256(bytes)];
});

export function makeServiceWorker(site) {
    writeFileSync(path.join(site, LIST), JSON.stringify(listed(site, siteFiles(site).filter((file) => file !== LIST))));
    const files = listed(site, siteFiles(site));
    const code = readFileSync(CODE, 'utf8');
    const build = sha256(JSON.stringify(files) + code).slice(0, ID_DIGITS);
    const list = `"use strict";\nconst site = ${JSON.stringify({ build, files })};\n\n`;
    writeFileSync(path.join(site, WORKER), list + code);
    return build;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    if (process.argv.length !== 3) {
        console.error('usage: node web/make-service-worker.mjs SITE');
        process.exit(2);
    }
    console.log(makeServiceWorker(process.argv[2]));
}

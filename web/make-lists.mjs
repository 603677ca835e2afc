// Makes a built site one build: each game's page learns the build's id and the size and SHA-256 of the files that
// it loads itself; `files.json` lists every other file with its size, SHA-256, the screen that it is for and the
// game that it belongs to; and the service worker gets the same list, with web/service-worker.js after it. Prints
// the build id, which stands for every byte of the site and of the worker's code.
//
//     node web/make-lists.mjs SITE

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const WORKER = 'service-worker.js';
export const LIST = 'files.json';
const CODE = path.join(path.dirname(fileURLToPath(import.meta.url)), WORKER);
// Hex digits of the build id: 64 bits, far more than the builds that a site will ever see.
const ID_DIGITS = 16;
// Where a game's page keeps what it knows of its build, as JSON: `{"build": ID, "files": [[path, size, sha256]]}`.
const STAMP = /(<script type="application\/json" id="build">)(.*?)(<\/script>)/s;
const GAMES = ['match', 'slider'];

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The site's files by their paths from its folder, in one order on every machine.
function siteFiles(site) {
    return readdirSync(site, { recursive: true, withFileTypes: true })
        .filter((entry) => entry.isFile())
        .map((entry) => path.relative(site, path.join(entry.parentPath ?? entry.path, entry.name)))
        .map((file) => file.split(path.sep).join('/'))
        .filter((file) => file !== WORKER && file !== LIST)
        .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

// What screen of the game waits for an asset, and so when the page fetches it: the splash (with the fonts, the
// catalogues and the particles that the game loads as it stands), the menu, play, the sounds of play, or what
// only a game that has gone on a while needs (the music, the scenery of later levels, the question whether the
// player likes the game, the icons). Other files are none of the game's screens.
function screenOf(file) {
    if (!/^(assets|fonts)\//.test(file) || file.endsWith('.gz')) {
        return null;
    }
    if (/^fonts\/|\.json$|\.pex$|^assets\/images\/(effects\/particles|splash)\//.test(file)) {
        return 'splash';
    }
    if (/^assets\/images\/(menu\/|dialog\/dialog-assets)|^assets\/audio\/hit-button\./.test(file)) {
        return 'menu';
    }
    if (/^assets\/audio\/(menu|track[0-9]+)\.|^assets\/images\/(game\/bg-([2-9]|\d\d)[@.]|dialog\/rating-assets|icon-)/
        .test(file)) {
        return 'later';
    }
    return file.startsWith('assets/audio/') ? 'sounds' : 'play';
}

// The game that a file is of alone, or null for a file that both games play.
function gameOf(file) {
    const patterns = {
        match: /^(quorble-match\.|match\.|icons\/match\/|assets\/images\/(icon-match\.|splash\/game-splash[@.]))/,
        slider: /^(quorble-slider\.|slider\.|icons\/slider\/|assets\/images\/(icon-slider\.|splash\/game-splash-slider[@.]))/,
    };
    return GAMES.find((game) => patterns[game].test(file)) ?? null;
}

const entryOf = (site, file) => {
    const bytes = readFileSync(path.join(site, file));
    return [file, bytes.length, sha256(bytes), screenOf(file), gameOf(file)];
};

const isGamePage = (site, file) => file.endsWith('.html') && STAMP.test(readFileSync(path.join(site, file), 'utf8'));

// A game's page with its stamp filled in: the build, and the files that the page loads itself as they are now.
function stamped(site, file, build) {
    const html = readFileSync(path.join(site, file), 'utf8');
    const [, , json] = STAMP.exec(html);
    const own = JSON.parse(json).files.map(([ownFile]) => entryOf(site, ownFile).slice(0, 3));
    const stamp = JSON.stringify({ build, files: own });
    return html.replace(STAMP, (_, open, __, close) => `${open}${stamp}${close}`);
}

export function makeLists(site) {
    const files = siteFiles(site);
    const pages = files.filter((file) => isGamePage(site, file));
    const others = files.filter((file) => !pages.includes(file)).map((file) => entryOf(site, file));
    // The pages as they would be but for the build id, which they cannot hold while it is made from them.
    const unnamed = pages.map((file) => stamped(site, file, ''));
    const build = sha256(JSON.stringify(others) + unnamed.join('') + readFileSync(CODE, 'utf8')).slice(0, ID_DIGITS);
    pages.forEach((file) => writeFileSync(path.join(site, file), stamped(site, file, build)));
    const listed = { build, files: files.map((file) => entryOf(site, file)) };
    writeFileSync(path.join(site, LIST), JSON.stringify(listed));
    const worker = { build, files: [...listed.files, entryOf(site, LIST)] };
    writeFileSync(path.join(site, WORKER), `"use strict";\nconst site = ${JSON.stringify(worker)};\n\n` +
        readFileSync(CODE, 'utf8'));
    return build;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    if (process.argv.length !== 3) {
        console.error('usage: node web/make-lists.mjs SITE');
        process.exit(2);
    }
    console.log(makeLists(process.argv[2]));
}

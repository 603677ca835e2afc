// What the tests of the saves share: the records that a page keeps, and the way to a first move.

import { GamePage, inPhoneContext, siteUrl } from './browser.mjs';

export const ARCADE = 0;
export const ZEN = 1;
// The first move that each game's tutorial teaches, and that scores.
export const FIRST_MOVE = { match: [[1, 3], [2, 3]], slider: [[1, 3], [3, 3]] };
// The settings of a player who has seen the tutorial.
export const SEEN_TUTORIAL = JSON.stringify({ firstRun: false, showedTutorial: true, autoHint: true });
export const LEAVES = ['close', 'reload', 'another address'];

// A browser that lacks these, as some private windows and embedded views do.
export function withoutStorage(kinds) {
    for (const kind of kinds) {
        Object.defineProperty(window, kind, {
            configurable: true,
            get: () => {
                throw new DOMException(`no ${kind} here`, 'SecurityError');
            },
        });
    }
}

export function savedGame(files, mode) {
    const name = Object.keys(files).find((key) => key.endsWith(`/${mode}game-data.vrd`));
    return name ? JSON.parse(files[name]) : null;
}

export const savedScore = (files, mode) => Number(JSON.stringify(savedGame(files, mode) ?? {}).match(/"score":(\d+)/)?.[1]);

// The site's index, which runs no game: a place to look at and set what the origin keeps.
export async function openIndex(context) {
    const page = await context.newPage();
    await page.goto(`${siteUrl()}index.html`);
    return page;
}

export async function storedFiles(context, game) {
    const index = await openIndex(context);
    const files = await new GamePage(index, null, game).storedFiles();
    await index.close();
    return files;
}

export async function openMenu(phone) {
    await phone.until((s) => s.scene === 'menu', 'the menu');
    await phone.tap('PLAY-BUTTON');
    await phone.until((s) => s.overlay === 'gameModes', 'the modes');
}

// From a first visit to the tutorial's first move played; gives the state after it.
export async function playFirstMove(phone, game) {
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    await phone.until((s) => s.game?.tutorialStep === 1, 'the first lesson');
    await phone.dragCells(...FIRST_MOVE[game]);
    return (await phone.until((s) => s.game.tutorialStep === 2 && s.game.ready, 'the move played')).game;
}

// Plays a move and leaves the page at once; gives the score shown and the score kept.
export async function leaveAtOnce(browser, game, leave) {
    return inPhoneContext(browser, async (context) => {
        const phone = await GamePage.open(context, game);
        const { score } = await playFirstMove(phone, game);
        if (leave === 'close') {
            await phone.page.close();
        } else if (leave === 'reload') {
            await phone.page.reload({ waitUntil: 'commit' });
        } else {
            await phone.page.goto(`${siteUrl()}index.html`, { waitUntil: 'commit' });
        }
        return { score, kept: savedScore(await storedFiles(context, game), ARCADE) };
    });
}

// Writes the databases of a fixture back into the origin exactly as they were stored: each with its version, its
// stores and indexes, and each record's key and fields, a typed array over the whole buffer that it viewed. Runs in
// a page of the site.
export async function writeDatabases(databases) {
    const done = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
    const bytes = (base64) => Uint8Array.from(atob(base64), (letter) => letter.charCodeAt(0)).buffer;
    const decode = (encoded) => {
        switch (encoded.type) {
        case 'Date':
            return new Date(encoded.time);
        case 'ArrayBuffer':
            return bytes(encoded.buffer);
        case 'Object':
            return Object.fromEntries(Object.entries(encoded.fields).map(([name, field]) => [name, decode(field)]));
        case 'number':
        case 'string':
        case 'boolean':
            return encoded.value;
        default:
            return new globalThis[encoded.type](bytes(encoded.buffer), encoded.byteOffset, encoded.length);
        }
    };
    for (const { name, version, stores } of databases) {
        const request = indexedDB.open(name, version);
        request.onupgradeneeded = () => {
            for (const { name: storeName, keyPath, autoIncrement, indexes } of stores) {
                const store = request.result.createObjectStore(storeName, { keyPath, autoIncrement });
                for (const index of indexes) {
                    store.createIndex(index.name, index.keyPath, { unique: index.unique, multiEntry: index.multiEntry });
                }
            }
        };
        const db = await done(request);
        const transaction = db.transaction(stores.map((store) => store.name), 'readwrite');
        for (const { name: storeName, keyPath, records } of stores) {
            for (const { key, value } of records) {
                transaction.objectStore(storeName).put(decode(value), keyPath === null ? key : undefined);
            }
        }
        await new Promise((resolve, reject) => {
            transaction.oncomplete = resolve;
            transaction.onabort = () => reject(transaction.error);
        });
        db.close();
    }
}

// What the tests of the offline copy share: the service worker's state as a page sees it, what its caches hold,
// and the way to a dealt game.

import assert from 'node:assert/strict';
import { PATIENCE_MS, sleep } from './browser.mjs';

export const CACHE_PREFIX = 'quorble-';
const BOARD_SIDE = 8;
const POLL_MS = 100;
// For a new worker to be found once the server has it.
const UPDATE_PATIENCE_MS = 5000;

// Polls until the answer holds, also through the page's own reloads, and gives the answer.
export async function poll(ask, holds, what, patience = PATIENCE_MS) {
    const deadline = Date.now() + patience;
    let answer;
    for (;;) {
        try {
            answer = await ask();
            if (holds(answer)) {
                return answer;
            }
        } catch (error) {
            // The page was navigating; ask again.
            answer = error.message;
        }
        if (Date.now() > deadline) {
            throw new Error(`gave up waiting for ${what}: ${JSON.stringify(answer)}`);
        }
        await sleep(POLL_MS);
    }
}

// The service worker's state as the page sees it.
export const workerState = (phone) => phone.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
        active: registration?.active?.state ?? null,
        controlled: Boolean(navigator.serviceWorker.controller),
        caches: (await caches.keys()).filter((name) => name.startsWith('quorble-')),
    };
});

export const awaitActiveWorker = (phone) =>
    poll(() => workerState(phone), (s) => s.active === 'activated', 'an active worker');

// The paths that the site's cache holds, from the site's folder.
export const cachedPaths = (phone, cacheName) => phone.page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const scope = new URL('./', location.href).href;
    return (await cache.keys()).map((request) => request.url.slice(scope.length));
}, cacheName);

// Waits until the cache holds all the files, and gives all that it holds, sorted.
export async function awaitKept(phone, cacheName, files) {
    const held = await poll(() => cachedPaths(phone, cacheName), (paths) => files.every((file) => paths.includes(file)),
        `${files.length} files in the cache`);
    return held.sort();
}

// Asks the server for the worker again, and waits for the new one to be installed or given up: 'installed' or
// 'redundant'; null when the server has the same worker.
export const checkForUpdate = (phone) => phone.page.evaluate(async (patienceMs) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => {
        registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true });
    });
    await registration.update();
    const worker = await Promise.race([found, new Promise((resolve) => setTimeout(() => resolve(null), patienceMs))]);
    const settled = () => worker.state === 'installed' || worker.state === 'redundant';
    if (worker && !settled()) {
        await new Promise((resolve) => {
            worker.addEventListener('statechange', () => settled() && resolve());
        });
    }
    return worker?.state ?? null;
}, UPDATE_PATIENCE_MS);

export async function openMenu(phone) {
    await phone.until((s) => s.scene === 'menu', 'the menu');
    await phone.tap('PLAY-BUTTON');
    await phone.until((s) => s.overlay === 'gameModes', 'the modes');
}

// From the menu to a dealt arcade game; gives its state.
// The game of Arcade that is saved, or a new one.
export async function dealArcade(phone) {
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    const state = await phone.until((s) => s.overlay === 'newGameConfirmation' || s.game?.ready, 'a game or its question');
    if (state.overlay === 'newGameConfirmation') {
        await phone.tap('CONTINUE');
    }
    return phone.until((s) => s.game?.ready && !s.overlay && s.game.board.length === BOARD_SIDE, 'a dealt board');
}

export function assertDealt(board) {
    assert.equal(board.length, BOARD_SIDE);
    for (const row of board) {
        assert.equal(row.length, BOARD_SIDE);
    }
    assert.ok(board.flat().filter((cell) => cell > 0).length >= BOARD_SIDE * BOARD_SIDE / 2, 'pieces on the board');
}

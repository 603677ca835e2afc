// Plays the site in headless Chromium as a phone would: its screen, its fingers, its back key and its
// lifecycle. Shared by the browser test and the benchmark.

import { chromium } from 'playwright-core';
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Landscape, in CSS pixels.
export const PHONE = { width: 844, height: 390, scale: 3 };
export const TABLET = { width: 1180, height: 820, scale: 2 };
// A phone of 800x480 pixels, which the game draws with its plainest pictures.
export const SMALL_PHONE = { width: 800, height: 480, scale: 1 };
// The smallest phone screen that is common, where the game's controls are at their smallest.
export const LITTLE_PHONE = { width: 640, height: 360, scale: 2 };

const BROWSER_NAMES = ['chromium', 'chromium-browser'];
// The machine may have no network: nothing is to be fetched in the background. WebGL is drawn by the processor.
const BROWSER_FLAGS = [
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
];
const POLL_MS = 50;
export const PATIENCE_MS = 30_000;

// $CHROMIUM, or the first Chromium on the PATH.
export function browserPath() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const folder of (process.env.PATH ?? '').split(path.delimiter).filter(Boolean)) {
        for (const name of BROWSER_NAMES) {
            const candidate = path.join(folder, name);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // Not here.
            }
        }
    }
    throw new Error('no Chromium: install it, or name it in $CHROMIUM');
}

// Headless, unless `drawn`: a browser in a window of the display, which reads a page that goes as hidden, where a
// headless one still reads it as visible.
export function launchBrowser(extraFlags = [], { drawn = false } = {}) {
    return chromium.launch({ executablePath: browserPath(), headless: !drawn, args: [...BROWSER_FLAGS, ...extraFlags] });
}

// A browser with a profile in the folder, as a person's is: Chromium judges whether a site can be installed only
// outside its private windows. The options are those of a context, as a phone's.
export function launchProfile(folder, options = {}) {
    return chromium.launchPersistentContext(folder,
        { executablePath: browserPath(), headless: true, args: BROWSER_FLAGS, ...options });
}

// The site's address, with a slash at its end.
export function siteUrl() {
    const url = process.env.QUORBLE_SITE ?? 'http://127.0.0.1:8642/';
    return url.endsWith('/') ? url : `${url}/`;
}

// Headless Chromium lets a page play sound at once, whatever its flags say, and counts a page that it was told
// to open as touched. A phone's browser holds sound until a touch ends on the page or a key goes down, so the
// page is made to see that.
function holdSoundUntilTouched() {
    const Original = window.AudioContext;
    if (!Original) {
        return;
    }
    let touched = false;
    for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
        window.addEventListener(type, (event) => {
            touched ||= event.isTrusted;
        }, { capture: true });
    }
    const isTouched = () => touched;
    window.AudioContext = class extends Original {
        constructor(...options) {
            super(...options);
            if (!isTouched()) {
                super.suspend();
            }
        }

        resume() {
            return isTouched() ? super.resume() : Promise.resolve();
        }
    };
    window.webkitAudioContext = window.AudioContext;
}

// What makes a context a phone's, of the browser's version.
export function phoneOptions(version, screen = PHONE) {
    return {
        viewport: { width: screen.width, height: screen.height },
        deviceScaleFactor: screen.scale,
        hasTouch: true,
        isMobile: true,
        userAgent: `Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ` +
            `Chrome/${version}.0.0.0 Mobile Safari/537.36`,
    };
}

export async function phoneContext(browser, screen = PHONE) {
    const context = await browser.newContext(phoneOptions(browser.version().split('.')[0], screen));
    await context.addInitScript(holdSoundUntilTouched);
    return context;
}

// As the window of the installed app, which shows the page full screen, as the manifest asks. Headless Chromium
// opens no such window, so the page is told its display mode.
export async function appContext(browser, screen = PHONE) {
    const context = await phoneContext(browser, screen);
    await context.addInitScript(() => {
        const original = window.matchMedia.bind(window);
        window.matchMedia = (query) => {
            const mode = /\(\s*display-mode\s*:\s*([a-z-]+)\s*\)/.exec(query)?.[1];
            return original(mode === undefined ? query : mode === 'fullscreen' ? 'all' : 'not all');
        };
    });
    return context;
}

// Plays in a phone's context of its own, which goes when the play is over; gives what the play gives.
export async function inPhoneContext(browser, play, screen = PHONE) {
    const context = await phoneContext(browser, screen);
    try {
        return await play(context);
    } finally {
        await context.close();
    }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// From the plainest pictures to the sharpest.
export const RESOLUTIONS = ['', '@2x', '@4x'];
const PICTURE = /^(.*)(\.webp)$/;
const ICON_FILES = ['192.png', '512.png', 'maskable-512.png'];

// The resolution of the pictures that the game in the page shows: "", "@2x" or "@4x".
export const imageSuffix = (page) => page.evaluate(() => Module.UTF8ToString(Module._quorble_image_suffix()));

// The assets that a screen of that resolution plays, from the site's list of them: of each picture the sharpest
// variant up to that resolution, and the other files without a suffix as they are.
export function chosenAssets(assets, suffix) {
    const listed = new Set(assets);
    const sharpestFirst = RESOLUTIONS.slice(0, RESOLUTIONS.indexOf(suffix) + 1).reverse();
    return assets.filter((file) => !/@[24]x\.[a-z]+$/.test(file)).map((file) => {
        const [, stem, extension] = file.match(PICTURE) ?? [];
        return stem === undefined ? file : sharpestFirst.map((s) => stem + s + extension).find((v) => listed.has(v));
    });
}

// The paths of the site's files, from its list of them.
export async function siteFiles(site = siteUrl()) {
    return (await (await fetch(`${site}files.json`, { cache: 'no-cache' })).json()).files.map(([file]) => file);
}

// The site's pictures, sounds and fonts as the game reads them, which the site may also hold packed.
export async function siteAssets(site = siteUrl()) {
    return (await siteFiles(site)).filter((file) => /^(assets|fonts)\//.test(file) && !file.endsWith('.gz'));
}

// What a page of the game keeps for play with no network, from the site's own lists: what both games share that
// the site has, the game's program, page and icons, and the assets for its resolution but the other game's splash
// and icon.
export async function filesPlayed(site, game, suffix) {
    const shell = ['index.html', 'page.js', 'page.css', 'saves.js', 'loader.js', 'files.json', `${game}.html`,
        `${game}.webmanifest`, `quorble-${game}.js.gz`, `quorble-${game}.wasm.gz`,
        ...ICON_FILES.map((file) => `icons/${game}/${file}`)];
    const served = await Promise.all(shell.map(async (file) => (await fetch(site + file, { method: 'HEAD' })).ok));
    const listed = new Set(await siteFiles(site));
    const packed = (file) => (listed.has(`${file}.gz`) ? `${file}.gz` : file);
    const other = game === 'match' ? ['slider', 'game-splash-slider'] : ['match', 'game-splash'];
    const isOtherGames = (file) => file.startsWith(`assets/images/icon-${other[0]}.`) ||
        new RegExp(`^assets/images/splash/${other[1]}(@[24]x)?\\.`).test(file);
    return [...shell.filter((_, i) => served[i]),
        ...chosenAssets(await siteAssets(site), suffix).filter((file) => !isOtherGames(file)).map(packed)];
}

function brief(state) {
    if (!state) {
        return 'the page has no game yet';
    }
    const { scene, overlay, game } = state;
    return JSON.stringify({ scene, overlay, tutorialStep: game?.tutorialStep, score: game?.score, ready: game?.ready });
}

// One game's page, through its hooks and a finger.
export class GamePage {
    constructor(page, cdp, game) {
        this.page = page;
        this.cdp = cdp;
        this.game = game;
        this.errors = [];
        // A finger that does not wait touches the page as soon as it is told to, and the page may drop the touch.
        this.waitsForInput = true;
        page.on('pageerror', (error) => this.errors.push(error.message));
    }

    static async open(context, game, site = siteUrl()) {
        const page = await context.newPage();
        const gamePage = new GamePage(page, await context.newCDPSession(page), game);
        await page.goto(`${site}${game}.html`);
        return gamePage;
    }

    // The driver's state, or null while the game has not started.
    async state() {
        const json = await this.page.evaluate(() => window.quorble?.state?.() ?? null);
        return json === null ? null : JSON.parse(json);
    }

    // Polls the state until the condition holds, and gives that state.
    async until(holds, what, patience = PATIENCE_MS) {
        const deadline = Date.now() + patience;
        let state = null;
        for (;;) {
            state = await this.state();
            if (state && holds(state)) {
                return state;
            }
            if (Date.now() > deadline) {
                throw new Error(`gave up waiting for ${what}: ${brief(state)}`);
            }
            await sleep(POLL_MS);
        }
    }

    // Each null while the page has no game yet.
    async find(frame) {
        return this.page.evaluate((name) => window.quorble?.find?.(name) ?? null, frame);
    }

    async cell(row, col) {
        return this.page.evaluate(([r, c]) => window.quorble?.cell?.(r, c) ?? null, [row, col]);
    }

    async audioState() {
        return this.page.evaluate(() => window.quorble.audioState());
    }

    // Until the game takes touches: it drops those that come before.
    async awaitInput() {
        if (!this.waitsForInput) {
            return;
        }
        await this.page.waitForFunction(() => window.quorble?.takesInput?.(), null,
            { timeout: PATIENCE_MS, polling: POLL_MS });
    }

    async tapAt([x, y]) {
        await this.awaitInput();
        await this.page.touchscreen.tap(x, y);
    }

    // Taps the middle of an image once it shows.
    async tap(frame, patience = PATIENCE_MS) {
        const deadline = Date.now() + patience;
        let point;
        while (!(point = await this.find(frame))) {
            if (Date.now() > deadline) {
                throw new Error(`${frame} never showed: ${brief(await this.state())}`);
            }
            await sleep(POLL_MS);
        }
        await this.tapAt(point);
    }

    // At once, since a drawing by the processor may take a frame longer than a phone's double tap lasts.
    async doubleTap([x, y]) {
        await this.awaitInput();
        await this.page.touchscreen.tap(x, y);
        await this.page.touchscreen.tap(x, y);
    }

    async touch(type, [x, y]) {
        if (type === 'touchStart') {
            await this.awaitInput();
        }
        const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
        await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    }

    // A finger put down on one point and lifted on another, moving about a frame apart.
    async drag(from, to, steps = 10) {
        await this.touch('touchStart', from);
        for (let step = 1; step <= steps; ++step) {
            await sleep(16);
            const t = step / steps;
            await this.touch('touchMove', [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
        }
        await sleep(16);
        await this.touch('touchEnd', to);
    }

    async dragCells([fromRow, fromCol], [toRow, toCol]) {
        await this.drag(await this.cell(fromRow, fromCol), await this.cell(toRow, toCol));
    }

    // The browser's own back, as the back button of an Android phone gives it.
    async back() {
        await this.page.goBack({ waitUntil: 'commit' });
    }

    // Headless Chromium keeps every page visible, so the page is told otherwise as a hidden tab is.
    async setHidden(hidden) {
        await this.page.evaluate((isHidden) => {
            for (const [name, value] of [['hidden', isHidden], ['visibilityState', isHidden ? 'hidden' : 'visible']]) {
                Object.defineProperty(document, name, { configurable: true, get: () => value });
            }
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
    }

    // The files that the page keeps of this game, as text by their keys in localStorage ("quorble-GAME/PATH"):
    // of a file kept both there and in IndexedDB, the newer record, as the page reads them.
    async storedFiles() {
        return this.page.evaluate(async (game) => {
            const newest = {};
            const offer = (relative, text, time) => {
                const key = `quorble-${game}/${relative}`;
                if (!(key in newest) || time > newest[key].time) {
                    newest[key] = { text, time };
                }
            };
            const local = `quorble-${game}/`;
            try {
                for (const key of Object.keys(localStorage).filter((name) => name.startsWith(local))) {
                    const relative = key.slice(local.length);
                    offer(relative, localStorage.getItem(key),
                        Number(localStorage.getItem(`quorble-${game}:written/${relative}`)) || 0);
                }
            } catch {
                // None here.
            }
            const done = (request) => new Promise((resolve, reject) => {
                request.onsuccess = () => resolve(request.result);
                request.onerror = () => reject(request.error);
            });
            let request = null;
            try {
                request = window.indexedDB?.open('quorble-saves', 1);
                // Not made here where the page has not made it.
                request.onupgradeneeded = () => request.transaction.abort();
            } catch {
                // None here.
            }
            const db = request && await done(request).catch(() => null);
            if (db) {
                if (db.objectStoreNames.contains('files')) {
                    const store = db.transaction('files').objectStore('files');
                    const range = IDBKeyRange.bound(`${game}/`, `${game}/\uffff`);
                    const [keys, values] = await Promise.all([done(store.getAllKeys(range)), done(store.getAll(range))]);
                    keys.forEach((key, i) => {
                        const value = values[i];
                        const relative = key.slice(game.length + 1);
                        offer(relative, typeof value === 'string' ? value : value.text, Number(value.time) || 0);
                    });
                }
                db.close();
            }
            return Object.fromEntries(Object.entries(newest).map(([key, { text }]) => [key, text]));
        }, this.game);
    }

    // The canvas and the page, in CSS pixels and the canvas's own.
    async layout() {
        return this.page.evaluate(() => {
            const canvas = document.querySelector('canvas');
            const box = canvas.getBoundingClientRect();
            const root = document.scrollingElement ?? document.documentElement;
            return {
                box: [box.left, box.top, box.width, box.height],
                pixels: [canvas.width, canvas.height],
                window: [innerWidth, innerHeight],
                scroll: [root.scrollWidth, root.scrollHeight],
                ratio: devicePixelRatio,
                zoom: visualViewport?.scale ?? 1,
            };
        });
    }

    async shot(file) {
        await this.page.screenshot({ path: file });
    }
}

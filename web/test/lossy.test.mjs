// A first visit over a phone's link that loses what it carries: a file of the page cut short, a small file that
// stalls, the offline copy's download cut by a network that drops, a network gone dark half way through the
// program, and a page that loads hidden. Every byte, the service worker's too, crosses the link on its way from a
// stock static server of a copy of the built site (build/web/site). Each ends in a game that plays, with no
// reload by the player, and with words or a moving bar whenever nothing else moves.
//
//     node --test lossy.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { filesPlayed, GamePage, imageSuffix, launchBrowser, phoneContext, ROOT, sleep } from './browser.mjs';
import { phoneLink, stockServer } from './network.mjs';
import { awaitActiveWorker, CACHE_PREFIX, cachedPaths, dealArcade, openMenu, poll } from './offline.mjs';

const GAMES = ['match', 'slider'];
const SITE = path.join(ROOT, 'build/web/site');
// A phone on a good day: fast enough to keep the run short, with the latency of a radio.
const FAST = { bytesPerSecond: 4e6, latencyMs: 40, jitterMs: 20 };
// A phone's network on a bad day, for a file to be caught half way.
const SLOW = { bytesPerSecond: 200e3, latencyMs: 100, jitterMs: 20 };
const WATCH_MS = 250;
// The longest a page may show no words, no moving bar and no change of its game.
const SILENCE_MS = 8000;
const STALL_MS = 15_000;
// How long before the stall would be over the menu is to show: the splash itself stands for a few seconds.
const STALL_MARGIN_MS = 5000;
// The dark that a network dropped mid-file lasts, and how soon the page must speak of it and stop, as seen
// every little while.
const DARK_MS = 10_000;
const SAYS_WAITING_MS = 5000;
const STOPS_WAITING_MS = 1000;
const WAITING = 'Waiting for the network\u2026';
// A download of the page's own script that stalls for longer than a second visit may wait.
const SECOND_VISIT_STALL_MS = 45_000;
// A dropped network while the offline copy comes, and how soon after it comes back the copy is whole.
const DROP_MS = 5000;
const RECOVERY_MS = 60_000;
// Loads of a page that starts hidden: the fault that they look for came a few times in a hundred.
const HIDDEN_LOADS = 10;
// How soon the loading screen goes once the menu shows.
const LOADING_GOES_MS = 2000;

// --- The site, as built, in a folder of this run ---

let folder;
let build;
let browser;
before(async () => {
    folder = mkdtempSync(path.join(os.tmpdir(), 'quorble-lossy-'));
    const copy = path.join(folder, 'site');
    cpSync(SITE, copy, { recursive: true });
    ({ build } = JSON.parse(readFileSync(path.join(copy, 'files.json'), 'utf8')));
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    if (folder) {
        rmSync(folder, { recursive: true, force: true });
    }
});

// A stock server of the site, and a phone's link in front of it, for one play; both go when it is over.
async function overLink(options, play) {
    const server = await stockServer(path.join(folder, 'site'));
    const link = await phoneLink(server.url, options);
    const context = await phoneContext(browser);
    try {
        return await play({ server, link, context });
    } finally {
        await context.close();
        await link.stop();
        await server.stop();
    }
}

// A page of the game over the link, opened without waiting for it to load. What the page says on its console is
// kept, to tell what went wrong.
async function open(context, link, game) {
    const page = await context.newPage();
    const phone = new GamePage(page, await context.newCDPSession(page), game);
    phone.console = [];
    page.on('console', (message) => phone.console.push(`${message.type()}: ${message.text()}`));
    await page.goto(`${link.url}${game}.html`, { waitUntil: 'commit' });
    return phone;
}

// The first deal of a first game, which the tutorial's first lesson plays on; the menu also through the page's
// own starts again.
async function dealFirstGame(phone) {
    await poll(() => phone.state(), (state) => state?.scene === 'menu', 'the menu');
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    await phone.until((s) => s.game?.tutorialStep === 1 && s.game.ready, 'the first lesson');
}

// What the page shows now: the words of its pill and of its failure (null when hidden), whether the loading screen
// stands, its bar and the share that it shows, and the game's state; null while the page starts again.
const look = (phone) => phone.page.evaluate(() => {
    const shows = (id) => {
        const element = document.getElementById(id);
        return element && !element.hidden ? element.textContent.trim() : null;
    };
    const bar = document.getElementById('loading-bar')?.style.transform ?? '';
    return {
        message: shows('message'),
        failure: shows('failure'),
        loading: shows('loading') !== null,
        bar,
        share: Number(/scaleX\(([\d.e-]+)\)/.exec(bar)?.[1] ?? 0),
        state: window.quorble?.state?.() ?? null,
    };
}).catch(() => null);

// Looks at the page every little while until stopped; gives what it saw, each with its time.
function watch(phone) {
    const seen = [];
    let isOver = false;
    const watching = (async () => {
        while (!isOver) {
            const sight = await look(phone);
            if (sight) {
                seen.push({ time: Date.now(), ...sight });
            }
            await sleep(WATCH_MS);
        }
    })();
    return async () => {
        isOver = true;
        await watching;
        return seen;
    };
}

// The longest time from `from` over which the page showed no words, its bar did not move and its game did not
// change. A time when it was not seen counts as silent.
function longestSilence(seen, from) {
    let longest = 0;
    let since = from;
    let before = null;
    for (const sight of seen) {
        const moved = !before || sight.bar !== before.bar || sight.state !== before.state;
        if (sight.message !== null || sight.failure !== null || moved) {
            longest = Math.max(longest, sight.time - since);
            since = sight.time;
        }
        before = sight;
    }
    return Math.max(longest, (seen.at(-1)?.time ?? from) - since);
}

// The page's last words on its console and the link's last answers, to tell why a case failed.
const story = (phone, link) => `\n${phone.console.slice(-20).join('\n')}\n${JSON.stringify(link.log.slice(-10))}`;

// What the promise gives; its failure also tells what the page showed then, and why.
async function explained(phone, link, promise) {
    try {
        return await promise;
    } catch (error) {
        error.message += `: ${JSON.stringify(await look(phone))}${story(phone, link)}`;
        throw error;
    }
}

// Until the promise settles, or the time is up: gives whether it settled.
const within = (promise, ms) => Promise.race([promise.then(() => true), sleep(ms).then(() => false)]);

// --- The cases ---

// A file of the page comes cut short, once, half way through its body.
async function cutOnce(game, file) {
    await overLink(FAST, async ({ link, context }) => {
        const cut = link.cut(`/${file}`, { after: 0.5 });
        const phone = await open(context, link, game);
        await explained(phone, link, dealFirstGame(phone));
        assert.equal(cut.fired, 1, 'the cut came');
        assert.equal(await phone.page.locator('#failure').isVisible(), false);
        assert.deepEqual(phone.errors, []);
    });
}

// A particle file, which the splash waits for, stalls after its head for longer than the page should wait.
async function smallFileStalls(t, game) {
    await overLink(FAST, async ({ link, context }) => {
        const stall = link.stall(/\/effects\/particles\/bomb\.pex(\.gz)?$/, { ms: STALL_MS });
        let stalledAt = null;
        stall.firedOnce.then(() => {
            stalledAt = Date.now();
        });
        const openedAt = Date.now();
        const phone = await open(context, link, game);
        const stopWatching = watch(phone);
        await explained(phone, link, phone.until((s) => s.scene === 'menu', 'the menu', 2 * STALL_MS));
        const menuAt = Date.now();
        const silence = longestSilence(await stopWatching(), openedAt);
        assert.ok(stalledAt, 'the file stalled');
        t.diagnostic(`silent for ${silence} ms at most; the menu ${menuAt - stalledAt} ms into the stall`);
        assert.ok(silence <= SILENCE_MS, `silent for ${silence} ms${story(phone, link)}`);
        assert.ok(stalledAt + STALL_MS - menuAt >= STALL_MARGIN_MS, `the menu ${menuAt - stalledAt} ms into the stall`);
        assert.deepEqual(phone.errors, []);
    });
}

// Once a first game has started, the worker fetches what the page did not hand it, the site's index first: the
// network drops then, all its connections cut, and comes back a while later.
async function offlineCopyCut(t, game) {
    await overLink(FAST, async ({ server, link, context }) => {
        const cut = link.cut('/index.html', { after: 0.5 });
        let backAt = null;
        const dropped = cut.firedOnce.then(async () => {
            link.dark(true);
            link.cutAll();
            await sleep(DROP_MS);
            link.dark(false);
            backAt = Date.now();
        });
        const phone = await open(context, link, game);
        await dealArcade(phone);
        assert.ok(await within(dropped, RECOVERY_MS), `the copy's download was cut${story(phone, link)}`);
        await awaitActiveWorker(phone);
        const files = await filesPlayed(server.url, game, await imageSuffix(phone.page));
        const isWholeCopy = (paths) => files.every((file) => paths.includes(file));
        await explained(phone, link, poll(() => cachedPaths(phone, CACHE_PREFIX + build), isWholeCopy,
            `${files.length} files kept`, RECOVERY_MS - (Date.now() - backAt)));
        t.diagnostic(`${files.length} files kept ${Date.now() - backAt} ms after the network came back`);
        await context.setOffline(true);
        await phone.page.reload();
        await dealArcade(phone);
        assert.deepEqual(phone.errors, []);
    });
}

// A second visit whose offline copy lacks a file of the page, which the browser's cache no longer holds either:
// the worker fetches it again as the page starts, and that download stalls. The page gets its file on its own.
async function copyStallsOnSecondVisit(t, game) {
    await overLink(FAST, async ({ server, link, context }) => {
        const phone = await open(context, link, game);
        await dealArcade(phone);
        await awaitActiveWorker(phone);
        const files = await filesPlayed(server.url, game, await imageSuffix(phone.page));
        await poll(() => cachedPaths(phone, CACHE_PREFIX + build), (paths) => files.every((f) => paths.includes(f)),
            `${files.length} files kept`, RECOVERY_MS);
        await phone.page.evaluate((name) => caches.open(name).then((cache) => cache.delete('page.js')),
            CACHE_PREFIX + build);
        await phone.cdp.send('Network.clearBrowserCache');
        const stall = link.stall('/page.js', { ms: SECOND_VISIT_STALL_MS });
        const reloadedAt = Date.now();
        await phone.page.reload({ waitUntil: 'commit' });
        await explained(phone, link, poll(() => phone.state(), (state) => state?.scene === 'menu', 'the menu',
            SECOND_VISIT_STALL_MS));
        t.diagnostic(`the menu ${Date.now() - reloadedAt} ms after the reload`);
        assert.equal(stall.fired, 1, 'a download of page.js stalled');
        assert.ok(Date.now() - reloadedAt < SECOND_VISIT_STALL_MS / 2, 'the menu long before the stall is over');
        await poll(() => cachedPaths(phone, CACHE_PREFIX + build), (paths) => paths.includes('page.js'),
            'page.js kept again', RECOVERY_MS);
        assert.deepEqual(phone.errors, []);
    });
}

// The network goes dark while the program's code is half in, and comes back.
async function darkMidFile(t, game) {
    await overLink(SLOW, async ({ server, link, context }) => {
        const code = `/quorble-${game}.wasm.gz`;
        const phone = await open(context, link, game);
        const stopWatching = watch(phone);
        await poll(async () => link.log.some((r) => r.path === code && r.sentBytes >= r.bodyBytes / 2), Boolean,
            'half of the code');
        link.dark(true);
        const darkAt = Date.now();
        await sleep(DARK_MS);
        link.dark(false);
        const lightAt = Date.now();
        const resumed = await explained(phone, link, poll(async () => server.requests.find((r) => r.path === code &&
            r.range), (r) => r?.status === 206, 'the rest of the code, as a range'));
        await poll(async () => link.log.some((r) => r.path === code && r.status === 206 && r.end), Boolean, 'the code');
        link.set(FAST);
        await explained(phone, link, phone.until((s) => s.scene === 'menu', 'the menu'));
        const seen = await stopWatching();

        const shares = seen.map(({ share }) => share);
        const back = shares.findIndex((share, i) => i > 0 && share < shares[i - 1]);
        assert.equal(back, -1, `the bar went back: ${shares.slice(Math.max(0, back - 2), back + 2)}`);
        const saysAt = seen.find((s) => s.time >= darkAt && s.message === WAITING)?.time;
        const stopsAt = seen.find((s) => s.time >= lightAt && s.message !== WAITING)?.time;
        t.diagnostic(`the words ${saysAt - darkAt} ms into the dark, gone ${stopsAt - lightAt} ms after it`);
        assert.ok(saysAt - darkAt <= SAYS_WAITING_MS + WATCH_MS, `it says that it waits ${saysAt - darkAt} ms in`);
        assert.ok(stopsAt - lightAt <= STOPS_WAITING_MS + WATCH_MS, `it says so until ${stopsAt - lightAt} ms after`);
        const { bodyBytes } = link.log.find((r) => r.path === code);
        const from = Number(/^bytes=(\d+)-$/.exec(resumed.range)?.[1]);
        assert.ok(from >= bodyBytes / 2 && resumed.bytes === bodyBytes - from,
            `the rest from where it was: ${resumed.range}, ${resumed.bytes} of ${bodyBytes} bytes`);
        assert.deepEqual(phone.errors, []);
    });
}

// The page reads as hidden from its start, as a tab opened in the background does.
function startHidden() {
    for (const [name, value] of [['hidden', true], ['visibilityState', 'hidden']]) {
        Object.defineProperty(document, name, { configurable: true, get: () => value });
    }
}

const menuFilesAreIn = (phone) => phone.page.evaluate(() => {
    const forMenu = window.quorbleLoader?.forMenu;
    return Boolean(forMenu && forMenu.paths.length > 0 && forMenu.isIn());
});

// Loads the page hidden and shows it once the menu's files are in, again and again: each time the menu shows,
// with no loading screen over it.
async function loadHidden(context, link, game, loads, which) {
    await context.addInitScript(startHidden);
    const phone = await open(context, link, game);
    for (let load = 1; load <= loads; ++load) {
        const where = `${which}, load ${load}`;
        if (load > 1) {
            await phone.page.reload({ waitUntil: 'commit' });
        }
        await poll(() => menuFilesAreIn(phone), Boolean, `the menu's files, ${where}`);
        await phone.setHidden(false);
        await phone.until((s) => s.scene === 'menu', `the menu, ${where}`);
        await phone.page.locator('#loading').waitFor({ state: 'hidden', timeout: LOADING_GOES_MS }).catch(async () => {
            throw new Error(`the loading screen over the menu, ${where}: ${JSON.stringify(await look(phone))}`);
        });
    }
    assert.deepEqual(phone.errors, []);
}

// Two pages side by side, each loaded hidden again and again.
async function loadsHidden(game) {
    await overLink(FAST, async ({ link, context }) => {
        const other = await phoneContext(browser);
        try {
            await Promise.all([context, other].map((each, i) =>
                loadHidden(each, link, game, HIDDEN_LOADS / 2, `page ${i + 1}`)));
        } finally {
            await other.close();
        }
    });
}

// The two games side by side, each through its cases in turn: a page drawn at a phone's size by the processor
// takes much of it.
describe('a first visit over a lossy link', { concurrency: true }, () => {
    for (const game of GAMES) {
        describe(game, { concurrency: 1 }, () => {
            // Two at a time: nothing here hangs on how soon the page does what it does.
            describe('a file of the page cut short', { concurrency: 2 }, () => {
                for (const file of [`${game}.html`, 'page.js', 'page.css', 'saves.js']) {
                    it(`plays after ${file} came cut short, once`, () => cutOnce(game, file));
                }
            });
            it('says or shows something all along while a small file of the splash stalls, and does not wait it out',
                (t) => smallFileStalls(t, game));
            it('makes its offline copy whole once a network that dropped as it came is back, and plays offline',
                (t) => offlineCopyCut(t, game));
            it('starts a second visit whose offline copy lacks a file while the worker\'s download of it stalls',
                (t) => copyStallsOnSecondVisit(t, game));
            it('goes on from where the program was when a network that went dark half way is back, saying meanwhile ' +
                'that it waits', (t) => darkMidFile(t, game));
            it(`shows its menu when a page that loaded hidden comes to the front, over ${HIDDEN_LOADS} loads`,
                () => loadsHidden(game));
        });
    }
});

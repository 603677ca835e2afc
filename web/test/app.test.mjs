// Both games as apps on a phone: a manifest that installs each one full screen with its own icons; a back key
// at the menu that never leaves the app for another page of the site; a service worker that keeps the files
// that this device plays, so that a game once opened starts and plays with no network; and a new build of those
// files that replaces the old one whole and leaves the saved game where it was.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test app.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import {
    appendFileSync, copyFileSync, cpSync, mkdtempSync, readFileSync, renameSync, rmSync, symlinkSync, utimesSync,
    writeFileSync,
} from 'node:fs';
import { createInterface } from 'node:readline';
import os from 'node:os';
import path from 'node:path';
import {
    appContext, chosenAssets, filesPlayed, GamePage, imageSuffix, launchBrowser, launchProfile, PATIENCE_MS, PHONE,
    phoneContext, RESOLUTIONS, ROOT, siteAssets, siteUrl, sleep, SMALL_PHONE,
} from './browser.mjs';
import { LIST, makeLists, WORKER } from '../make-lists.mjs';

const GAMES = { match: 'Quorble Match', slider: 'Quorble Slider' };
const ICONS = [
    { file: '192.png', size: 192, purpose: 'any' },
    { file: '512.png', size: 512, purpose: 'any' },
    { file: 'maskable-512.png', size: 512, purpose: 'maskable' },
];
const CACHE_PREFIX = 'quorble-';
const ARCADE_SAVE = '/0game-data.vrd';
const BOARD_SIDE = 8;
const POLL_MS = 100;
// For a dialog to close.
const CLOSING_MS = 700;
// For a new worker to be found once the server has it.
const UPDATE_PATIENCE_MS = 5000;
// How much later than the old build the server is given the others.
const MIXED_LATER_S = 30;
const NEW_LATER_S = 60;
// Starts of the game after an update, and the time between them.
const MAX_STARTS = 5;
const RESTART_MS = 500;
const PNG_SIGNATURE = '89504e470d0a1a0a';
// Beside the files, the worker keeps its build's list of them, and the list of what its pages asked it to keep.
const WORKER_LISTS = [`${WORKER}?files`, `${WORKER}?wanted`];

// Polls until the answer holds, also through the page's own reloads, and gives the answer.
async function poll(ask, holds, what, patience = PATIENCE_MS) {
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
const workerState = (phone) => phone.page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
        active: registration?.active?.state ?? null,
        controlled: Boolean(navigator.serviceWorker.controller),
        caches: await caches.keys(),
    };
});

const awaitActiveWorker = (phone) =>
    poll(() => workerState(phone), (s) => s.active === 'activated', 'an active worker');

// The paths that the site's cache holds, from the site's folder.
const cachedPaths = (phone, cacheName) => phone.page.evaluate(async (name) => {
    const cache = await caches.open(name);
    const scope = new URL('./', location.href).href;
    return (await cache.keys()).map((request) => request.url.slice(scope.length));
}, cacheName);

// Waits until the cache holds all the files, and gives all that it holds, sorted.
async function awaitKept(phone, cacheName, files) {
    const held = await poll(() => cachedPaths(phone, cacheName), (paths) => files.every((file) => paths.includes(file)),
        `${files.length} files in the cache`);
    return held.sort();
}

// Asks the server for the worker again, and waits for the new one to be installed or given up: 'installed' or
// 'redundant'; null when the server has the same worker.
const checkForUpdate = (phone) => phone.page.evaluate(async (patienceMs) => {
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

function pngSize(bytes) {
    assert.equal(bytes.subarray(0, 8).toString('hex'), PNG_SIGNATURE, 'a PNG');
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

async function openMenu(phone) {
    await phone.until((s) => s.scene === 'menu', 'the menu');
    await phone.tap('PLAY-BUTTON');
    await phone.until((s) => s.overlay === 'gameModes', 'the modes');
}

// From the menu to a dealt arcade game; gives its state.
// The game of Arcade that is saved, or a new one.
async function dealArcade(phone) {
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    const state = await phone.until((s) => s.overlay === 'newGameConfirmation' || s.game?.ready, 'a game or its question');
    if (state.overlay === 'newGameConfirmation') {
        await phone.tap('CONTINUE');
    }
    return phone.until((s) => s.game?.ready && !s.overlay && s.game.board.length === BOARD_SIDE, 'a dealt board');
}

function assertDealt(board) {
    assert.equal(board.length, BOARD_SIDE);
    for (const row of board) {
        assert.equal(row.length, BOARD_SIDE);
    }
    assert.ok(board.flat().filter((cell) => cell > 0).length >= BOARD_SIDE * BOARD_SIDE / 2, 'pieces on the board');
}

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => browser?.close());

describe('the manifests', () => {
    let profileFolder;
    let profile;
    before(async () => {
        profileFolder = mkdtempSync(path.join(os.tmpdir(), 'quorble-profile-'));
        profile = await launchProfile(profileFolder);
    });
    after(async () => {
        await profile?.close();
        rmSync(profileFolder, { recursive: true, force: true });
    });

    for (const [game, title] of Object.entries(GAMES)) {
        it(`install ${title} full screen in landscape, with its own icons and colours`, async () => {
            const page = await profile.newPage();
            const cdp = await profile.newCDPSession(page);
            const pageUrl = `${siteUrl()}${game}.html`;
            await page.goto(pageUrl);
            const { href, themeColor } = await page.evaluate(() => ({
                href: document.querySelector('link[rel=manifest]')?.href,
                themeColor: document.querySelector('meta[name=theme-color]')?.content,
            }));

            const response = await fetch(href);
            assert.equal(response.status, 200, href);
            const manifest = await response.json();
            const resolve = (url) => new URL(url, href).href;
            assert.equal(manifest.name, title);
            assert.equal(manifest.short_name, title);
            assert.equal(manifest.display, 'fullscreen');
            assert.equal(manifest.orientation, 'landscape');
            assert.equal(resolve(manifest.start_url), pageUrl);
            const scope = resolve(manifest.scope);
            const otherGame = Object.keys(GAMES).find((name) => name !== game);
            assert.ok(pageUrl.startsWith(scope) && !`${siteUrl()}${otherGame}.html`.startsWith(scope), scope);
            assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
            assert.equal(manifest.theme_color, themeColor, "the page's colour is the app's");

            assert.deepEqual(manifest.icons.map(({ sizes, purpose }) => [sizes, purpose]),
                ICONS.map(({ size, purpose }) => [`${size}x${size}`, purpose]));
            for (const [i, icon] of manifest.icons.entries()) {
                const bytes = Buffer.from(await (await fetch(resolve(icon.src))).arrayBuffer());
                assert.deepEqual(pngSize(bytes), [ICONS[i].size, ICONS[i].size], icon.src);
                const drawn = readFileSync(path.join(ROOT, 'assets/icons', `quorble-${game}`, ICONS[i].file));
                assert.ok(bytes.equals(drawn), `${icon.src} is the ${title} icon`);
            }

            const { url, errors, manifest: parsed } = await cdp.send('Page.getAppManifest', {});
            assert.equal(url, href);
            assert.deepEqual(errors, []);
            assert.equal(parsed.name, title);
            assert.equal(parsed.display, 'kFullscreen');
            assert.equal(parsed.orientation, 'LANDSCAPE');
            assert.equal(parsed.icons.length, ICONS.length);
            const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
            assert.deepEqual(installabilityErrors, []);
            await page.close();
        });
    }
});

// A browser's tab goes back to where the player came from, the site's index for a tab that opened on the game.
// The installed app's window that opened on the game stays on it, since the browser lets no script close it.
describe('the back key at the menu', () => {
    for (const game of Object.keys(GAMES)) {
        for (const [where, openContext] of [['a tab', phoneContext], ['the installed app', appContext]]) {
            it(`in ${game}, from ${where}`, async () => {
                const context = await openContext(browser);
                try {
                    // A window that opens on the game, with no page before it.
                    const page = await context.newPage();
                    const phone = new GamePage(page, null, game);
                    const pageUrl = `${siteUrl()}${game}.html`;
                    await Promise.all([page.waitForURL(pageUrl), page.evaluate((url) => location.replace(url), pageUrl)]);
                    // The first back closes the modes, the second leaves the menu.
                    await openMenu(phone);
                    await page.evaluate(() => {
                        window.beforeBack = true;
                    });
                    await phone.back();
                    await phone.until((s) => s.overlay === null, 'the modes closed');
                    await sleep(CLOSING_MS);
                    await phone.back();
                    if (where === 'a tab') {
                        await poll(() => page.url(), (url) => url === `${siteUrl()}index.html`, 'the index');
                        return;
                    }
                    const stateAnew = () => page.evaluate(() => !window.beforeBack && window.quorble?.state());
                    await poll(stateAnew, (state) => state && JSON.parse(state).scene === 'menu', 'the menu anew');
                    assert.equal(page.url(), pageUrl, 'within the scope');
                    assert.deepEqual(phone.errors, [], 'no error on the page');
                } finally {
                    await context.close();
                }
            });
        }
    }
});

// A player with a screen of each resolution, who plays one game and then the other: the first with nothing kept
// yet, the second under the worker.
const PLAYERS = [
    { device: 'a phone', screen: PHONE, suffix: '@4x', games: ['match', 'slider'] },
    { device: 'a small phone', screen: SMALL_PHONE, suffix: '', games: ['slider', 'match'] },
];

for (const { device, screen, suffix, games } of PLAYERS) {
    describe(`the offline copy on ${device}`, () => {
        let context;
        before(async () => {
            context = await phoneContext(browser, screen);
        });
        after(async () => context?.close());

        it('keeps what the games played need at its resolution, no more, and plays them offline', async () => {
            const [first, second] = games;
            let phone = await GamePage.open(context, first);
            await phone.until((s) => s.scene === 'menu', 'the menu');
            assert.equal(await imageSuffix(phone.page), suffix, 'the resolution of this screen');
            assert.equal(await phone.page.evaluate(() => navigator.serviceWorker.getRegistration()), undefined,
                'nothing kept before a first game');
            // The offline copy comes last, once a first game has started and the page has all its files.
            await dealArcade(phone);
            const { caches } = await awaitActiveWorker(phone);
            assert.equal(caches.length, 1, 'one cache');
            assert.ok(caches[0].startsWith(CACHE_PREFIX));
            const firstFiles = await filesPlayed(siteUrl(), first, suffix);
            assert.deepEqual(await awaitKept(phone, caches[0], firstFiles), [...firstFiles, ...WORKER_LISTS].sort(),
                `what ${first} plays, and nothing of ${second}`);
            assert.deepEqual(phone.errors, [], 'no error on the page');
            await phone.page.close();

            // A page that the worker serves from its start: what is not kept yet is kept as it comes.
            phone = await GamePage.open(context, second);
            await dealArcade(phone);
            assert.ok((await workerState(phone)).controlled, 'the worker serves the page');
            const both = [...new Set([...firstFiles, ...await filesPlayed(siteUrl(), second, suffix)])];
            assert.deepEqual(await awaitKept(phone, caches[0], both), [...both, ...WORKER_LISTS].sort(),
                'what both games play');
            // A picture of another resolution, as another screen would ask for.
            const assets = await siteAssets();
            const other = assets.find((file) => /@[24]x\.webp$/.test(file) && !both.includes(file));
            const status = await phone.page.evaluate((file) => fetch(file).then((r) => r.status), other);
            assert.equal(status, 200, other);
            assert.ok((await cachedPaths(phone, caches[0])).includes(other), `${other} is kept`);

            // The other player plays the games the other way round, so each game is played with no network.
            await context.setOffline(true);
            await phone.page.reload();
            const { game: dealt } = await dealArcade(phone);
            assertDealt(dealt.board);
            assert.deepEqual(phone.errors, [], 'no error on the page');
        });
    });
}

// Serves a folder on a free port of this machine, as `scripts/play web` does.
async function serve(folder) {
    const server = spawn(path.join(ROOT, 'scripts/play'), ['web', '--site', folder, '--port', '0'],
        { stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = createInterface({ input: server.stdout });
    const [line] = await Promise.race([
        new Promise((resolve) => lines.once('line', (text) => resolve([text]))),
        new Promise((_, reject) => server.once('exit', (code) => reject(new Error(`the server stopped: ${code}`)))),
    ]);
    return { url: line.match(/http:\/\/\S+\//)[0], stop: () => server.kill() };
}

// What a new build adds: a script, and a picture at every resolution.
const ADDED_SCRIPT = 'added.js';
const ADDED_PICTURES = RESOLUTIONS.map((suffix) => `assets/images/added${suffix}.webp`);
// The program of the game that the player of the update does not play.
const UNPLAYED_PROGRAM = 'quorble-slider.js';

// Makes the site in the folder another build: page.css and the unplayed program changed, a script and a picture
// added, and the worker made anew for them; the dates of page.css and the worker some seconds later, as a server
// that is given the build later has them. Gives the build id.
function rebuild(folder, mark, secondsLater) {
    appendFileSync(path.join(folder, 'page.css'), `\n/* ${mark} */\n`);
    appendFileSync(path.join(folder, UNPLAYED_PROGRAM), `\n// ${mark}\n`);
    writeFileSync(path.join(folder, ADDED_SCRIPT), `// ${mark}\n`);
    const assets = JSON.parse(readFileSync(path.join(folder, LIST), 'utf8')).files.map(([file]) => file);
    const variantsOf = (file) => RESOLUTIONS.map((suffix) => file.replace(/\.webp$/, `${suffix}.webp`));
    const picture = assets.find((file) => variantsOf(file).every((variant) => assets.includes(variant)));
    variantsOf(picture).forEach((variant, i) =>
        copyFileSync(path.join(folder, variant), path.join(folder, ADDED_PICTURES[i])));
    const build = makeLists(folder);
    const date = Date.now() / 1000 + secondsLater;
    for (const file of ['page.css', WORKER]) {
        utimesSync(path.join(folder, file), date, date);
    }
    return build;
}

// Copies of the built site, one for each build named, which `prepare` makes into other builds, and a server of the
// one switched to (the first, to begin with), always at one address; and a phone's context to play them in.
function servedBuilds(names, prepare) {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'quorble-builds-'));
    const live = path.join(folder, 'live');
    const served = {
        builds: Object.fromEntries(names.map((name) => [name, path.join(folder, name)])),
        switchTo: (build) => {
            symlinkSync(served.builds[build], `${live}.next`);
            renameSync(`${live}.next`, live);
        },
    };
    before(async () => {
        const site = path.join(ROOT, 'build/web/site');
        for (const build of Object.values(served.builds)) {
            cpSync(site, build, { recursive: true });
        }
        prepare(served.builds);
        served.switchTo(names[0]);
        served.server = await serve(live);
        served.context = await phoneContext(browser);
    });
    after(async () => {
        await served.context?.close();
        served.server?.stop();
        rmSync(folder, { recursive: true, force: true });
    });
    return served;
}

describe('an update of the files', () => {
    let newBuild;
    const served = servedBuilds(['old', 'mixed', 'new'], (builds) => {
        // The new build's worker with a file of the old build: a server that is half way through an update.
        rebuild(builds.mixed, 'the new build', MIXED_LATER_S);
        newBuild = rebuild(builds.new, 'the new build', NEW_LATER_S);
        cpSync(path.join(builds.old, 'page.css'), path.join(builds.mixed, 'page.css'));
    });

    it('keeps the old build whole while the server is half way, then takes the new one, with the save', async () => {
        const start = async () => {
            const page = await served.context.newPage();
            const phone = new GamePage(page, await served.context.newCDPSession(page), 'match');
            await page.goto(`${served.server.url}match.html`);
            await phone.until((s) => s.scene === 'menu', 'the menu');
            return phone;
        };
        let phone = await start();
        // A game dealt and saved, as when the player leaves it.
        const { game: dealt } = await dealArcade(phone);
        const { caches: [oldCache] } = await awaitActiveWorker(phone);
        const suffix = await imageSuffix(phone.page);
        const oldFiles = await awaitKept(phone, oldCache, await filesPlayed(served.server.url, 'match', suffix));
        // From now on the worker serves the page.
        await phone.page.reload();
        await phone.until((s) => s.scene === 'menu', 'the menu');
        const findSave = (files) => Object.keys(files).find((name) => name.endsWith(ARCADE_SAVE));
        const saved = await poll(() => phone.storedFiles(), findSave, 'the saved game');
        const save = saved[findSave(saved)];

        served.switchTo('mixed');
        assert.equal(await checkForUpdate(phone), 'redundant', 'a build with a file of another is refused');
        assert.deepEqual((await workerState(phone)).caches, [oldCache], 'the old build is kept');
        // The refusal has the worker look for the next build, which is refused as well.
        const { status, next } = await phone.page.evaluate(async ([file, patienceMs]) => {
            const registration = await navigator.serviceWorker.getRegistration();
            const found = new Promise((resolve) => {
                registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true });
                setTimeout(() => resolve(null), patienceMs);
            });
            const answer = await fetch(file).then((response) => response.status, () => 'refused');
            const worker = await found;
            while (worker && worker.state !== 'redundant' && worker.state !== 'activated') {
                await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
            }
            return { status: answer, next: worker?.state ?? null };
        }, [UNPLAYED_PROGRAM, UPDATE_PATIENCE_MS]);
        assert.equal(status, 503, 'a file of another build is not given to the page, which is to come again');
        assert.equal(next, 'redundant');
        assert.deepEqual((await cachedPaths(phone, oldCache)).sort(), oldFiles, 'nor kept');

        served.switchTo('new');
        assert.equal(await checkForUpdate(phone), 'installed');
        const newCache = CACHE_PREFIX + newBuild;
        assert.deepEqual((await cachedPaths(phone, newCache)).sort(),
            [...oldFiles, ADDED_SCRIPT, ...chosenAssets(ADDED_PICTURES, suffix)].sort(),
            'the new build of what the old one kept, and what is new, at the same resolution');
        assert.deepEqual((await workerState(phone)).caches.sort(), [oldCache, newCache].sort(),
            'the old build stays until the new one takes over');
        await phone.page.reload();
        assert.deepEqual((await workerState(phone)).caches.sort(), [oldCache, newCache].sort(),
            'a page open keeps the old build');

        // A start once no page of the old build is open takes the new build and drops the old one. A page opened
        // at once may come before the browser has seen the last one go, as a player who comes back at once does.
        await served.context.setOffline(true);
        let caches;
        for (let starts = 1; ; ++starts) {
            await phone.page.close();
            await sleep(RESTART_MS);
            phone = await start();
            ({ caches } = await workerState(phone));
            if (!caches.includes(oldCache) || starts === MAX_STARTS) {
                break;
            }
        }
        assert.deepEqual(caches, [newCache]);
        assert.ok((await workerState(phone)).controlled);
        const css = await phone.page.evaluate(() => fetch('page.css').then((response) => response.text()));
        assert.match(css, /the new build/);

        const files = await phone.storedFiles();
        assert.equal(files[findSave(files)], save, 'the save is as it was');
        await openMenu(phone);
        await phone.tap('ARCADE-MODE');
        await phone.until((s) => s.overlay === 'newGameConfirmation', 'the question to continue');
        await phone.tap('CONTINUE');
        const { game: continued } = await phone.until((s) => s.game?.ready && !s.overlay, 'the continued game');
        assert.deepEqual(continued.board, dealt.board);
        assert.deepEqual(phone.errors, [], 'no error on the page');
    });
});

describe('the other game, first opened after an update', () => {
    const served = servedBuilds(['old', 'new'], (builds) => rebuild(builds.new, 'the new build', NEW_LATER_S));

    it('starts once the new build has taken over from an offline copy that lacks its files', async () => {
        const first = await GamePage.open(served.context, 'match', served.server.url);
        await dealArcade(first);
        const { caches: [oldCache] } = await awaitActiveWorker(first);
        await awaitKept(first, oldCache, await filesPlayed(served.server.url, 'match', await imageSuffix(first.page)));
        await first.page.close();

        served.switchTo('new');
        const other = await GamePage.open(served.context, 'slider', served.server.url);
        await poll(() => other.state(), (state) => state?.scene === 'menu', 'the menu of the other game');
        const { caches, controlled } = await workerState(other);
        assert.ok(controlled);
        assert.deepEqual(caches.filter((name) => name !== oldCache).length, 1, 'the new build serves it');
        assert.deepEqual(other.errors, []);
    });
});

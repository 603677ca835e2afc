// A new build of the site as hosts serve one: a stock static server that says nothing of how long its files may be
// kept, files dated hours back, a deploy caught half way, and a bucket that sends its packed files with
// Content-Encoding. No player is ever locked out: the page takes a new build whole, waits out a deploy in progress,
// and runs the next build at its next start, while a page of the earlier one that stays open plays on.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test update.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import {
    appendFileSync, copyFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, symlinkSync,
    utimesSync, writeFileSync,
} from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { chosenAssets, filesPlayed, GamePage, imageSuffix, launchBrowser, phoneContext, RESOLUTIONS, ROOT, sleep }
    from './browser.mjs';
import { stockServer } from './network.mjs';
import {
    awaitActiveWorker, awaitKept, CACHE_PREFIX, cachedPaths, dealArcade, openMenu, poll, workerState,
} from './offline.mjs';
import { LIST, makeLists } from '../make-lists.mjs';

const GAMES = ['match', 'slider'];
const OTHER = { match: 'slider', slider: 'match' };
const HOUR_S = 3600;
// How long ago each build was made, as a host that keeps the files' dates has them.
const OLD_AGE_S = 3 * HOUR_S;
const NEW_AGE_S = 2 * HOUR_S;
// A deploy caught half way stays so for this long before it is finished: long enough that a page that took it
// for damage would say so.
const HALF_WAY_MS = 25_000;
// How soon the page plays again once a deploy is finished.
const RECOVERY_MS = 60_000;
// The longest time that a page may show neither words nor moving bytes, nor the game.
const SILENCE_MS = 8000;
const WATCH_MS = 250;
// What a new build adds: a script, and a picture at every resolution.
const ADDED_SCRIPT = 'added.js';
const ADDED_PICTURES = RESOLUTIONS.map((suffix) => `assets/images/added${suffix}.webp`);

const programOf = (game) => [`quorble-${game}.js`, `quorble-${game}.wasm`];

function dateAll(folder, ageS) {
    const date = Date.now() / 1000 - ageS;
    for (const entry of readdirSync(folder, { recursive: true, withFileTypes: true })) {
        if (entry.isFile()) {
            const file = path.join(entry.parentPath ?? entry.path, entry.name);
            utimesSync(file, date, date);
        }
    }
}

// Makes the site in the folder another build: the style, both programs (packed too) and the worker changed, a
// script and a picture added. Gives the build id.
function rebuild(folder, mark) {
    appendFileSync(path.join(folder, 'page.css'), `\n/* ${mark} */\n`);
    for (const game of GAMES) {
        const script = path.join(folder, `quorble-${game}.js`);
        appendFileSync(script, `\n// ${mark}\n`);
        writeFileSync(`${script}.gz`, gzipSync(readFileSync(script)));
        // A custom section at the end of the code changes its bytes and nothing of what it does.
        const code = path.join(folder, `quorble-${game}.wasm`);
        appendFileSync(code, customSection(mark));
        writeFileSync(`${code}.gz`, gzipSync(readFileSync(code)));
    }
    writeFileSync(path.join(folder, ADDED_SCRIPT), `// ${mark}\n`);
    const assets = JSON.parse(readFileSync(path.join(folder, LIST), 'utf8')).files.map(([file]) => file);
    const variantsOf = (file) => RESOLUTIONS.map((suffix) => file.replace(/\.webp$/, `${suffix}.webp`));
    const picture = assets.find((file) => /^assets\/images\/game\//.test(file) &&
        variantsOf(file).every((variant) => assets.includes(variant)));
    variantsOf(picture).forEach((variant, i) =>
        copyFileSync(path.join(folder, variant), path.join(folder, ADDED_PICTURES[i])));
    return makeLists(folder);
}

// A WebAssembly custom section named "mark", holding the text.
function customSection(text) {
    const name = Buffer.from('mark');
    const body = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(text)]);
    return Buffer.concat([Buffer.from([0, body.length]), body]);
}

const buildOf = (folder) => JSON.parse(readFileSync(path.join(folder, LIST), 'utf8')).build;

// Copies of the built site, one for each build named, which `prepare` makes into other builds, served by a stock
// server always at one address, of the one switched to (the first, to begin with).
function servedBuilds(names, prepare, options = {}) {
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
        served.server = await stockServer(live, options);
        served.url = served.server.url;
    });
    after(async () => {
        await served.server?.stop();
        rmSync(folder, { recursive: true, force: true });
    });
    return served;
}

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => browser?.close());

async function open(context, game, url) {
    const page = await context.newPage();
    const phone = new GamePage(page, await context.newCDPSession(page), game);
    phone.warnings = [];
    page.on('console', (message) => message.type() === 'warning' && phone.warnings.push(message.text()));
    await page.goto(`${url}${game}.html`, { waitUntil: 'commit' });
    return phone;
}

// The build of the page that runs.
const pageBuild = (phone) => phone.page.evaluate(() => window.quorbleBoot?.build ?? null);

// Watches a page from now on until it plays: gives the longest time for which it showed no words, no byte came
// and it had no game.
function watchSilence(phone) {
    let longest = 0;
    let since = Date.now();
    let isOver = false;
    let lastBar = null;
    const look = async () => {
        while (!isOver) {
            const seen = await phone.page.evaluate(() => ({
                words: ['message', 'failure'].some((id) => !document.getElementById(id)?.hidden),
                bar: document.getElementById('loading-bar')?.style.transform ?? null,
                plays: Boolean(window.quorble?.state?.()),
            })).catch(() => null);
            const moved = seen && seen.bar !== lastBar;
            lastBar = seen?.bar ?? lastBar;
            if (!seen || seen.words || seen.plays || moved) {
                since = Date.now();
            }
            longest = Math.max(longest, Date.now() - since);
            await sleep(WATCH_MS);
        }
    };
    const watching = look();
    return async () => {
        isOver = true;
        await watching;
        return longest;
    };
}

// Plays a first game, and waits until the worker keeps what the game plays.
async function playAndKeep(phone, url) {
    await dealArcade(phone);
    await awaitActiveWorker(phone);
    const cache = CACHE_PREFIX + (await pageBuild(phone));
    await awaitKept(phone, cache, await filesPlayed(url, phone.game, await imageSuffix(phone.page)));
    return cache;
}

// Until the page plays again, by itself or with one Try again; gives whether it took one.
async function playsAgain(phone) {
    const deadline = Date.now() + RECOVERY_MS;
    let triedAgain = false;
    for (;;) {
        const state = await phone.state().catch(() => null);
        if (state?.scene === 'menu') {
            return triedAgain;
        }
        const failure = phone.page.locator('#failure');
        if (!triedAgain && (await failure.isVisible().catch(() => false))) {
            triedAgain = true;
            await failure.getByRole('button', { name: 'Try again' }).click();
        }
        assert.ok(Date.now() < deadline, `plays again within a minute: ${JSON.stringify(state)}`);
        await sleep(WATCH_MS);
    }
}

for (const game of GAMES) {
    describe(`an update, in ${game}`, { concurrency: 1 }, () => {
        describe('the other game, first opened after an update', () => {
            let newBuild;
            const served = servedBuilds(['old', 'new'], (builds) => {
                dateAll(builds.old, OLD_AGE_S);
                newBuild = rebuild(builds.new, 'the new build');
                dateAll(builds.new, NEW_AGE_S);
            });

            it('starts on the new build, with the packed program as the page fetches it', async () => {
                const context = await phoneContext(browser);
                try {
                    const first = await open(context, OTHER[game], served.url);
                    await playAndKeep(first, served.url);
                    await first.page.close();

                    served.switchTo('new');
                    const phone = await open(context, game, served.url);
                    await dealArcade(phone);
                    assert.equal(await pageBuild(phone), newBuild);
                    // A file that the browser's cache kept from the old build is asked for again, never damaged.
                    assert.equal(await phone.page.locator('#failure').isVisible(), false);
                    assert.deepEqual(phone.errors, []);
                } finally {
                    await context.close();
                }
            });
        });

        // A host that copies a build file by file: the pages and the list of one build beside the program of the
        // other, either way round, for a while; then the new build whole.
        for (const [what, pagesOf, programOfBuild] of [
            ['the pages and the list of the old build with the program of the new', 'old', 'new'],
            ['the pages and the list of the new build with the program of the old', 'new', 'old'],
        ]) {
            describe(`a first visit during a deploy: ${what}`, () => {
                let newBuild;
                const served = servedBuilds(['old', 'new', 'half'], (builds) => {
                    newBuild = rebuild(builds.new, 'the new build');
                    cpSync(builds[pagesOf], builds.half, { recursive: true });
                    for (const file of programOf(game).flatMap((name) => [name, `${name}.gz`])) {
                        copyFileSync(path.join(builds[programOfBuild], file), path.join(builds.half, file));
                    }
                    dateAll(builds.old, OLD_AGE_S);
                    dateAll(builds.new, NEW_AGE_S);
                    dateAll(builds.half, NEW_AGE_S);
                });

                it('waits with words while the deploy goes on, and plays the new build once it is over', async () => {
                    const context = await phoneContext(browser);
                    try {
                        served.switchTo('half');
                        const phone = await open(context, game, served.url);
                        const silence = watchSilence(phone);
                        await sleep(HALF_WAY_MS);
                        assert.equal(await phone.state(), null, 'no game from a mix of builds');
                        assert.equal(await phone.page.locator('#failure').isVisible(), false, 'a deploy is no damage');
                        served.switchTo('new');
                        assert.equal(await playsAgain(phone), false, 'by itself');
                        assert.ok((await silence()) <= SILENCE_MS, 'words or bytes at every moment');
                        assert.equal(await pageBuild(phone), newBuild);
                        await dealArcade(phone);
                    } finally {
                        await context.close();
                    }
                });
            });
        }

        // The worker of one build with the files of the other: the page plays, and its offline copy is made
        // whole once the deploy is over.
        for (const [what, filesOf, workerOf] of [
            ['the worker of the new build with the files of the old', 'old', 'new'],
            ['the worker of the old build with the files of the new', 'new', 'old'],
        ]) {
            describe(`a deploy half way: ${what}`, () => {
                let newBuild;
                const served = servedBuilds(['old', 'new', 'half'], (builds) => {
                    newBuild = rebuild(builds.new, 'the new build');
                    cpSync(builds[filesOf], builds.half, { recursive: true });
                    copyFileSync(path.join(builds[workerOf], 'service-worker.js'),
                        path.join(builds.half, 'service-worker.js'));
                    dateAll(builds.old, OLD_AGE_S);
                    dateAll(builds.new, NEW_AGE_S);
                    dateAll(builds.half, NEW_AGE_S);
                });

                it('plays, reloads, and keeps the new build whole once the deploy is over', async () => {
                    const context = await phoneContext(browser);
                    try {
                        served.switchTo('half');
                        const phone = await open(context, game, served.url);
                        await dealArcade(phone);
                        await awaitActiveWorker(phone);
                        await phone.page.reload();
                        await dealArcade(phone);
                        served.switchTo('new');
                        const stopWatching = watchSilence(phone);
                        await phone.page.reload();
                        await playsAgain(phone);
                        assert.ok((await stopWatching()) <= SILENCE_MS, 'words or bytes at every moment');
                        await dealArcade(phone);
                        await poll(async () => {
                            await phone.page.reload();
                            await phone.until((s) => s.scene === 'menu', 'the menu');
                            return pageBuild(phone);
                        }, (build) => build === newBuild, 'the new build at a start', RECOVERY_MS);
                        const cache = CACHE_PREFIX + newBuild;
                        await awaitKept(phone, cache, await filesPlayed(served.url, game, await imageSuffix(phone.page)));
                        assert.deepEqual(phone.errors, []);
                    } finally {
                        await context.close();
                    }
                });
            });
        }

        describe('the next build', () => {
            let oldBuild;
            let newBuild;
            const served = servedBuilds(['old', 'new'], (builds) => {
                oldBuild = buildOf(builds.old);
                newBuild = rebuild(builds.new, 'the new build');
                dateAll(builds.old, OLD_AGE_S);
                dateAll(builds.new, NEW_AGE_S);
            });

            it('runs at a reload once fetched whole, with the other game open, which plays on', async () => {
                const context = await phoneContext(browser);
                try {
                    const other = await open(context, OTHER[game], served.url);
                    const oldCache = await playAndKeep(other, served.url);
                    const phone = await open(context, game, served.url);
                    const { game: dealt } = await dealArcade(phone);
                    const suffix = await imageSuffix(phone.page);
                    const oldFiles = await awaitKept(phone, oldCache, [
                        ...await filesPlayed(served.url, game, suffix),
                        ...await filesPlayed(served.url, OTHER[game], suffix)]);

                    served.switchTo('new');
                    await phone.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
                    const newCache = CACHE_PREFIX + newBuild;
                    // The new build takes over once it keeps all that the old one did.
                    await other.page.locator('#update').waitFor({ state: 'visible' });
                    assert.deepEqual((await cachedPaths(phone, newCache)).filter((file) => !file.includes('?')).sort(),
                        [...oldFiles.filter((file) => !file.includes('?')), ADDED_SCRIPT,
                            ...chosenAssets(ADDED_PICTURES, suffix)].sort(),
                        'the new build of what the old one kept, and what is new, at the same resolution');
                    // The page of the old build still gets the files of its own.
                    const css = (p) => p.page.evaluate(() => fetch('page.css', {
                        headers: { 'Quorble-Build': window.quorbleBoot.build },
                    }).then((response) => response.text()));
                    assert.doesNotMatch(await css(other), /the new build/);

                    await phone.page.reload();
                    await phone.until((s) => s.scene === 'menu', 'the menu');
                    assert.equal(await pageBuild(phone), newBuild, 'a reload runs the new build');
                    assert.equal(await pageBuild(other), oldBuild, 'the other game plays on');
                    await openMenu(phone);
                    await phone.tap('ARCADE-MODE');
                    await phone.until((s) => s.overlay === 'newGameConfirmation', 'the question to continue');
                    await phone.tap('CONTINUE');
                    const { game: continued } = await phone.until((s) => s.game?.ready && !s.overlay, 'the game');
                    assert.deepEqual(continued.board, dealt.board, 'the save is as it was');

                    await other.page.locator('#update button').click();
                    await poll(() => pageBuild(other), (build) => build === newBuild, 'the other game on the new build');
                    await poll(() => workerState(phone), (s) => s.caches.join() === newCache, 'the old build gone');
                    assert.deepEqual([...phone.errors, ...other.errors], []);
                } finally {
                    await context.close();
                }
            });
        });

        describe('a host that sends its packed files with Content-Encoding', () => {
            const served = servedBuilds(['bucket'], (builds) => dateAll(builds.bucket, OLD_AGE_S),
                { gzipEncoded: true });

            it('keeps the game whole, for a second visit and with no network', async () => {
                const context = await phoneContext(browser);
                try {
                    let phone = await open(context, game, served.url);
                    await playAndKeep(phone, served.url);
                    await phone.page.close();
                    phone = await open(context, game, served.url);
                    await dealArcade(phone);
                    await context.setOffline(true);
                    await phone.page.reload();
                    await dealArcade(phone);
                    assert.deepEqual(phone.errors, []);
                } finally {
                    await context.close();
                }
            });
        });
    });
}

// Both games as apps on a phone: a manifest that installs each one full screen with its own icons; a back key
// that never leaves the app for another page of the site, from the first frame on; and a service worker that
// keeps the files that this device plays, so that a game once opened starts and plays with no network.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test app.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
    appContext, filesPlayed, GamePage, imageSuffix, launchBrowser, launchProfile, PHONE, phoneContext, ROOT,
    siteAssets, siteUrl, sleep, SMALL_PHONE,
} from './browser.mjs';
import {
    assertDealt, awaitActiveWorker, awaitKept, CACHE_PREFIX, dealArcade, openMenu, poll, workerState,
} from './offline.mjs';
import { SEEN_TUTORIAL } from './saves.mjs';
import { WORKER } from '../make-lists.mjs';

const GAMES = { match: 'Quorble Match', slider: 'Quorble Slider' };
const ICONS = [
    { file: '192.png', size: 192, purpose: 'any' },
    { file: '512.png', size: 512, purpose: 'any' },
    { file: 'maskable-512.png', size: 512, purpose: 'maskable' },
];
// For a dialog to close.
const CLOSING_MS = 700;
const PNG_SIGNATURE = '89504e470d0a1a0a';
// Beside the files, the worker keeps its build's list of them, and the list of what its pages asked it to keep.
const WORKER_LISTS = [`${WORKER}?files`, `${WORKER}?wanted`];

function pngSize(bytes) {
    assert.equal(bytes.subarray(0, 8).toString('hex'), PNG_SIGNATURE, 'a PNG');
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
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

// A window that opens on the game, with no page before it, as the installed app's does.
async function openAlone(context, game) {
    const page = await context.newPage();
    const pageUrl = `${siteUrl()}${game}.html`;
    await Promise.all([page.waitForURL(pageUrl), page.evaluate((url) => location.replace(url), pageUrl)]);
    return { page, pageUrl };
}

// A browser's tab goes back to where the player came from, the site's index for a tab that opened on the game.
// The installed app's window that opened on the game stays on it, since the browser lets no script close it.
describe('the back key', () => {
    for (const game of Object.keys(GAMES)) {
        // Pressed before the game can take it, even before the page's own scripts have come, the key does nothing,
        // and the game takes every later press.
        it(`in ${game}, pressed in the installed app while the page loads, later pauses the game`, async () => {
            const context = await appContext(browser);
            try {
                let release;
                const released = new Promise((resolve) => {
                    release = resolve;
                });
                await context.route(/\/(page\.js|quorble-[a-z]+\.wasm[.a-z]*)$/, async (route) => {
                    await released;
                    await route.continue().catch(() => {});
                });
                // A player past the first game's lessons, which take no pause.
                await context.addInitScript(([key, value]) => localStorage.getItem(key) ?? localStorage.setItem(key, value),
                    [`quorble-${game}/state-data.vrd`, SEEN_TUTORIAL]);
                const { page, pageUrl } = await openAlone(context, game);
                const phone = new GamePage(page, null, game);
                await page.waitForFunction(() => history.state?.quorble === 'playing');
                await phone.back();
                await sleep(CLOSING_MS);
                assert.equal(await page.evaluate(() => Boolean(window.quorbleLoader)), false, 'before the scripts');
                assert.deepEqual(await page.evaluate(() => [history.state, location.href]),
                    [{ quorble: 'playing' }, pageUrl], 'the history as the game needs it');
                release();
                await openMenu(phone);
                await phone.tap('ARCADE-MODE');
                // The level's messages first.
                for (let state = await phone.until((s) => s.game?.ready, 'the game'); state.overlay === 'message';) {
                    await sleep(CLOSING_MS);
                    await phone.tap('close-button');
                    await sleep(CLOSING_MS);
                    state = await phone.state();
                }
                await phone.back();
                await phone.until((s) => s.overlay === 'pause', 'the pause');
                assert.equal(page.url(), pageUrl, 'within the scope');
                assert.deepEqual(phone.errors, [], 'no error on the page');
            } finally {
                await context.close();
            }
        });
        for (const [where, openContext] of [['a tab', phoneContext], ['the installed app', appContext]]) {
            it(`in ${game}, at the menu of ${where}`, async () => {
                const context = await openContext(browser);
                try {
                    const { page, pageUrl } = await openAlone(context, game);
                    const phone = new GamePage(page, null, game);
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
            await awaitKept(phone, caches[0], [other]);

            // The other player plays the games the other way round, so each game is played with no network.
            await context.setOffline(true);
            await phone.page.reload();
            const { game: dealt } = await dealArcade(phone);
            assertDealt(dealt.board);
            assert.deepEqual(phone.errors, [], 'no error on the page');
        });
    });
}

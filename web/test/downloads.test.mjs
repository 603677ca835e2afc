// A first visit as a phone's network gives it: slow, and now and then a file that comes cut short, damaged, with
// the server's error, or not at all. Each ends in a game that plays, or says why it cannot start.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test downloads.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, inPhoneContext, launchBrowser, siteUrl, sleep } from './browser.mjs';
import { openMenu } from './saves.mjs';

// What phones' web audits call "Slow 4G", in bytes a second and milliseconds.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const SLOW_CPU = 4;
// Throttled, the first visit is slow; on a busy machine slower still.
const SLOW_PATIENCE_MS = 240_000;
// Taps on the splash, before the menu shows, a few frames apart.
const SPLASH_TAP_MS = 100;

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => browser?.close());

// A page of the game, not yet opened, with its own CDP session.
async function newGamePage(context, game) {
    const page = await context.newPage();
    return new GamePage(page, await context.newCDPSession(page), game);
}

const visit = (phone) => phone.page.goto(`${siteUrl()}${phone.game}.html`, { waitUntil: 'commit' });

// The first deal of a first game, which the tutorial's first lesson plays on.
async function dealFirstGame(phone) {
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    await phone.until((s) => s.game?.tutorialStep === 1 && s.game.ready, 'the first lesson');
}

// A response as it came, but with other bytes.
const withBody = (response, body) => {
    const headers = { ...response.headers() };
    delete headers['content-length'];
    delete headers['content-encoding'];
    return { status: response.status(), headers, body };
};

// Answers the first request of the files that match with what `answer` makes of the real response; the later
// ones go their way. Gives whether the first has come.
async function spoilOnce(context, pattern, answer) {
    let isSpoilt = false;
    await context.route(pattern, async (route) => {
        if (isSpoilt) {
            return route.continue();
        }
        isSpoilt = true;
        return answer(route, await route.fetch());
    });
    return () => isSpoilt;
}

// The two games side by side, each through its cases in turn: a page drawn at a phone's size by the processor
// takes much of it.
describe('a first visit', { concurrency: true }, () => {
    for (const game of ['match', 'slider']) {
        describe(game, { concurrency: 1 }, () => {
            it('over a slow phone network, shows its loading screen at once and takes the first tap on its menu',
                async () => {
                    await inPhoneContext(browser, async (context) => {
                        const phone = await newGamePage(context, game);
                        await phone.cdp.send('Network.enable');
                        await phone.cdp.send('Network.emulateNetworkConditions', SLOW_4G);
                        await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOW_CPU });
                        await visit(phone);
                        const loading = phone.page.locator('#loading');
                        await loading.waitFor({ state: 'visible' });
                        assert.match(await loading.textContent(), new RegExp(`Quorble ${game}`, 'i'));
                        // The splash is no screen to tap; the menu takes the first tap once it shows.
                        const findPlay = () => phone.page.evaluate(() => window.quorble?.find('PLAY-BUTTON') ?? null);
                        const deadline = Date.now() + SLOW_PATIENCE_MS;
                        let play;
                        while (!(play = await findPlay()) && Date.now() < deadline) {
                            const { width, height } = phone.page.viewportSize();
                            if (await phone.page.evaluate(() => Boolean(window.quorble?.state()))) {
                                await phone.page.touchscreen.tap(width / 2, height / 2);
                            }
                            await sleep(SPLASH_TAP_MS);
                        }
                        assert.ok(play, 'the menu shows');
                        await phone.page.touchscreen.tap(...play);
                        await phone.until((s) => s.overlay === 'gameModes', 'the modes, at the first tap');
                        assert.equal(await loading.isVisible(), false, 'the bar is gone from the menu');
                        assert.deepEqual(phone.errors, []);
                    });
                });

            it('waits with a bar over the menu for a mode chosen before its files are in, then starts it', async () => {
                await inPhoneContext(browser, async (context) => {
                    let release;
                    const released = new Promise((resolve) => {
                        release = resolve;
                    });
                    await context.route(/game\/game-assets[^/]*\.webp$/, async (route) => {
                        await released;
                        await route.continue();
                    });
                    const phone = await GamePage.open(context, game);
                    await openMenu(phone);
                    await phone.tap('ARCADE-MODE');
                    const bar = phone.page.locator('#loading.over-menu');
                    await bar.waitFor({ state: 'visible' });
                    assert.equal(await phone.page.evaluate(() => window.quorble.takesInput()), false,
                        'no taps meanwhile');
                    assert.equal((await phone.state()).scene, 'menu');
                    release();
                    await phone.until((s) => s.game?.tutorialStep === 1 && s.game.ready, 'the first lesson');
                    assert.equal(await bar.isVisible(), false);
                    assert.deepEqual(phone.errors, []);
                });
            });

            // Each of these spoils one answer; the page gets the file again by itself, and the game plays.
            const spoilt = [
                ['a program cut short', `**/quorble-${game}.wasm*`,
                    (route, response) => response.body()
                        .then((body) => route.fulfill(withBody(response, body.subarray(0, body.length >> 1))))],
                ['a server error on the list of files', '**/files.json',
                    (route) => route.fulfill({ status: 500, body: 'Internal Server Error' })],
                ['a server error on a picture of the menu', /menu\/menu-assets[^/]*\.webp$/,
                    (route) => route.fulfill({ status: 500, body: 'Internal Server Error' })],
                ['a picture of the game with other bytes', /game\/game-assets[^/]*\.webp$/,
                    (route, response) => response.body().then((body) => {
                        body[body.length >> 1] ^= 0xff;
                        return route.fulfill(withBody(response, body));
                    })],
            ];
            for (const [what, pattern, answer] of spoilt) {
                it(`plays after ${what}`, async () => {
                    await inPhoneContext(browser, async (context) => {
                        const wasSpoilt = await spoilOnce(context, pattern, answer);
                        const phone = await GamePage.open(context, game);
                        await dealFirstGame(phone);
                        assert.ok(wasSpoilt(), 'the answer was spoilt');
                        assert.equal(await phone.page.locator('#failure').isVisible(), false);
                        assert.deepEqual(phone.errors, []);
                    });
                });
            }

            it('says in words that it cannot start without a file of the site, and starts once it is there',
                async () => {
                    await inPhoneContext(browser, async (context) => {
                        let isThere = false;
                        await context.route(/menu\/background-menu[^/]*\.webp$/, (route) =>
                            (isThere ? route.continue() : route.fulfill({ status: 404, body: 'Not Found' })));
                        const phone = await GamePage.open(context, game);
                        const failure = phone.page.locator('#failure');
                        await failure.waitFor({ state: 'visible' });
                        assert.match(await failure.textContent(), /The game cannot start: a file that it needs is missing/);
                        isThere = true;
                        await failure.getByRole('button', { name: 'Try again' }).click();
                        await dealFirstGame(phone);
                        assert.deepEqual(phone.errors, []);
                    });
                });
        });
    }
});

// Saves in the browser as players put them to the test: a page left at once after a move, and two pages of one
// game.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test saves.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { GamePage, inPhoneContext, launchBrowser, ROOT } from './browser.mjs';
import { ARCADE, LEAVES, leaveAtOnce, openMenu, playFirstMove, savedGame, savedScore, ZEN } from './saves.mjs';

const SHOTS = process.env.QUORBLE_SHOTS ?? path.join(ROOT, 'build/web/shots');

// What a page writes to the storage while it is hidden and goes, as a player who leaves it does.
async function writesWhenItGoes(phone) {
    await phone.page.evaluate(() => {
        window.writes = 0;
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function countedSetItem(...record) {
            ++window.writes;
            return setItem.apply(this, record);
        };
    });
    await phone.setHidden(true);
    await phone.page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    return phone.page.evaluate(() => window.writes);
}

const DRAWN_NEEDS = process.env.DISPLAY ? false : 'a drawn browser needs a display: run this under xvfb-run';

let browser;
let drawnBrowser;
before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    [browser, drawnBrowser] = await Promise.all([launchBrowser(), DRAWN_NEEDS ? null : launchBrowser([], { drawn: true })]);
});
after(async () => Promise.all([browser?.close(), drawnBrowser?.close()]));

for (const game of ['match', 'slider']) {
    describe(`${game}'s saves in the browser`, () => {
        for (const drawn of [false, true]) {
            const kind = drawn ? 'a drawn browser, which reads it as hidden' : 'headless, which reads it as visible';
            it(`keep a move when the page is closed, reloaded or sent away at once, in ${kind}`,
                { skip: drawn && DRAWN_NEEDS }, async () => {
                    const outcomes = await Promise.all(
                        LEAVES.map((leave) => leaveAtOnce(drawn ? drawnBrowser : browser, game, leave)));
                    for (const [i, { score, kept }] of outcomes.entries()) {
                        assert.ok(score > 0, `the move scores: ${score}`);
                        assert.equal(kept, score, `after a ${LEAVES[i]}`);
                    }
                });
        }

        it('hand the game over between two pages, and back on a tap, with nothing rolled back', async () => {
            await inPhoneContext(browser, async (context) => {
                const first = await GamePage.open(context, game);
                const { score: arcade } = await playFirstMove(first, game);
                const otherGame = await GamePage.open(context, game === 'match' ? 'slider' : 'match');
                await otherGame.until((s) => s.scene === 'menu', 'the other game beside it');
                assert.equal(await first.page.locator('#elsewhere').isVisible(), false, 'the other game takes nothing');
                await otherGame.page.close();

                const second = await GamePage.open(context, game);
                await first.page.locator('#elsewhere').waitFor({ state: 'visible' });
                await first.shot(path.join(SHOTS, `${game}-phone-elsewhere.png`));
                assert.equal(savedScore(await second.storedFiles(), ARCADE), arcade, 'the first page saved as it went');
                await openMenu(second);
                await second.tap('ZEN-MODE');
                await second.until((s) => s.game?.mode === ZEN && s.game.ready, 'a game of Zen');
                assert.equal(await writesWhenItGoes(first), 0, 'the first page saves no more');

                await first.page.locator('#elsewhere').tap();
                await second.page.locator('#elsewhere').waitFor({ state: 'visible' });
                await openMenu(first);
                await first.tap('ARCADE-MODE');
                await first.until((s) => s.overlay === 'newGameConfirmation', 'the question to continue');
                await first.tap('CONTINUE');
                await first.until((s) => s.scene === 'game-scene' && !s.overlay && s.game?.score === arcade,
                    'arcade where the first page left it');
                const files = await first.storedFiles();
                assert.ok(savedGame(files, ZEN), "the second page's Zen game is kept");
                assert.equal(savedScore(files, ARCADE), arcade);
                assert.deepEqual([...first.errors, ...second.errors], []);
            });
        });
    });
}

describe('a page that the browser has frozen', () => {
    it('loses the game to a new page, which does not wait for it, and saves nothing once it thaws', async () => {
        await inPhoneContext(browser, async (context) => {
            const first = await GamePage.open(context, 'match');
            const { score } = await playFirstMove(first, 'match');
            // As the browser does, it hides a page before it freezes it.
            await first.setHidden(true);
            await first.cdp.send('Page.setWebLifecycleState', { state: 'frozen' });

            const second = await GamePage.open(context, 'match');
            await openMenu(second);
            assert.equal(savedScore(await second.storedFiles(), ARCADE), score, 'saved as it was hidden');

            await first.cdp.send('Page.setWebLifecycleState', { state: 'active' });
            await first.page.locator('#elsewhere').waitFor({ state: 'visible' });
            assert.equal(await writesWhenItGoes(first), 0, 'the thawed page saves no more');
            assert.deepEqual([...first.errors, ...second.errors], []);
        });
    });
});

// Saves in the browser as players put them to the test: a page left at once after a move, and two pages of one
// game.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test saves.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { GamePage, launchBrowser, phoneContext, ROOT } from './browser.mjs';
import { ARCADE, LEAVES, leaveAtOnce, openMenu, playFirstMove, savedGame, savedScore, ZEN } from './saves.mjs';

const SHOTS = process.env.QUORBLE_SHOTS ?? path.join(ROOT, 'build/web/shots');

let browser;
before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    browser = await launchBrowser();
});
after(async () => browser?.close());

for (const game of ['match', 'slider']) {
    describe(`${game}'s saves in the browser`, () => {
        for (const hiddenWhenLeaving of [false, true]) {
            const reading = hiddenWhenLeaving ? 'hidden' : 'visible';
            it(`keep a move when the page is closed, reloaded or sent away at once, reading ${reading}`, async () => {
                const outcomes = await Promise.all(
                    LEAVES.map((leave) => leaveAtOnce(browser, game, leave, { hiddenWhenLeaving })));
                for (const [i, { score, kept }] of outcomes.entries()) {
                    assert.ok(score > 0, `the move scores: ${score}`);
                    assert.equal(kept, score, `after a ${LEAVES[i]}`);
                }
            });
        }

        it('hand the game over between two pages, and back on a tap, with nothing rolled back', async () => {
            const context = await phoneContext(browser);
            try {
                const first = await GamePage.open(context, game);
                const { score: arcade } = await playFirstMove(first, game);

                const second = await GamePage.open(context, game);
                await first.page.locator('#elsewhere').waitFor({ state: 'visible' });
                await first.shot(path.join(SHOTS, `${game}-phone-elsewhere.png`));
                assert.equal(savedScore(await second.storedFiles(), ARCADE), arcade, 'the first page saved as it went');
                await openMenu(second);
                await second.tap('ZEN-MODE');
                await second.until((s) => s.game?.mode === ZEN && s.game.ready, 'a game of Zen');
                const first_ = await first.state();
                assert.equal(first_.game.score, arcade, 'the first page plays no more');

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
            } finally {
                await context.close();
            }
        });
    });
}

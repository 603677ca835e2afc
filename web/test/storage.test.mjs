// Saves that the browser's storage makes hard to keep: those of the earlier build, which kept each game in an
// IndexedDB database, carried over for a returning player; and a localStorage that is full, refuses a write from
// some moment on, or refuses to give back what it keeps.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test storage.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { GamePage, inPhoneContext, launchBrowser, ROOT, sleep } from './browser.mjs';
import {
    ARCADE, openIndex, openMenu, playFirstMove, savedGame, savedScore, storedFiles, withoutStorage, writeDatabases,
    ZEN,
} from './saves.mjs';

const FIXTURES = path.join(ROOT, 'web/test/fixtures');
// What the earlier build wrote for a player of both games, as the browser stored it (make-earlier-saves.mjs).
const EARLIER = JSON.parse(readFileSync(path.join(FIXTURES, 'earlier-saves.json'), 'utf8'));
// What the build after it left in localStorage for that player, once its carry-over had skipped every file.
const AFTER_FIRST = JSON.parse(readFileSync(path.join(FIXTURES, 'after-first-carry-over.json'), 'utf8'));
// The tutorial's second move, in each game.
const SECOND_MOVE = { match: [[3, 2], [3, 3]], slider: [[4, 1], [4, 4]] };
const SPARE_BYTES = [0, 3000];

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => browser?.close());

// A file of the earlier build's database of that game, as text.
function earlierFile(game, name) {
    const { stores: [{ records }] } = EARLIER.databases.find((db) => db.name === `/documents/quorble-${game}`);
    const { value } = records.find(({ key }) => key.endsWith(`/${name}`));
    const { buffer, byteOffset, length } = value.fields.contents;
    return Buffer.from(buffer, 'base64').subarray(byteOffset, byteOffset + length).toString('utf8');
}

// The best score of each of the earlier build's high-score tables of that game, as the crown shows it.
function earlierBestScores(game) {
    const { leaderboards } = JSON.parse(earlierFile(game, 'game-network.json'));
    return Object.values(leaderboards).map(([best]) => best.toLocaleString('en-US'));
}

// Fills the origin's localStorage to its last byte but for the spare ones.
function fillStorage(spare) {
    localStorage.setItem('spare', 'x'.repeat(spare));
    let size = 1 << 20;
    for (let i = 0; size > 0; ++i) {
        try {
            localStorage.setItem(`filler-${i}`, 'x'.repeat(size));
        } catch {
            size >>= 1;
        }
    }
    localStorage.removeItem('spare');
}

// From then on, this origin's localStorage refuses every write with that error: as a full one does where a file
// grows, or as some browsers do once they turn against a site.
function refuseWrites(errorName) {
    const local = window.localStorage;
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function refusedSetItem(...record) {
        if (this === local) {
            throw new DOMException('refused', errorName);
        }
        return setItem.apply(this, record);
    };
}

// A localStorage that takes writes but refuses to give anything back, on the games' pages.
function refuseReads() {
    if (location.pathname.endsWith('index.html')) {
        return;
    }
    for (const name of ['getItem', 'key']) {
        Storage.prototype[name] = () => {
            throw new DOMException('refused', 'SecurityError');
        };
    }
}

// Taps again where a menu that is still coming in drops the tap.
async function tapOnMenu(phone, frame, holds, what) {
    await phone.until((s) => s.scene === 'menu', 'the menu');
    for (let taps = 1; ; ++taps) {
        await phone.tap(frame);
        try {
            return await phone.until(holds, what, taps < 3 ? 3000 : undefined);
        } catch (error) {
            if (taps === 3) {
                throw error;
            }
        }
    }
}

// Each mode continued where it was saved, from the menu; gives the scores, and then the menu once more.
async function continuedScores(phone) {
    const scores = [];
    for (const mode of ['ARCADE-MODE', 'ZEN-MODE']) {
        await tapOnMenu(phone, 'PLAY-BUTTON', (s) => s.overlay === 'gameModes', 'the modes');
        await phone.tap(mode);
        await phone.until((s) => s.overlay === 'newGameConfirmation', `the question to continue ${mode}`);
        await phone.tap('CONTINUE');
        const { game } = await phone.until((s) => s.game?.ready && !s.overlay, `${mode} continued`);
        assert.equal(game.tutorialStep, 0, 'no tutorial');
        scores.push(game.score);
        await phone.back();
        await phone.until((s) => s.overlay === 'pause', 'the pause');
        await phone.tap('MENU');
    }
    await phone.until((s) => s.scene === 'menu', 'the menu');
    return scores;
}

// The texts of the crown's high scores, on the menu.
async function highScores(phone) {
    return (await tapOnMenu(phone, 'CROWN-BUTTON', (s) => s.texts.includes('Tap to close'), 'the high scores')).texts;
}

// From a page's start to a reload, with a move in between and another once the storage has turned; gives the score
// of the game as the reloaded page continues it.
async function scoreAfterReload(phone, game, turn) {
    const warnings = [];
    phone.page.on('console', (message) => warnings.push(message.text()));
    await playFirstMove(phone, game);
    await turn?.();
    await phone.dragCells(...SECOND_MOVE[game]);
    const { game: { score } } = await phone.until((s) => s.game.tutorialStep === 3 && s.game.ready, 'the second move');
    await phone.setHidden(true);
    const refusals = warnings.filter((text) => /WARNING: localStorage refused/.test(text)).length;
    assert.ok(turn ? refusals === 1 : refusals <= 1, `said once: ${refusals}`);
    warnings.length = 0;
    await phone.page.reload();
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    await phone.until((s) => s.overlay === 'newGameConfirmation', 'the saved game offered');
    await phone.tap('CONTINUE');
    const { game: continued } = await phone.until((s) => s.game?.ready && !s.overlay, 'the game continued');
    assert.equal(continued.score, score, 'continued at its score');
    assert.equal(await phone.page.locator('#note').evaluate((line) => line.hidden), true, 'no note: the game is kept');
    assert.ok(warnings.filter((text) => /WARNING: localStorage refused/.test(text)).length <= 1, 'at most once a page');
    assert.deepEqual(phone.errors, []);
}

// The two games at once, each in turn through its own cases.
describe('both games', { concurrency: true }, () => {
    for (const game of ['match', 'slider']) {
        const database = EARLIER.databases.filter((db) => db.name === `/documents/quorble-${game}`);
        const { arcade, zen } = EARLIER.scores[game];

        describe(`${game}, for a player of the earlier build`, { concurrency: false }, () => {
            it('carries every save over: both games at their scores, no tutorial, the settings and high scores', async () => {
                await inPhoneContext(browser, async (context) => {
                    const index = await openIndex(context);
                    await index.evaluate(writeDatabases, database);
                    const phone = await GamePage.open(context, game);
                    const warnings = [];
                    phone.page.on('console', (message) => warnings.push(message.text()));
                    assert.deepEqual(await continuedScores(phone), [arcade, zen]);
                    const texts = await highScores(phone);
                    for (const best of earlierBestScores(game)) {
                        assert.ok(texts.includes(best), `${best} in ${texts}`);
                    }
                    const files = await phone.storedFiles();
                    assert.equal(files[`quorble-${game}/config-data.vrd`], earlierFile(game, 'config-data.vrd'), 'the sound');
                    assert.deepEqual(warnings.filter((text) => /earlier saves/.test(text)), []);
                    assert.deepEqual(phone.errors, []);
                });
            });

            it('carries them over also after the carry-over that skipped them, keeping what was played since', async () => {
                await inPhoneContext(browser, async (context) => {
                    const index = await openIndex(context);
                    await index.evaluate(writeDatabases, database);
                    await index.evaluate((records) => Object.entries(records).forEach(([key, text]) => localStorage.setItem(key, text)),
                        Object.fromEntries(Object.entries(AFTER_FIRST.localStorage).filter(([key]) => key.startsWith(`quorble-${game}`))));
                    const since = (name) => JSON.parse(AFTER_FIRST.localStorage[`quorble-${game}/${name}`]);
                    assert.equal(since('0game-data.vrd').levelData.score, 0, 'Arcade dealt anew, and left unplayed');
                    const phone = await GamePage.open(context, game);
                    // The Arcade game played before the update; the Zen game played after it.
                    assert.deepEqual(await continuedScores(phone), [arcade, AFTER_FIRST.scores[game].zen]);
                    const config = JSON.parse((await phone.storedFiles())[`quorble-${game}/config-data.vrd`]);
                    const earlier = JSON.parse(earlierFile(game, 'config-data.vrd'));
                    assert.deepEqual(config, { musicVolume: since('config-data.vrd').musicVolume, sfxVolume: earlier.sfxVolume },
                        'the music as turned down since, the sound as turned down before');
                    const texts = await highScores(phone);
                    for (const best of earlierBestScores(game)) {
                        assert.ok(texts.includes(best), `${best} in ${texts}`);
                    }
                    assert.deepEqual(phone.errors, []);
                });
            });
        });

        describe(`${game}, with a localStorage that refuses saves`, { concurrency: false }, () => {
            for (const spare of SPARE_BYTES) {
                it(`keeps the game in IndexedDB when the storage is full before the first visit, ${spare} bytes spare`, async () => {
                    await inPhoneContext(browser, async (context) => {
                        const index = await openIndex(context);
                        await index.evaluate(fillStorage, spare);
                        await scoreAfterReload(await GamePage.open(context, game), game);
                        const local = await index.evaluate((prefix) => Object.keys(localStorage)
                            .filter((key) => key.startsWith(prefix)), `quorble-${game}/`);
                        assert.equal(local.length > 0, spare > 0, `what fits stays in localStorage: ${local}`);
                        const files = Object.keys(await storedFiles(context, game));
                        assert.ok(files.length > local.length, `the rest in IndexedDB: ${files}`);
                    });
                });
            }

            for (const [turn, errorName] of [['full', 'QuotaExceededError'], ['refusing', 'InvalidStateError']]) {
                it(`keeps the game in IndexedDB when the storage turns ${turn} mid-play`, async () => {
                    await inPhoneContext(browser, async (context) => {
                        const phone = await GamePage.open(context, game);
                        await scoreAfterReload(phone, game, async () => {
                            await phone.page.evaluate(refuseWrites, errorName);
                            await context.addInitScript(refuseWrites, errorName);
                        });
                    });
                });
            }

            it('says once that the game is not kept where IndexedDB cannot take what localStorage refuses', async () => {
                await inPhoneContext(browser, async (context) => {
                    await context.addInitScript(withoutStorage, ['indexedDB']);
                    const phone = await GamePage.open(context, game);
                    const warnings = [];
                    phone.page.on('console', (message) => warnings.push(message.text()));
                    await playFirstMove(phone, game);
                    await phone.page.evaluate(refuseWrites, 'QuotaExceededError');
                    await phone.dragCells(...SECOND_MOVE[game]);
                    await phone.until((s) => s.game.tutorialStep === 3 && s.game.ready, 'the second move');
                    await phone.setHidden(true);
                    const note = phone.page.locator('#note');
                    assert.match(await note.textContent(), /not keeping your game/);
                    assert.equal(warnings.filter((text) => /WARNING: .*not keeping/.test(text)).length, 1, 'told once');
                    assert.equal(warnings.filter((text) => /WARNING: cannot save 0game-data\.vrd/.test(text)).length, 1,
                        'the file named');
                    assert.deepEqual(phone.errors, []);
                });
            });

            it('leaves the records that it cannot read as they are, saves elsewhere, and says so', async () => {
                await inPhoneContext(browser, async (context) => {
                    const first = await GamePage.open(context, game);
                    await playFirstMove(first, game);
                    await first.setHidden(true);
                    await first.page.close();
                    const index = await openIndex(context);
                    const kept = await index.evaluate(() => ({ ...localStorage }));
                    assert.ok(savedScore(await storedFiles(context, game), ARCADE) > 0, 'a game in localStorage');

                    await context.addInitScript(refuseReads);
                    const phone = await GamePage.open(context, game);
                    await phone.page.locator('#note').waitFor({ state: 'visible' });
                    assert.match(await phone.page.locator('#note').textContent(), /will not give back the saves/);
                    await phone.shot(path.join(ROOT, 'build/web/shots', `${game}-phone-unreadable.png`));
                    await openMenu(phone);
                    await phone.tap('ZEN-MODE');
                    await phone.until((s) => s.game?.mode === ZEN && s.game.ready, 'a game of Zen');
                    await phone.setHidden(true);
                    let files = {};
                    for (let tries = 0; tries < 50 && !savedGame(files, ZEN); ++tries) {
                        await sleep(100);
                        files = await storedFiles(context, game);
                    }
                    assert.ok(savedGame(files, ZEN), 'the game saved in IndexedDB');
                    assert.deepEqual(await index.evaluate(() => ({ ...localStorage })), kept, 'localStorage as it was');
                    assert.deepEqual(phone.errors, []);
                });
            });
        });
    }
});

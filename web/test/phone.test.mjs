// Both games in a phone's browser, played by touch from the splash to a game continued after a reload, with
// the sound asleep while the page is hidden; controls that a finger hits on the smallest phone; and
// screenshots of a phone and a tablet, to be looked at.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test phone.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import {
    GamePage, launchBrowser, LITTLE_PHONE, PHONE, phoneContext, ROOT, siteUrl, sleep, TABLET,
} from './browser.mjs';
import { SEEN_TUTORIAL } from './saves.mjs';

const SHOTS = process.env.QUORBLE_SHOTS ?? path.join(ROOT, 'build/web/shots');
const ARCADE = 0;
const DIALOG_MS = 700;
// How far from a control's centre a finger may land and still take it, in CSS pixels; and where it misses.
const WITHIN_REACH = 18;
const BEYOND_REACH = 26;
const AROUND = [[-1, 0], [1, 0], [0, -1], [0, 1]];
// Long enough for a tap to have acted.
const TAP_MS = 300;

// The moves that the first game teaches, by its step: from one cell to another.
const TAUGHT_MOVES = {
    match: { 1: [[1, 3], [2, 3]], 2: [[3, 2], [3, 3]] },
    slider: { 1: [[1, 3], [3, 3]], 2: [[4, 1], [4, 4]] },
};
const isSpecial = (value) => value >= 101 && value <= 116;

// Steps that build on each other: after one fails, the rest are skipped.
function steps() {
    let failed = null;
    return (name, body) => it(name, async (t) => {
        if (failed) {
            t.skip(`after "${failed}" failed`);
            return;
        }
        try {
            await body(t);
        } catch (error) {
            failed = name;
            throw error;
        }
    });
}

const shot = (game, screen, scene) => path.join(SHOTS, `${game}-${screen}-${scene}.png`);

// The canvas covers the page exactly, with nothing to scroll or zoom, and has a pixel for each of the device's.
function assertFillsTheScreen({ box, pixels, window, scroll, ratio, zoom }) {
    assert.deepEqual(box, [0, 0, ...window], 'the canvas covers the page');
    assert.deepEqual(pixels, window.map((size) => Math.round(size * ratio)), 'a canvas pixel for each of the device');
    assert.ok(scroll[0] <= window[0] && scroll[1] <= window[1], `nothing to scroll: ${scroll} in ${window}`);
    assert.equal(zoom, 1);
}

function savedGame(files, mode) {
    const name = Object.keys(files).find((key) => key.endsWith(`/${mode}game-data.vrd`));
    return name ? JSON.parse(files[name]) : null;
}

// The score and the seconds left in a saved game, wherever its record keeps them.
function savedFigures(record) {
    const text = JSON.stringify(record);
    const figure = (name) => Number(text.match(new RegExp(`"${name}":(-?\\d+)`))?.[1]);
    return { score: figure('score'), remainingTime: figure('remainingTime') };
}

// The audio's state once it has had a moment to become the one wanted.
async function audioSoon(page, wanted = 'running') {
    for (let tries = 0; tries < 20 && (await page.audioState()) !== wanted; ++tries) {
        await sleep(100);
    }
    return page.audioState();
}

// Waits for the saved arcade game to hold these figures, and gives the figures that it holds.
async function awaitSave(page, wanted, patience = 5000) {
    const deadline = Date.now() + patience;
    for (;;) {
        const saved = savedFigures(savedGame(await page.storedFiles(), ARCADE) ?? {});
        if (Object.entries(wanted).every(([name, value]) => saved[name] === value) || Date.now() > deadline) {
            return saved;
        }
        await sleep(100);
    }
}

// Closes the messages that follow, one by one, until the board is in play; gives its state.
async function closeMessages(page) {
    for (let closed = 0; ; ++closed) {
        const isInPlay = (s) => s.game.ready && s.game.tutorialStep === 0;
        const state = await page.until((s) => s.overlay || isInPlay(s), 'play or a message');
        if (!state.overlay || closed === 3) {
            return page.until((s) => !s.overlay && s.game.ready, 'play');
        }
        // Once it has opened.
        await sleep(DIALOG_MS);
        await page.tap('close-button');
        await sleep(DIALOG_MS);
    }
}

let browser;
before(async () => {
    mkdirSync(SHOTS, { recursive: true });
    browser = await launchBrowser();
});
after(async () => browser?.close());

for (const game of ['match', 'slider']) {
    describe(`${game} on a phone`, () => {
        const step = steps();
        let context;
        let phone;
        let beforeReload;
        before(async () => {
            context = await phoneContext(browser, PHONE);
        });
        after(async () => context?.close());

        step('shows the splash, then the menu, sharp and filling the screen', async () => {
            phone = await GamePage.open(context, game);
            await phone.until((s) => s.scene === 'splash', 'the splash');
            await phone.until((s) => s.scene === 'menu', 'the menu');
            assertFillsTheScreen(await phone.layout());
            await phone.shot(shot(game, 'phone', 'menu'));
        });

        step('opens the modes with a tap, and the first touch starts the sound', async () => {
            assert.equal(await phone.audioState(), 'suspended', 'no sound before a touch');
            await phone.tap('PLAY-BUTTON');
            await phone.until((s) => s.overlay === 'gameModes', 'the modes');
            assert.equal(await audioSoon(phone), 'running');
        });

        step('deals the first game with its tutorial when a mode is tapped', async () => {
            await phone.tap('ARCADE-MODE');
            const state = await phone.until((s) => s.game?.tutorialStep === 1, 'the first lesson');
            assert.equal(state.scene, 'game-scene');
            assert.equal(state.game.score, 0);
            await phone.shot(shot(game, 'phone', 'tutorial'));
        });

        step('plays the first move by a drag, for points', async () => {
            await phone.dragCells(...TAUGHT_MOVES[game][1]);
            const state = await phone.until((s) => s.game.tutorialStep === 2, 'the second lesson');
            assert.ok(state.game.score > 0, `${state.game.score} points`);
        });

        step('plays out the tutorial: a second move, and a double tap (not a single one) on its special', async () => {
            await phone.dragCells(...TAUGHT_MOVES[game][2]);
            let state = await phone.until((s) => s.game.tutorialStep === 3 && s.game.ready, 'the third lesson');
            const row = state.game.board.findIndex((cells) => cells.some(isSpecial));
            const special = await phone.cell(row, state.game.board[row].findIndex(isSpecial));
            const scoreBefore = state.game.score;

            await phone.tapAt(special);
            await sleep(1000);
            state = await phone.state();
            assert.equal(state.game.tutorialStep, 3, 'one tap sets nothing off');
            assert.equal(state.game.score, scoreBefore);

            await phone.doubleTap(special);
            state = await closeMessages(phone);
            assert.equal(state.game.tutorialStep, 0);
            assert.ok(state.game.score > scoreBefore, 'the special scores');
        });

        step("takes the browser's back and Escape as the back key: pause, and back to play", async () => {
            const url = phone.page.url();
            for (const press of [() => phone.back(), () => phone.page.keyboard.press('Escape')]) {
                // Each once the dialog has finished opening or closing.
                await press();
                await phone.until((s) => s.overlay === 'pause', 'the pause');
                await sleep(DIALOG_MS);
                await phone.shot(shot(game, 'phone', 'pause'));
                await press();
                await phone.until((s) => s.overlay === null, 'play again');
                await sleep(DIALOG_MS);
            }
            assert.equal(phone.page.url(), url, 'still on the page');
        });

        step('saves when hidden, and plays on when shown again', async () => {
            const { game: hidden } = await phone.until((s) => s.game.ready && !s.overlay, 'a board at rest');
            await phone.setHidden(true);
            const saved = await awaitSave(phone, { score: hidden.score });
            assert.equal(saved.score, hidden.score, 'the score is saved');
            assert.equal(await audioSoon(phone, 'suspended'), 'suspended', 'the sound sleeps while hidden');

            await phone.setHidden(false);
            const shown = await phone.state();
            await phone.until((s) => s.game.remainingTime < shown.game.remainingTime, 'the clock to run', 5000);
            assert.equal(await audioSoon(phone), 'running');
        });

        step('continues a game saved before a reload, with the same board, score and time', async () => {
            await phone.page.keyboard.press('Escape');
            await phone.until((s) => s.overlay === 'pause', 'the pause');
            await sleep(DIALOG_MS);
            beforeReload = (await phone.state()).game;
            await phone.setHidden(true);
            const wanted = { score: beforeReload.score, remainingTime: beforeReload.remainingTime };
            assert.deepEqual(await awaitSave(phone, wanted), wanted, 'saved when hidden');

            await phone.page.reload();
            await phone.until((s) => s.scene === 'menu', 'the menu');
            await phone.tap('PLAY-BUTTON');
            await phone.tap('ARCADE-MODE');
            await phone.until((s) => s.overlay === 'newGameConfirmation', 'the question to continue');
            await phone.tap('CONTINUE');
            const { game: continued } = await phone.until((s) => s.game?.ready && !s.overlay, 'the continued game');
            assert.deepEqual(continued.board, beforeReload.board);
            assert.equal(continued.score, beforeReload.score);
            assert.equal(continued.remainingTime, beforeReload.remainingTime);
            await phone.shot(shot(game, 'phone', 'continued'));
            assert.deepEqual(phone.errors, [], 'no error on the page');
        });
    });

    describe(`${game} on the smallest phone`, () => {
        const step = steps();
        let context;
        let phone;
        const offsetFrom = ([x, y], distance) => AROUND.map(([dx, dy]) => [x + dx * distance, y + dy * distance]);
        const isAutoHintOn = async () => (await phone.state()).frames.includes('checked');
        before(async () => {
            context = await phoneContext(browser, LITTLE_PHONE);
            // A player who has seen the tutorial, so that the game can pause at once.
            const index = await context.newPage();
            await index.goto(`${siteUrl()}index.html`);
            await index.evaluate(([settings, name]) => localStorage.setItem(`quorble-${name}/state-data.vrd`, settings),
                [SEEN_TUTORIAL, game]);
            await index.close();
        });
        after(async () => context?.close());

        step("takes a finger that misses the pause's Auto Hints box by a little, not one further off, nor a mouse", async () => {
            phone = await GamePage.open(context, game);
            await phone.until((s) => s.scene === 'menu', 'the menu');
            await phone.tap('PLAY-BUTTON');
            await phone.tap('ARCADE-MODE');
            await phone.until((s) => s.scene === 'game-scene', 'the game');
            await closeMessages(phone);
            await phone.page.keyboard.press('Escape');
            await phone.until((s) => s.overlay === 'pause', 'the pause');
            await sleep(DIALOG_MS);
            await phone.shot(shot(game, 'little-phone', 'pause'));
            const box = await phone.find('checked');
            assert.ok(box, 'Auto Hints is on');
            for (const point of offsetFrom(box, WITHIN_REACH)) {
                const wasOn = await isAutoHintOn();
                await phone.tapAt(point);
                await phone.until((s) => s.frames.includes('checked') !== wasOn, `Auto Hints turned at ${point}`, 2000);
            }
            const [beyond] = offsetFrom(box, BEYOND_REACH);
            const [near] = offsetFrom(box, WITHIN_REACH);
            await phone.tapAt(beyond);
            await phone.page.mouse.click(...near);
            await sleep(TAP_MS);
            assert.ok(await isAutoHintOn(), 'neither a finger beyond reach nor a mouse beside the box turns it');
        });

        step('closes the pause at a tap that misses its close button by a little on any side', async () => {
            for (const point of offsetFrom(await phone.find('close-button'), WITHIN_REACH)) {
                await phone.tapAt(point);
                await phone.until((s) => s.overlay === null, `the pause closed at ${point}`, 2000);
                await sleep(DIALOG_MS);
                await phone.page.keyboard.press('Escape');
                await phone.until((s) => s.overlay === 'pause', 'the pause again');
                await sleep(DIALOG_MS);
            }
            assert.deepEqual(phone.errors, [], 'no error on the page');
        });
    });

    describe(`${game} on a tablet`, () => {
        const step = steps();
        let context;
        let tablet;
        before(async () => {
            context = await phoneContext(browser, TABLET);
        });
        after(async () => context?.close());

        step('fills the screen, and takes a mouse as well as a finger', async () => {
            tablet = await GamePage.open(context, game);
            await tablet.until((s) => s.scene === 'menu', 'the menu');
            assertFillsTheScreen(await tablet.layout());
            await tablet.shot(shot(game, 'tablet', 'menu'));
            await tablet.awaitInput();
            await tablet.page.mouse.click(...(await tablet.find('PLAY-BUTTON')));
            await tablet.until((s) => s.overlay === 'gameModes', 'the modes');
            await tablet.tap('ARCADE-MODE');
            await tablet.until((s) => s.game?.tutorialStep === 1, 'the first lesson');
            await tablet.shot(shot(game, 'tablet', 'tutorial'));
        });

        step('follows a turn of the device, and takes a move on the turned board', async () => {
            const inLandscape = await tablet.cell(1, 3);
            await tablet.page.setViewportSize({ width: TABLET.height, height: TABLET.width });
            await sleep(500);
            assertFillsTheScreen(await tablet.layout());
            const [x, y] = await tablet.cell(1, 3);
            assert.ok(x > 0 && x < TABLET.height && y > 0 && y < TABLET.width, `a cell at ${x}, ${y}`);
            await tablet.shot(shot(game, 'tablet', 'turned'));
            await tablet.dragCells(...TAUGHT_MOVES[game][1]);
            await tablet.until((s) => s.game.tutorialStep === 2, 'the second lesson');

            await tablet.page.setViewportSize({ width: TABLET.width, height: TABLET.height });
            await sleep(500);
            assertFillsTheScreen(await tablet.layout());
            const back = await tablet.cell(1, 3);
            const moved = Math.hypot(back[0] - inLandscape[0], back[1] - inLandscape[1]);
            assert.ok(moved < 1, `the cell is back in its place: ${back} from ${inLandscape}`);
            assert.deepEqual(tablet.errors, [], 'no error on the page');
        });
    });
}

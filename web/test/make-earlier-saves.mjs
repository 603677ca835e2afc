// Makes fixtures/earlier-saves.json: what the build before the save layer of today, which kept each game's folder
// in one IndexedDB database, wrote for a player of both games. Build that commit's site (857ce20, the parent of the
// one that replaced the layer), serve it, and run this against it:
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node make-earlier-saves.mjs
//
// With --after-first-carry-over, against a site of 12cb5a6, whose carry-over skipped every file of that build and
// marked itself done, it makes fixtures/after-first-carry-over.json instead: what that build left in localStorage
// for the same player, who came back to fresh games, left the Arcade one unplayed, played the tutorial and some
// of Zen again, and turned the music down.
//
// In a browser profile of its own, each game is played as a player would: the tutorial finished in a first Arcade
// game, that game played to its end for a high score, a second Arcade game left mid-level with a score, a Zen game
// left with a score, and the sound and the music turned down. Every record of each database is then written out as
// it is stored: its key, and its value's fields with their types, a typed array with the whole buffer that it views.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserPath, GamePage, launchProfile, phoneOptions, ROOT, siteUrl, sleep } from './browser.mjs';
import { FIRST_MOVE, writeDatabases } from './saves.mjs';

const FIXTURES = path.join(ROOT, 'web/test/fixtures');
const EARLIER = path.join(FIXTURES, 'earlier-saves.json');
const AFTER_FIRST_CARRY_OVER = path.join(FIXTURES, 'after-first-carry-over.json');
// The tutorial's second move, in each game.
const SECOND_MOVE = { match: [[3, 2], [3, 3]], slider: [[4, 1], [4, 4]] };
const SIDE = 8;
// The first Arcade level lasts 210 s once the tutorial is over.
const LEVEL_OVER_MS = 300_000;
const MOVES_A_GAME = 3;
// Where the finger takes a volume's knob: near the left end of its bar, in CSS pixels from the bar's middle.
const KNOB_LEFT_PX = -30;
const ROW_PX = 39;
// For the earlier build to write what the program saved.
const SYNC_MS = 1500;

const isColor = (value) => value >= 1 && value <= 7;

// Whether the board holds a run of three or more of one colour.
function hasRun(board) {
    const at = (row, col) => board[row]?.[col];
    for (let row = 0; row < SIDE; ++row) {
        for (let col = 0; col < SIDE; ++col) {
            const value = at(row, col);
            if (isColor(value) && ((at(row, col + 1) === value && at(row, col + 2) === value) ||
                (at(row + 1, col) === value && at(row + 2, col) === value))) {
                return true;
            }
        }
    }
    return false;
}

// The moves that make a run, as pairs of cells: swaps of neighbours in Match, slides of a whole line round its
// ends in Slider.
function movesOn(board, locked, game) {
    const isLocked = (row, col) => locked.some(([r, c]) => r === row && c === col);
    const moves = [];
    if (game === 'match') {
        for (let row = 0; row < SIDE; ++row) {
            for (let col = 0; col < SIDE; ++col) {
                for (const [toRow, toCol] of [[row, col + 1], [row + 1, col]]) {
                    if (toRow >= SIDE || toCol >= SIDE || isLocked(row, col) || isLocked(toRow, toCol)) {
                        continue;
                    }
                    const swapped = board.map((line) => [...line]);
                    [swapped[row][col], swapped[toRow][toCol]] = [board[toRow][toCol], board[row][col]];
                    if (isColor(board[row][col]) && isColor(board[toRow][toCol]) && hasRun(swapped)) {
                        moves.push([[row, col], [toRow, toCol]]);
                    }
                }
            }
        }
        return moves;
    }
    for (let line = 0; line < SIDE; ++line) {
        for (const isRow of [true, false]) {
            const cells = Array.from({ length: SIDE }, (_, i) => (isRow ? [line, i] : [i, line]));
            if (cells.some(([row, col]) => isLocked(row, col) || !board[row][col])) {
                continue;
            }
            for (let by = 1; by < 3; ++by) {
                const slid = board.map((row) => [...row]);
                cells.forEach(([row, col], i) => {
                    const [fromRow, fromCol] = cells[(i - by + SIDE) % SIDE];
                    slid[row][col] = board[fromRow][fromCol];
                });
                if (hasRun(slid)) {
                    moves.push([cells[1], cells[1 + by]]);
                }
            }
        }
    }
    return moves;
}

// The earlier build's page has no word on whether it takes input yet: it does once the program runs.
class EarlierPage extends GamePage {
    async awaitInput() {
        await this.until(() => true, 'the program');
        await this.page.waitForFunction(() => window.quorble.takesInput?.() ?? true);
    }
}

async function openGame(context, game) {
    const page = await context.newPage();
    const phone = new EarlierPage(page, await context.newCDPSession(page), game);
    page.on('console', (message) => /WARNING|rror/.test(message.text()) && console.log(`${game}:`, message.text()));
    await page.goto(`${siteUrl()}${game}.html`);
    await phone.until((s) => s.scene === 'menu', 'the menu');
    return phone;
}

// Taps again while the tap is not taken, as a menu that is still coming in may do.
async function tapUntil(phone, frame, holds, what) {
    for (let taps = 1; ; ++taps) {
        await phone.tap(frame);
        try {
            return await phone.until(holds, what, taps < 5 ? 3000 : undefined);
        } catch (error) {
            if (taps >= 5) {
                await phone.shot(path.join(os.tmpdir(), `earlier-${phone.game}-stuck.png`));
                throw error;
            }
        }
    }
}

async function chooseMode(phone, mode) {
    await tapUntil(phone, 'PLAY-BUTTON', (s) => s.overlay === 'gameModes', 'the modes');
    await phone.tap(mode);
    const state = await phone.until((s) => s.overlay === 'newGameConfirmation' || s.game?.ready, 'a game');
    if (state.overlay === 'newGameConfirmation') {
        await phone.tap('NEW-GAME');
    }
    return phone.until((s) => s.game?.ready && !s.overlay && s.game.board.length === SIDE, 'a dealt board');
}

// Plays moves that score, each once the board is ready again; gives the score.
async function playMoves(phone, game, count) {
    let state = await phone.until((s) => s.game?.ready, 'a ready board');
    for (let played = 0; played < count;) {
        const before = state.game.score;
        const [move] = movesOn(state.game.board, state.game.locked ?? [], game);
        if (!move) {
            throw new Error(`no move on ${JSON.stringify(state.game.board)}`);
        }
        await phone.dragCells(...move);
        await sleep(500);
        state = await phone.until((s) => s.game?.ready && !s.overlay, 'the board at rest');
        played += state.game.score > before ? 1 : 0;
    }
    return state.game.score;
}

// From the menu, or from a game just dealt with the tutorial.
async function finishTutorial(phone, game, fromMenu = true) {
    if (fromMenu) {
        await tapUntil(phone, 'PLAY-BUTTON', (s) => s.overlay === 'gameModes', 'the modes');
        await phone.tap('ARCADE-MODE');
    }
    await phone.until((s) => s.game?.tutorialStep === 1, 'the first lesson');
    await phone.dragCells(...FIRST_MOVE[game]);
    await phone.until((s) => s.game.tutorialStep === 2 && s.game.ready, 'the second lesson');
    await phone.dragCells(...SECOND_MOVE[game]);
    const { game: { board } } = await phone.until((s) => s.game.tutorialStep === 3 && s.game.ready, 'the third');
    const row = board.findIndex((line) => line.some((value) => value > 100));
    await phone.doubleTap(await phone.cell(row, board[row].findIndex((value) => value > 100)));
    // Arcade's first message, which a tap closes before the power-up fires.
    for (let taps = 0; taps < 10 && (await phone.state()).game.tutorialStep !== 0; ++taps) {
        const { overlay } = await phone.state();
        if (overlay) {
            await phone.tap('close-button', 2000).catch(() => phone.page.touchscreen.tap(10, 10));
        }
        await sleep(1000);
    }
    await phone.until((s) => s.game.tutorialStep === 0 && s.game.ready && !s.overlay, 'the tutorial over');
}

async function pauseToMenu(phone) {
    await phone.awaitInput();
    await phone.back();
    await phone.until((s) => s.overlay === 'pause', 'the pause');
    await phone.tap('MENU');
    await phone.until((s) => s.scene === 'menu', 'the menu');
}

// The bar that shows on top is the sound's; the music's is a row above it.
async function turnDown(phone, rowsUp = 0) {
    await tapUntil(phone, 'OPTIONS-BUTTON', (s) => s.overlay === 'options', 'the options');
    const [x, y] = await phone.find('music-bar');
    await phone.page.touchscreen.tap(x + KNOB_LEFT_PX, y - rowsUp * ROW_PX);
    await sleep(300);
    await phone.shot(path.join(os.tmpdir(), `earlier-${phone.game}-options.png`));
    await phone.tap('close-button');
    await phone.until((s) => !s.overlay, 'the options closed');
}

async function play(context, game) {
    const phone = await openGame(context, game);
    await finishTutorial(phone, game);
    await playMoves(phone, game, 1);
    const over = await phone.until((s) => s.overlay === 'gameOver', 'the first game over', LEVEL_OVER_MS);
    await tapUntil(phone, 'MENU', (s) => s.scene === 'menu', 'the menu');

    await chooseMode(phone, 'ARCADE-MODE');
    const arcade = await playMoves(phone, game, MOVES_A_GAME);
    await pauseToMenu(phone);
    await chooseMode(phone, 'ZEN-MODE');
    const zen = await playMoves(phone, game, MOVES_A_GAME);
    await pauseToMenu(phone);
    await turnDown(phone);
    // The high scores show in a view of their own, drawn over the menu.
    await phone.tap('CROWN-BUTTON');
    await sleep(1500);
    const { texts } = await phone.state();
    await phone.shot(path.join(os.tmpdir(), `earlier-${game}-crown.png`));
    await phone.setHidden(true);
    await sleep(SYNC_MS);
    await phone.page.close();
    console.log(`${game}: high score ${over.game?.score}, Arcade ${arcade}, Zen ${zen}, crown ${JSON.stringify(texts)}`);
    return { arcade, zen };
}

// Every database of the origin, each record as it is stored. Runs in the page.
async function readDatabases() {
    const done = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
    const base64 = (buffer) => {
        let text = '';
        for (const byte of new Uint8Array(buffer)) {
            text += String.fromCharCode(byte);
        }
        return btoa(text);
    };
    const encode = (value) => {
        if (value instanceof Date) {
            return { type: 'Date', time: value.getTime() };
        }
        if (ArrayBuffer.isView(value)) {
            return {
                type: value.constructor.name, buffer: base64(value.buffer), byteOffset: value.byteOffset,
                length: value.length,
            };
        }
        if (value instanceof ArrayBuffer) {
            return { type: 'ArrayBuffer', buffer: base64(value) };
        }
        if (value !== null && typeof value === 'object') {
            return { type: 'Object', fields: Object.fromEntries(Object.entries(value).map(([k, v]) => [k, encode(v)])) };
        }
        return { type: typeof value, value };
    };
    const databases = [];
    for (const { name, version } of await indexedDB.databases()) {
        const db = await done(indexedDB.open(name));
        const stores = [];
        for (const storeName of db.objectStoreNames) {
            const store = db.transaction(storeName).objectStore(storeName);
            const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
            stores.push({
                name: storeName,
                keyPath: store.keyPath,
                autoIncrement: store.autoIncrement,
                indexes: [...store.indexNames].map((index) => {
                    const { keyPath, unique, multiEntry } = store.index(index);
                    return { name: index, keyPath, unique, multiEntry };
                }),
                records: keys.map((key, i) => ({ key, value: encode(values[i]) })),
            });
        }
        db.close();
        databases.push({ name, version, stores });
    }
    return databases.sort((a, b) => (a.name < b.name ? -1 : 1));
}

// Today's build with the earlier saves: its carry-over has run, and the player played on.
async function playOn(context, game) {
    const first = await openGame(context, game);
    // The tutorial takes no back key: the player closes the page.
    await chooseMode(first, 'ARCADE-MODE');
    await first.setHidden(true);
    await first.page.close();
    const phone = await openGame(context, game);
    await chooseMode(phone, 'ZEN-MODE');
    await finishTutorial(phone, game, false);
    const zen = await playMoves(phone, game, MOVES_A_GAME + 2);
    await pauseToMenu(phone);
    await turnDown(phone, 1);
    await phone.setHidden(true);
    await phone.page.close();
    console.log(`${game}: Zen ${zen}`);
    return { zen };
}

const isAfterFirstCarryOver = process.argv.includes('--after-first-carry-over');
const folder = mkdtempSync(path.join(os.tmpdir(), 'quorble-earlier-'));
const version = execFileSync(browserPath(), ['--version'], { encoding: 'utf8' }).match(/(\d+)\./)[1];
const context = await launchProfile(folder, phoneOptions(version));
try {
    const index = await context.newPage();
    await index.goto(`${siteUrl()}index.html`);
    if (isAfterFirstCarryOver) {
        await index.evaluate(writeDatabases, JSON.parse(readFileSync(EARLIER, 'utf8')).databases);
    }
    // One game after the other: a page that is not in front may be given few frames.
    const played = [];
    for (const game of ['match', 'slider']) {
        played.push(await (isAfterFirstCarryOver ? playOn : play)(context, game));
    }
    const scores = Object.fromEntries(['match', 'slider'].map((game, i) => [game, played[i]]));
    if (isAfterFirstCarryOver) {
        const localStorage = await index.evaluate(() => ({ ...window.localStorage }));
        writeFileSync(AFTER_FIRST_CARRY_OVER, `${JSON.stringify({ scores, localStorage }, null, 1)}\n`);
    } else {
        const databases = await index.evaluate(readDatabases);
        writeFileSync(EARLIER, `${JSON.stringify({ scores, databases }, null, 1)}\n`);
    }
} finally {
    await context.close();
    rmSync(folder, { recursive: true, force: true });
}

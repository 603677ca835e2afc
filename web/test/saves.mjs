// What the tests of the saves share: the records that a page keeps, and the way to a first move.

import { GamePage, inPhoneContext, siteUrl } from './browser.mjs';

export const ARCADE = 0;
export const ZEN = 1;
// The first move that each game's tutorial teaches, and that scores.
export const FIRST_MOVE = { match: [[1, 3], [2, 3]], slider: [[1, 3], [3, 3]] };
// The settings of a player who has seen the tutorial.
export const SEEN_TUTORIAL = JSON.stringify({ firstRun: false, showedTutorial: true, autoHint: true });
export const LEAVES = ['close', 'reload', 'another address'];

// A browser that lacks these, as some private windows and embedded views do.
export function withoutStorage(kinds) {
    for (const kind of kinds) {
        Object.defineProperty(window, kind, {
            configurable: true,
            get: () => {
                throw new DOMException(`no ${kind} here`, 'SecurityError');
            },
        });
    }
}

export function savedGame(files, mode) {
    const name = Object.keys(files).find((key) => key.endsWith(`/${mode}game-data.vrd`));
    return name ? JSON.parse(files[name]) : null;
}

export const savedScore = (files, mode) => Number(JSON.stringify(savedGame(files, mode) ?? {}).match(/"score":(\d+)/)?.[1]);

// The site's index, which runs no game: a place to look at and set what the origin keeps.
export async function openIndex(context) {
    const page = await context.newPage();
    await page.goto(`${siteUrl()}index.html`);
    return page;
}

export async function storedFiles(context, game) {
    const index = await openIndex(context);
    const files = await new GamePage(index, null, game).storedFiles();
    await index.close();
    return files;
}

export async function openMenu(phone) {
    await phone.until((s) => s.scene === 'menu', 'the menu');
    await phone.tap('PLAY-BUTTON');
    await phone.until((s) => s.overlay === 'gameModes', 'the modes');
}

// From a first visit to the tutorial's first move played; gives the state after it.
export async function playFirstMove(phone, game) {
    await openMenu(phone);
    await phone.tap('ARCADE-MODE');
    await phone.until((s) => s.game?.tutorialStep === 1, 'the first lesson');
    await phone.dragCells(...FIRST_MOVE[game]);
    return (await phone.until((s) => s.game.tutorialStep === 2 && s.game.ready, 'the move played')).game;
}

// Plays a move and leaves the page at once; gives the score shown and the score kept.
export async function leaveAtOnce(browser, game, leave) {
    return inPhoneContext(browser, async (context) => {
        const phone = await GamePage.open(context, game);
        const { score } = await playFirstMove(phone, game);
        if (leave === 'close') {
            await phone.page.close();
        } else if (leave === 'reload') {
            await phone.page.reload({ waitUntil: 'commit' });
        } else {
            await phone.page.goto(`${siteUrl()}index.html`, { waitUntil: 'commit' });
        }
        return { score, kept: savedScore(await storedFiles(context, game), ARCADE) };
    });
}

// Measures the page in headless Chromium: what it costs to reach the menu, what the offline copy holds at each
// resolution of the pictures, the frame rate and CPU of busy play, and the CPU at rest; beside the desktop build's
// busy play. Then a first visit over a phone's slow network, with a phone's slower processor: when the loading
// screen shows, the menu takes a tap and a first game takes a touch, and the bytes fetched before each; and how soon
// a repeat visit's menu takes a tap. Then first visits over a phone's lossy link, which cuts and stalls answers,
// from a stock static server of a copy of the built site: whether each reaches a first game's board, how soon the
// menu and the board take a touch, and the longest time that the page shows nothing moving and no words. Prints
// each figure with its aim, and fails when one is missed.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node bench.mjs [DESKTOP_BENCH_PROGRAM]
//     QUORBLE_BENCH=first-visit QUORBLE_SITE=http://127.0.0.1:PORT/ node bench.mjs
//     QUORBLE_BENCH=lossy node bench.mjs    # of build/web/site as built

import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
    filesPlayed, GamePage, imageSuffix, launchBrowser, phoneContext, ROOT, siteUrl, sleep, SMALL_PHONE,
} from './browser.mjs';
import { phoneLink, stockServer } from './network.mjs';
import { FIRST_MOVE } from './saves.mjs';

// The first is the yardstick of busy play. One screen for each resolution of the pictures; play is measured on two.
const SCREENS = [
    { name: '1280x720', width: 1280, height: 720, scale: 1, play: true },
    { name: '2532x1170', width: 844, height: 390, scale: 3, play: true },
    { name: '800x480', ...SMALL_PHONE, play: false },
];
// As the desktop build's own benchmark plays.
const MUSIC_FADE_MS = 6500;
const DEAL_MS = 9000;
const REST_MS = 6000;
const BUSY_MS = 25_000;
const MOVE_INTERVAL_MS = 300;
const MOVES_PER_SPECIAL = 6;
const LONG_LEVEL = 1001;
const SECONDS_LEFT = 200;
const SPECIALS = [[0, 0, 101], [1, 6, 104], [3, 2, 110], [5, 7, 111], [6, 1, 103], [7, 4, 112]];

const AIMS = { menuMB: 15, menuSeconds: 5, busyFps: 60, restShare: 0.1 };
const POLL_MS = 200;
const KEEP_PATIENCE_MS = 60_000;
const MB = 1024 * 1024;
const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
// Colours and stones make runs.
const isMatchable = (value) => (value >= 1 && value <= 7) || (value >= 11 && value <= 14);
const isSpecial = (value) => value >= 101 && value <= 116;

// The browser's processes by kind, with their CPU time so far in seconds: all that descend from this one.
function browserProcesses() {
    const rootPid = process.pid;
    const all = [];
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const type = readFileSync(`/proc/${entry}/cmdline`, 'utf8').match(/--type=([\w-]+)/)?.[1] ?? 'browser';
            all.push({ pid: Number(entry), ppid: Number(fields[1]), type,
                cpu: (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND });
        } catch {
            // It ended meanwhile.
        }
    }
    const ours = new Set([rootPid]);
    for (let grew = true; grew;) {
        grew = false;
        for (const process of all) {
            if (!ours.has(process.pid) && ours.has(process.ppid)) {
                ours.add(process.pid);
                grew = true;
            }
        }
    }
    return all.filter((process) => ours.has(process.pid) && process.pid !== rootPid);
}

function cpuOf(processes) {
    const sum = (type) => processes.filter((p) => !type || p.type === type).reduce((total, p) => total + p.cpu, 0);
    return { renderer: sum('renderer'), gpu: sum('gpu-process'), all: sum() };
}

// CPU in cores while the action runs, or for the time given; with the frames a second when asked.
async function measure(page, time, { action = () => sleep(time), countFrames = false } = {}) {
    const frames = () => page.page.evaluate(() => window.benchFrames ?? 0);
    if (countFrames) {
        await page.page.evaluate(() => {
            window.benchFrames = 0;
            const count = () => {
                window.benchFrames += 1;
                requestAnimationFrame(count);
            };
            requestAnimationFrame(count);
        });
    }
    const [start, startCpu] = [performance.now(), cpuOf(browserProcesses())];
    await action();
    const seconds = (performance.now() - start) / 1000;
    const cpu = cpuOf(browserProcesses());
    const cores = (type) => (cpu[type] - startCpu[type]) / seconds;
    return {
        cpu: cores('renderer') + cores('gpu'),
        renderer: cores('renderer'),
        gpu: cores('gpu'),
        allCpu: cores('all'),
        fps: countFrames ? await frames() / seconds : null,
    };
}

// A page that only clears its canvas, a new colour each frame: what the browser costs for a frame of this size
// with nothing drawn.
const BARE_PAGE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>
html, body { margin: 0; height: 100%; overflow: hidden }
canvas { display: block; width: 100vw; height: 100vh }
</style>
<canvas></canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext('webgl2', { alpha: false, antialias: false });
let frame = 0;
const draw = () => {
    gl.clearColor(++frame % 60 / 60, 0.2, 0.3, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    requestAnimationFrame(draw);
};
requestAnimationFrame(draw);
</script>`;

async function measureBarePage(context) {
    const page = await context.newPage();
    await page.setContent(BARE_PAGE);
    await sleep(2000);
    const figures = await measure(new GamePage(page, null), REST_MS, { countFrames: true });
    await page.close();
    return figures;
}

// Goes to the game's page with an empty cache, and counts what crosses the network until the menu shows.
async function loadToMenu(context, game) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    let bytes = 0;
    cdp.on('Network.loadingFinished', (event) => {
        bytes += event.encodedDataLength;
    });
    const start = performance.now();
    await page.goto(`${siteUrl()}${game}.html`, { waitUntil: 'commit' });
    const gamePage = new GamePage(page, cdp, game);
    await gamePage.until((s) => s.scene === 'menu', 'the menu');
    const seconds = (performance.now() - start) / 1000;
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    return { gamePage, seconds, megabytes: bytes / MB };
}

// The records of a player who has seen the tutorial, and an arcade game saved on a long level.
function preparedFiles(specials) {
    const board = {};
    for (let row = 0; row < 8; ++row) {
        board[row] = {};
        for (let col = 0; col < 8; ++col) {
            // An empty cell is dealt a colour that matches nothing.
            board[row][col] = { colorValue: 0, value: specials.find(([r, c]) => r === row && c === col)?.[2] ?? 0 };
        }
    }
    return {
        'kelmar-flag.vrd': { kelmar: true },
        'state-data.vrd': { showedTutorial: true, autoHint: false, showedArcadeDialog: [true, true, true, true] },
        '0game-data.vrd': {
            levelData: { gameOver: false, level: LONG_LEVEL, score: 0, remainingTime: SECONDS_LEFT, mode: 0,
                arcadeMode: { stones: 0 } },
            pointData: { levelPoints: 0 },
            boardData: { board },
        },
    };
}

// Writes files beside those that the game keeps, from a page of the site that runs no game.
async function storeFiles(page, game, files) {
    await page.goto(siteUrl());
    await page.evaluate(([folder, contents]) => {
        for (const [file, json] of Object.entries(contents)) {
            localStorage.setItem(`${folder}/${file}`, json);
        }
    }, [`quorble-${game}`, Object.fromEntries(Object.entries(files).map(([name, record]) => [name, JSON.stringify(record)]))]);
}

async function continueArcade(page, game) {
    await page.page.goto(`${siteUrl()}${game}.html`);
    await page.until((s) => s.scene === 'menu', 'the menu');
    await page.tap('PLAY-BUTTON');
    await page.tap('ARCADE-MODE');
    await page.tap('CONTINUE');
    await page.until((s) => s.game?.ready && !s.overlay, 'the saved game');
}

// A swap that makes a run of three, from the board's values.
function matchingSwap(board) {
    const at = (row, col) => (row >= 0 && row < 8 && col >= 0 && col < 8 ? board[row][col] : -1);
    const runs = (cells, row, col) => {
        const value = cells[row][col];
        const count = (dr, dc) => {
            let n = 0;
            while (isMatchable(value) && (cells[row + (n + 1) * dr]?.[col + (n + 1) * dc]) === value) {
                ++n;
            }
            return n;
        };
        return count(0, 1) + count(0, -1) >= 2 || count(1, 0) + count(-1, 0) >= 2;
    };
    for (let row = 0; row < 8; ++row) {
        for (let col = 0; col < 8; ++col) {
            for (const [toRow, toCol] of [[row, col + 1], [row + 1, col]]) {
                if (!isMatchable(at(row, col)) || !isMatchable(at(toRow, toCol))) {
                    continue;
                }
                const cells = board.map((line) => [...line]);
                [cells[row][col], cells[toRow][toCol]] = [cells[toRow][toCol], cells[row][col]];
                if (runs(cells, row, col) || runs(cells, toRow, toCol)) {
                    return [[row, col], [toRow, toCol]];
                }
            }
        }
    }
    return null;
}

// A move every few hundred milliseconds, every sixth one setting off a special piece where there is one.
async function playBusily(page, time) {
    const cells = [];
    for (let row = 0; row < 8; ++row) {
        cells.push(await Promise.all([...Array(8).keys()].map((col) => page.cell(row, col))));
    }
    const end = performance.now() + time;
    const overlays = new Set();
    let moves = 0;
    while (performance.now() < end) {
        const next = performance.now() + MOVE_INTERVAL_MS;
        const { overlay, game: { board } } = await page.state();
        if (overlay) {
            overlays.add(overlay);
        }
        const specialRow = board.findIndex((line) => line.some(isSpecial));
        if (moves % MOVES_PER_SPECIAL === MOVES_PER_SPECIAL - 1 && specialRow >= 0) {
            await page.doubleTap(cells[specialRow][board[specialRow].findIndex(isSpecial)]);
            ++moves;
        } else {
            const swap = matchingSwap(board);
            if (swap) {
                const [from, to] = swap.map(([row, col]) => cells[row][col]);
                await page.touch('touchStart', from);
                await page.touch('touchMove', to);
                await page.touch('touchEnd', to);
                ++moves;
            }
        }
        await sleep(next - performance.now());
    }
    return { moves, score: (await page.state()).game.score, overlays: [...overlays].join(' ') };
}

// The bytes of each file in the worker's caches, by path from the site's folder.
const offlineCopy = (page) => page.evaluate(async () => {
    const scope = new URL('./', location.href).href;
    const sizes = {};
    for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) {
            sizes[request.url.slice(scope.length)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
        }
    }
    return sizes;
});

// Waits until the worker keeps the files, and gives all that it holds.
async function awaitCopy(page, files, patience = KEEP_PATIENCE_MS) {
    for (const deadline = Date.now() + patience; ; await sleep(POLL_MS)) {
        const copy = await offlineCopy(page);
        if (files.every((file) => file in copy)) {
            return copy;
        }
        if (Date.now() > deadline) {
            throw new Error(`the offline copy never held the ${files.length} files played`);
        }
    }
}

// The page keeps its files offline once a first game has started and all of them are in.
async function startFirstGame(page) {
    await page.until((s) => s.scene === 'menu', 'the menu');
    await page.tap('PLAY-BUTTON');
    await page.until((s) => s.overlay === 'gameModes', 'the modes');
    await page.tap('ARCADE-MODE');
    await page.until((s) => s.scene === 'game-scene', 'the game');
}

// Waits until the worker keeps what both games play at the resolution of the open page, each once a first game
// has started in it; gives the bytes of each game's files, and of all that it holds. The page is back at its menu
// after.
async function measureCopy(context, page) {
    const suffix = await imageSuffix(page.page);
    const played = { match: await filesPlayed(siteUrl(), 'match', suffix),
        slider: await filesPlayed(siteUrl(), 'slider', suffix) };
    const keeps = (files) => awaitCopy(page.page, files);
    const megabytes = (copy, files) => files.reduce((total, file) => total + copy[file], 0) / MB;
    await startFirstGame(page);
    const first = await keeps(played.match);
    await page.page.reload();
    await page.until((s) => s.scene === 'menu', 'the menu');
    // The other game under the worker.
    const other = await GamePage.open(context, 'slider');
    await startFirstGame(other);
    const both = await keeps([...played.match, ...played.slider]);
    await other.page.close();
    return { suffix, match: megabytes(first, played.match), slider: megabytes(both, played.slider),
        both: megabytes(both, Object.keys(both)) };
}

async function measureScreen(screen) {
    const browser = await launchBrowser();
    try {
        const context = await phoneContext(browser, screen);
        const figures = { screen: screen.name, play: screen.play };
        if (screen.play) {
            figures.bare = await measureBarePage(context);
        }
        let page;
        for (const game of ['slider', 'match']) {
            await page?.page.close();
            const { gamePage, seconds, megabytes } = await loadToMenu(context, game);
            figures[game] = { seconds, megabytes };
            page = gamePage;
        }
        figures.copy = await measureCopy(context, page);
        figures.errors = page.errors;
        if (!screen.play) {
            return figures;
        }
        // Sound starts with a first touch, here on no button.
        await page.tapAt([2, 2]);
        await sleep(MUSIC_FADE_MS);
        figures.menu = await measure(page, REST_MS);
        figures.audio = await page.audioState();

        await storeFiles(page.page, 'match', preparedFiles([]));
        await continueArcade(page, 'match');
        await sleep(DEAL_MS);
        figures.still = await measure(page, REST_MS);

        await storeFiles(page.page, 'match', preparedFiles(SPECIALS));
        await continueArcade(page, 'match');
        let play;
        figures.busy = await measure(page, BUSY_MS, {
            action: async () => {
                play = await playBusily(page, BUSY_MS);
            },
            countFrames: true,
        });
        Object.assign(figures.busy, play);
        return figures;
    } finally {
        await browser.close();
    }
}

function measureDesktop(program) {
    const command = process.env.DISPLAY || process.env.WAYLAND_DISPLAY
        ? [program]
        : ['xvfb-run', '--auto-servernum', '--server-args', '-screen 0 1280x720x24 -noreset', program];
    const output = execFileSync(command[0], command.slice(1), {
        encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'ignore'],
    });
    const figures = Object.fromEntries(output.trim().split('\n').map((line) => line.split(' '))
        .map(([name, value]) => [name, Number(value)]));
    return { busy: { cpu: figures['busy.cpu'], fps: figures['busy.fps'] },
        menu: { cpu: figures['menu.cpu'] }, still: { cpu: figures['still.cpu'] } };
}

// A first visit over a phone's network, with the phone's processor: four times slower than this machine's.
const NETWORKS = [
    { name: 'Slow 4G', latencyMs: 150, downBitsPerSecond: 1.6e6, upBitsPerSecond: 750e3 },
    { name: '3G', latencyMs: 300, downBitsPerSecond: 750e3, upBitsPerSecond: 250e3 },
];
const CPU_SLOWDOWN = 4;
const VISIT_SCREENS = ['2532x1170', '1280x720'].map((name) => SCREENS.find((screen) => screen.name === name));
// The first visit's aims are those on Slow 4G at the phone's size. A repeat visit's, on every screen, is to be no
// slower than when the page took no tap before all its files were in: 6.2 to 7.9 s at loads of 20 to 40 here.
const VISIT_AIMS = { network: 'Slow 4G', screen: '2532x1170', loadingSeconds: 1, menuSeconds: 15, menuMB: 3,
    boardSeconds: 25, repeatMenuSeconds: 9 };
const VISIT_CAP_MS = 300_000;
// The visits wait mostly on the network, but each slows its processor: more at once would starve one another.
const VISITS_AT_ONCE = 4;
const TAP_INTERVAL_MS = 250;
const MOVE_TRY_INTERVAL_MS = 500;
// A move that was taken plays out before the next try.
const MOVE_SETTLE_MS = 5000;
const WATCH_MS = 50;
const FCP_PATIENCE_MS = 10_000;
// The worker keeps the game over the same slow network.
const COPY_PATIENCE_MS = 180_000;

// What came over the network, as it came: each response's body part by part, and its headers once it has
// finished. The lengths are those on the wire, so a compressed file counts as it was sent; what the browser's cache
// or the offline copy answered counts as nothing.
class Traffic {
    constructor() {
        this.bytes = 0;
        this.timeline = [[0, 0]];
        // By request, its bytes so far; null for one answered from a copy.
        this.requests = new Map();
    }

    heard(source, method, params) {
        const key = `${source} ${params.requestId}`;
        const counted = this.requests.get(key) ?? 0;
        if (method === 'Network.responseReceived') {
            const { fromDiskCache, fromServiceWorker, fromPrefetchCache } = params.response;
            if (fromDiskCache || fromServiceWorker || fromPrefetchCache) {
                this.requests.set(key, null);
            }
        } else if (counted !== null && method === 'Network.dataReceived') {
            this.add(key, counted, params.encodedDataLength);
        } else if (counted !== null && method === 'Network.loadingFinished') {
            this.add(key, counted, Math.max(0, params.encodedDataLength - counted));
        }
    }

    add(key, counted, bytes) {
        this.requests.set(key, counted + bytes);
        if (bytes > 0) {
            this.bytes += bytes;
            this.timeline.push([performance.now(), this.bytes]);
        }
    }

    megabytesAt(time) {
        return this.timeline.findLast(([when]) => when <= time)[1] / MB;
    }
}

const TRAFFIC_EVENTS = ['Network.responseReceived', 'Network.dataReceived', 'Network.loadingFinished'];

// Slows the page's network and processor to the phone's before it navigates, and the network of each worker that
// it starts (the offline copy's among them) as the worker starts; and counts what comes over the network for them
// all. A worker's processor cannot be slowed.
async function throttle(cdp, network, traffic) {
    const conditions = { offline: false, latency: network.latencyMs,
        downloadThroughput: network.downBitsPerSecond / 8, uploadThroughput: network.upBitsPerSecond / 8 };
    for (const method of TRAFFIC_EVENTS) {
        cdp.on(method, (params) => traffic.heard('page', method, params));
    }
    let sent = 0;
    const toWorker = (sessionId, method, params = {}) => cdp.send('Target.sendMessageToTarget',
        { sessionId, message: JSON.stringify({ id: ++sent, method, params }) });
    cdp.on('Target.receivedMessageFromTarget', ({ sessionId, message }) => {
        const { method, params } = JSON.parse(message);
        if (TRAFFIC_EVENTS.includes(method)) {
            traffic.heard(sessionId, method, params);
        }
    });
    cdp.on('Target.attachedToTarget', ({ sessionId, waitingForDebugger }) => {
        (async () => {
            await toWorker(sessionId, 'Network.enable');
            await toWorker(sessionId, 'Network.emulateNetworkConditions', conditions);
            if (waitingForDebugger) {
                await toWorker(sessionId, 'Runtime.runIfWaitingForDebugger');
            }
        })().catch(() => {
            // The page went meanwhile.
        });
    });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', conditions);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    // Playwright lets a new worker run as soon as it is attached, but it takes longer to start than these orders
    // take to arrive: its first request is already slowed.
    await cdp.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: true, flatten: false });
}

// Acts every so often until the state shows that a try acted, or the deadline passes; gives the time of that try
// and how many were tried, or null. A try that set something going is given time to end before the next, as long
// as `isSettling` says so.
async function tryUntil(page, deadline, interval, act, hasActed, isSettling = () => false) {
    for (let tries = 1; performance.now() < deadline; ++tries) {
        const at = performance.now();
        await act();
        const settled = at + Math.max(interval, MOVE_SETTLE_MS);
        for (let state = null; ; await sleep(WATCH_MS)) {
            state = await page.state();
            if (state && hasActed(state)) {
                return { at, tries };
            }
            const now = performance.now();
            if (now >= deadline || (now >= at + interval && !(isSettling(state) && now < settled))) {
                break;
            }
        }
    }
    return null;
}

// Until `seen` gives something, which it gives; or null past the deadline.
async function untilSeen(deadline, seen) {
    for (; performance.now() < deadline; await sleep(WATCH_MS)) {
        const found = await seen();
        if (found) {
            return found;
        }
    }
    return null;
}

// From the moment the Play button shows, a tap on it every so often until the modes open.
async function tapPlay(page, deadline) {
    if (!await untilSeen(deadline, () => page.find('PLAY-BUTTON'))) {
        return null;
    }
    return tryUntil(page, deadline, TAP_INTERVAL_MS, () => page.tap('PLAY-BUTTON'),
        (s) => s.overlay === 'gameModes');
}

// Arcade, with any question answered, and then the tutorial's first move every so often until it scores.
async function playFirstMove(page, deadline) {
    const modeTap = await tryUntil(page, deadline, TAP_INTERVAL_MS, () => page.tap('ARCADE-MODE'),
        (s) => s.overlay !== 'gameModes');
    if (modeTap && (await page.state()).overlay === 'newGameConfirmation') {
        await tryUntil(page, deadline, TAP_INTERVAL_MS, () => page.tap('CONTINUE'), (s) => !s.overlay);
    }
    const [from, to] = FIRST_MOVE[page.game];
    if (!modeTap || !await untilSeen(deadline, async () => (await page.state()).game && page.cell(...from))) {
        return null;
    }
    const { score } = (await page.state()).game;
    let wasReady = false;
    return tryUntil(page, deadline, MOVE_TRY_INTERVAL_MS,
        async () => {
            wasReady = (await page.state()).game?.ready;
            await page.dragCells(from, to);
        },
        (s) => s.game?.tutorialStep >= 2 || s.game?.score > score,
        (s) => wasReady && s?.game?.ready === false);
}

// The page's first paint, on the clock of this process.
async function firstPaint(page) {
    const [origin, paint] = await page.evaluate(() =>
        [performance.timeOrigin, performance.getEntriesByName('first-contentful-paint')[0]?.startTime]);
    return paint === undefined ? null : origin + paint - performance.timeOrigin;
}

// The promise's value, or null once the patience is over; no timer is left to keep the process waiting.
async function afterAtMost(patience, promise) {
    let timer;
    try {
        return await Promise.race([promise, new Promise((resolve) => {
            timer = setTimeout(() => resolve(null), patience);
        })]);
    } finally {
        clearTimeout(timer);
    }
}

// Opens the game's page on the network given, as a finger does: it taps the menu's Play button until the modes open,
// and then, if asked, plays a first game's first move. Gives each moment in seconds from the navigation, with the
// megabytes that had come by then; a moment not reached within the cap has none.
async function visit(context, game, network, { toBoard }) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const traffic = new Traffic();
    await throttle(cdp, network, traffic);
    const gamePage = new GamePage(page, cdp, game);
    gamePage.waitsForInput = false;
    const start = performance.now();
    const deadline = start + VISIT_CAP_MS;
    const moment = (at, what = {}) => (at === null ? null
        : { ...what, seconds: (at - start) / 1000, megabytes: traffic.megabytesAt(at) });
    const figures = { page: gamePage, failure: null };
    let isOver = false;
    const measured = (async () => {
        await page.goto(`${siteUrl()}${game}.html`, { waitUntil: 'commit' });
        const tap = await tapPlay(gamePage, deadline);
        figures.menu = tap && moment(tap.at, { tries: tap.tries });
        if (tap && toBoard) {
            const move = await playFirstMove(gamePage, deadline);
            figures.board = move && moment(move.at, { tries: move.tries });
        }
    })().catch((error) => {
        // Past the cap, the page is only abandoned.
        if (!isOver) {
            figures.failure = error.message;
        }
    });
    await afterAtMost(deadline + 1000 - performance.now(), measured);
    isOver = true;
    const paint = await afterAtMost(FCP_PATIENCE_MS, firstPaint(page));
    figures.loading = paint === null ? null : moment(paint);
    figures.errors = gamePage.errors;
    return figures;
}

// A first visit to the game's page at the screen and on the network given, in a browser of its own, so that no
// other visit shares its drawing; and on Slow 4G, once the worker keeps the game, a repeat visit there.
async function measureVisits(game, screen, network) {
    const figures = { game, screen: screen.name, network: network.name, failure: null };
    const browser = await launchBrowser();
    try {
        const context = await phoneContext(browser, screen);
        figures.first = await visit(context, game, network, { toBoard: true });
        if (network === NETWORKS[0] && figures.first.menu) {
            const { page } = figures.first.page;
            await awaitCopy(page, await filesPlayed(siteUrl(), game, await imageSuffix(page)), COPY_PATIENCE_MS);
            await page.close();
            figures.repeat = await visit(context, game, network, { toBoard: false });
        }
    } catch (error) {
        figures.failure = error.message;
    } finally {
        await browser.close();
    }
    return figures;
}

// Runs the jobs, a few at a time; gives their results in order.
// The visits of the jobs, a few at a time, with how long they took and the machine's load before, at most and after.
async function visitsInTurns(jobs, atOnce) {
    const start = performance.now();
    const loadBefore = os.loadavg()[0];
    let loadMost = loadBefore;
    const watchLoad = setInterval(() => {
        loadMost = Math.max(loadMost, os.loadavg()[0]);
    }, 1000);
    try {
        const visits = await inTurns(jobs, atOnce);
        return { visits, seconds: (performance.now() - start) / 1000, load: [loadBefore, loadMost, os.loadavg()[0]] };
    } finally {
        clearInterval(watchLoad);
    }
}

async function inTurns(jobs, atOnce) {
    const results = [];
    let next = 0;
    await Promise.all(Array.from({ length: atOnce }, async () => {
        while (next < jobs.length) {
            const job = next++;
            results[job] = await jobs[job]();
        }
    }));
    return results;
}

// Each game at each screen on each network, the slowest network first so that the last few to end are short.
async function measureFirstVisits() {
    const jobs = [];
    for (const network of [...NETWORKS].reverse()) {
        for (const screen of VISIT_SCREENS) {
            for (const game of ['match', 'slider']) {
                jobs.push(() => measureVisits(game, screen, network));
            }
        }
    }
    return visitsInTurns(jobs, VISITS_AT_ONCE);
}

function visitRows({ visits }, row) {
    const ordinal = (n) => `${n}${[, 'st', 'nd', 'rd'][n % 100 >= 11 && n % 100 <= 13 ? 0 : n % 10] ?? 'th'}`;
    const over = `over ${VISIT_CAP_MS / 1000} s`;
    // A figure missing from a visit that failed is told of below the table.
    const told = (visited, figure, thing) => {
        if (!figure) {
            return !visited || visited.failure ? 'not measured' : over;
        }
        const tried = thing ? `, the ${ordinal(figure.tries)} ${thing}` : '';
        return `${figure.seconds.toFixed(2)} s${tried}, ${figure.megabytes.toFixed(2)} MB before`;
    };
    for (const { game, screen, network, first, repeat } of visits) {
        const name = `${screen} ${game}, ${network}`;
        const aimed = network === VISIT_AIMS.network && screen === VISIT_AIMS.screen;
        const aim = (text, met) => (aimed ? [text, met] : ['', undefined]);
        const { loading, menu, board } = first ?? {};
        row(`${name}: the loading screen`, first && !loading && !first.failure ? 'no paint' : told(first, loading),
            ...aim(`<= ${VISIT_AIMS.loadingSeconds} s`, loading?.seconds <= VISIT_AIMS.loadingSeconds));
        row(`${name}: the menu takes a tap`, told(first, menu, 'tap'),
            ...aim(`<= ${VISIT_AIMS.menuSeconds} s, <= ${VISIT_AIMS.menuMB} MB`,
                menu?.seconds <= VISIT_AIMS.menuSeconds && menu.megabytes <= VISIT_AIMS.menuMB));
        row(`${name}: the first board takes a touch`, told(first, board, 'try'),
            ...aim(`<= ${VISIT_AIMS.boardSeconds} s`, board?.seconds <= VISIT_AIMS.boardSeconds));
        if (network === VISIT_AIMS.network) {
            const unvisited = menu ? 'not measured' : 'none without a first menu';
            row(`${name}: a repeat visit's menu takes a tap`, repeat ? told(repeat, repeat.menu, 'tap') : unvisited,
                `<= ${VISIT_AIMS.repeatMenuSeconds} s`, repeat?.menu?.seconds <= VISIT_AIMS.repeatMenuSeconds);
        }
    }
}

// The errors of the visits, and what the section took.
function visitNotes({ visits, seconds, load }) {
    const notes = [];
    for (const { game, screen, network, first, repeat, failure } of visits) {
        const errors = [first, repeat].flatMap((figures) => (figures ? [figures.failure, ...figures.errors] : []))
            .filter(Boolean);
        if (failure) {
            errors.push(failure);
        }
        if (errors.length > 0) {
            notes.push(`${screen} ${game}, ${network}: ${[...new Set(errors)].join('; ')}`);
        }
    }
    const [before, most, after] = load.map((figure) => figure.toFixed(1));
    notes.push(`The ${visits.length} first visits took ${seconds.toFixed(0)} s, ${VISITS_AT_ONCE} at once, each ` +
        `capped at ${VISIT_CAP_MS / 1000} s; load ${before} before, ${most} at most, ${after} after.`);
    return notes;
}

// --- First visits over a phone's lossy link ---

// A phone's network on a bad day, in front of a static host as most are: Slow 4G's rate, shared by all the page's
// connections and the worker's, a radio's latency that jumps about, now and then an answer cut mid-body and one
// that stops for a while. Every byte crosses the link. Each visit has a seed of its own, so that a run draws the
// same cuts and stalls again, on the answers in the order that they come.
const LOSSY_LINK = { bytesPerSecond: 200_000, latencyMs: 150, jitterMs: 600, resetShare: 0.03, stallShare: 0.02,
    stallMs: [5000, 20_000] };
const LOSSY_SCREEN = SCREENS.find((screen) => screen.name === '2532x1170');
const LOSSY_VISITS = 5;
const LOSSY_SEEDS = { match: 1, slider: 101 };
// A browser each, and a link each: three at once leave the machine to the others that share it.
const LOSSY_AT_ONCE = 3;
const LOSSY_CAP_MS = 180_000;
// How often the page is looked at for something that moves or words that it shows.
const LOOK_MS = 250;
const SITE_FOLDER = path.join(ROOT, 'build/web/site');
const GAMES = ['match', 'slider'];

// A copy of the site as it was built, in a folder of this run.
function copyOfSite() {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'quorble-bench-'));
    const copy = path.join(folder, 'site');
    cpSync(SITE_FOLDER, copy, { recursive: true });
    const { build } = JSON.parse(readFileSync(path.join(copy, 'files.json'), 'utf8'));
    return { folder, site: copy, build };
}

// A page that starts again, as one cut short does, has no game to ask between its documents.
const betweenDocuments = async (ask) => {
    try {
        return await ask();
    } catch (error) {
        if (/Execution context was destroyed|Cannot find context|navigat/i.test(error.message)) {
            return null;
        }
        throw error;
    }
};

// Whatever asks for the game's state tells `saw` of it, so that a board that is ready only for a moment is seen.
class ReloadingPage extends GamePage {
    saw = () => {};

    async state() {
        const state = await betweenDocuments(() => super.state());
        this.saw(state);
        return state;
    }

    find(frame) {
        return betweenDocuments(() => super.find(frame));
    }

    cell(row, col) {
        return betweenDocuments(() => super.cell(row, col));
    }
}

// What the player sees of the page: the words that it shows, the loading screen and its bar, and the game.
const pageLook = (page) => page.evaluate(() => {
    const shown = (id) => {
        const element = document.getElementById(id);
        return element && !element.hidden ? element.textContent.trim().replace(/\s+/g, ' ') : '';
    };
    const loading = document.getElementById('loading');
    return {
        words: shown('message') || shown('failure'),
        loading: loading ? `${loading.hidden ? 'hidden' : loading.className} ${
            document.getElementById('loading-bar')?.style.transform ?? ''}` : '',
        state: window.quorble?.state?.() ?? null,
    };
}).catch(() => null);

// Looks at the page every so often from the navigation until the first lesson's board is ready: the longest
// time with nothing moving and no words on the page, and when the board was ready, with the bytes that the link
// had carried by then. A look that fails, between documents, shows nothing new. The longest look in a still
// time tells whether the page was too busy to answer.
function watchStillness(gamePage, link, start, deadline) {
    const seen = { longest: { ms: 0, from: 0, showed: '' }, board: null, last: null, isOver: false };
    let live = { at: start, showed: 'the navigation', slowestLookMs: 0 };
    const still = (at, then) => {
        if (at - live.at > seen.longest.ms) {
            seen.longest = { ms: at - live.at, from: (live.at - start) / 1000, showed: live.showed, then,
                slowestLookMs: live.slowestLookMs };
        }
    };
    const shows = (look, state) => (look.words ? `"${look.words}"`
        : `${brief(state)}, loading ${look.loading || 'none'}`);
    // The first move may take as soon as the board gets ready, before the state is read again: then the lesson is
    // at its next step, or the move scored before the lesson showed.
    gamePage.saw = (state) => {
        const { game } = state ?? {};
        const lesson = game?.tutorialStep;
        if (!seen.board && game && ((lesson === 1 && game.ready) || lesson >= 2 || game.score > 0)) {
            const at = performance.now();
            seen.board = { at, seconds: (at - start) / 1000, megabytes: link.bytesSent / MB, lesson };
        }
    };
    seen.done = (async () => {
        while (!seen.isOver && !seen.board && performance.now() < deadline) {
            const at = performance.now();
            const look = await pageLook(gamePage.page);
            live.slowestLookMs = Math.max(live.slowestLookMs, performance.now() - at);
            if (look) {
                const state = look.state && JSON.parse(look.state);
                const key = `${look.loading}\n${look.state}`;
                if (look.words || key !== seen.last) {
                    still(at, shows(look, state));
                    live = { at, showed: shows(look, state), slowestLookMs: 0 };
                }
                seen.last = key;
                gamePage.saw(state);
            }
            await sleep(at + LOOK_MS - performance.now());
        }
        // The board is something new.
        still(Math.min(seen.board?.at ?? performance.now(), deadline), seen.board ? 'the board' : 'the end');
    })();
    return seen;
}

function brief(state) {
    if (!state) {
        return 'no game yet';
    }
    const { scene, overlay, game } = state;
    return [scene, overlay, game && `lesson ${game.tutorialStep}${game.ready ? ', ready' : ''}`]
        .filter(Boolean).join(', ');
}

// Of each path that was asked for, whether an answer came whole; those that never did, with what came of them.
function neverCame(server, link) {
    const paths = new Set(server.requests.filter(({ method }) => method === 'GET').map(({ path: p }) => p));
    const whole = new Set(link.log.filter((answer) => !answer.cut && answer.end !== null && answer.status < 400 &&
        answer.sentBytes >= answer.bodyBytes).map((answer) => answer.path));
    return [...paths].filter((p) => !whole.has(p)).map((p) => {
        const answers = link.log.filter((answer) => answer.path === p);
        return `${p} (${answers.length} answers: ${answers.map(({ status, sentBytes, bodyBytes, cut, end }) =>
            `${status} ${sentBytes}/${bodyBytes}${cut ? ' cut' : ''}${end === null ? ' open' : ''}`).join(', ')})`;
    });
}

// What a visit that did not reach the board left to tell why: what the page showed and what it had of its
// files, what it said on its console, what the link did, and a picture of the screen.
async function keepEvidence(visit, { page, server, link, consoleLines, failedRequests, folder }) {
    const name = `${visit.game}-${visit.seed}`;
    const shot = path.join(folder, `${name}.png`);
    await page.screenshot({ path: shot, timeout: 10_000 }).catch(() => {});
    const loader = await page.evaluate(() => {
        const { quorbleLoader: files } = window;
        if (!files) {
            return null;
        }
        const has = (source) => {
            try {
                return Boolean(files.bytesOf(source));
            } catch {
                return false;
            }
        };
        return { menuIn: files.forMenu.isIn(), playIn: files.forPlay.isIn(),
            missing: files.sources().filter((source) => !has(source)) };
    }).catch((error) => ({ error: error.message }));
    const evidence = {
        ...visit, look: await pageLook(page), loader, neverCame: neverCame(server, link), console: consoleLines,
        failedRequests, requests: server.requests, answers: link.log,
    };
    const file = path.join(folder, `${name}.json`);
    writeFileSync(file, JSON.stringify(evidence, null, 1));
    return { file, shot, loader, neverCame: evidence.neverCame, look: evidence.look };
}

// A first visit to the game's page over a lossy link of its own, in a browser of its own with nothing cached and
// no worker: a finger taps Play until the modes open, Arcade, and tries the first lesson's move until it takes.
async function lossyVisit(site, game, seed, evidenceFolder) {
    const server = await stockServer(site);
    const link = await phoneLink(server.url, { ...LOSSY_LINK, seed });
    const browser = await launchBrowser();
    const visit = { game, seed, failure: null, errors: [], menu: null, board: null, move: null };
    try {
        const context = await phoneContext(browser, LOSSY_SCREEN);
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
        const consoleLines = [];
        const failedRequests = [];
        let documents = 0;
        const wallStart = Date.now();
        const gamePage = new ReloadingPage(page, cdp, game);
        gamePage.waitsForInput = false;
        const start = performance.now();
        const seconds = () => ((performance.now() - start) / 1000).toFixed(1);
        page.on('console', (message) => ['error', 'warning'].includes(message.type()) &&
            consoleLines.push(`${seconds()} s ${message.type()}: ${message.text()}`));
        page.on('requestfailed', (request) => failedRequests.push(
            `${seconds()} s ${request.url().slice(link.url.length)}: ${request.failure()?.errorText}`));
        page.on('domcontentloaded', () => ++documents);
        const deadline = start + LOSSY_CAP_MS;
        const watch = watchStillness(gamePage, link, start, deadline);
        let isOver = false;
        const played = (async () => {
            await page.goto(`${link.url}${game}.html`, { waitUntil: 'commit' });
            const tap = await tapPlay(gamePage, deadline);
            visit.menu = tap && { seconds: (tap.at - start) / 1000, tries: tap.tries };
            const move = tap && await playFirstMove(gamePage, deadline);
            visit.move = move && { seconds: (move.at - start) / 1000, tries: move.tries };
        })().catch((error) => {
            if (!isOver) {
                visit.failure = error.message;
            }
        });
        await afterAtMost(deadline + 1000 - performance.now(), played);
        isOver = true;
        watch.isOver = true;
        await watch.done;
        visit.board = watch.board;
        visit.still = watch.longest;
        visit.errors = gamePage.errors;
        visit.starts = documents;
        visit.answers = link.log.length;
        // Each with the time of its request, in seconds from the navigation.
        const ofAnswer = (answer) => ({ path: answer.path, from: (answer.start - wallStart) / 1000,
            ms: answer.stalledMs });
        visit.resets = link.log.filter((answer) => answer.cut).map(ofAnswer);
        visit.stalls = link.log.filter((answer) => answer.stalledMs > 0).map(ofAnswer);
        visit.megabytes = link.bytesSent / MB;
        if (!visit.board) {
            visit.evidence = await keepEvidence(visit,
                { page, server, link, consoleLines, failedRequests, folder: evidenceFolder });
        }
    } catch (error) {
        visit.failure ??= error.message;
    } finally {
        await browser.close();
        await link.stop();
        await server.stop();
    }
    return visit;
}

// Five first visits to each game over the lossy link, a few at once, the games in turn.
async function measureLossyVisits() {
    const { folder, site, build } = copyOfSite();
    const evidenceFolder = mkdtempSync(path.join(os.tmpdir(), 'quorble-lossy-evidence-'));
    const jobs = [];
    for (let n = 0; n < LOSSY_VISITS; ++n) {
        for (const game of GAMES) {
            jobs.push(() => lossyVisit(site, game, LOSSY_SEEDS[game] + n, evidenceFolder));
        }
    }
    try {
        return { ...(await visitsInTurns(jobs, LOSSY_AT_ONCE)), evidenceFolder, build };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

const range = (figures, unit = ' s') => {
    const known = figures.filter((figure) => figure !== null && figure !== undefined);
    if (known.length === 0) {
        return 'none';
    }
    const [low, high] = [Math.min(...known), Math.max(...known)].map((figure) => figure.toFixed(1));
    return `${low === high ? low : `${low} to ${high}`}${unit}${known.length < figures.length
        ? ` (${known.length} of ${figures.length})` : ''}`;
};

function lossyRows({ visits }, row) {
    const linkText = (visit) => `${visit.resets.length} of ${visit.answers} answers reset, ` +
        `${visit.stalls.length} stalled` +
        (visit.stalls.length ? ` (${visit.stalls.map(({ ms }) => (ms / 1000).toFixed(0)).join(', ')} s)` : '');
    for (const visit of visits) {
        const { game, seed, menu, board, move, still } = visit;
        const parts = [
            menu ? `menu tap ${menu.seconds.toFixed(1)} s` : 'no menu tap',
            board ? `board ${board.seconds.toFixed(1)} s, ${board.megabytes.toFixed(1)} MB over the link` : 'no board',
            move ? `its touch ${move.seconds.toFixed(1)} s` : 'no touch on the board',
            still ? `longest still ${(still.ms / 1000).toFixed(1)} s` : 'stillness not measured',
            visit.answers === undefined ? 'link not read' : linkText(visit),
        ];
        row(`lossy link, ${LOSSY_SCREEN.name} ${game}, seed ${seed}`, parts.join('; '),
            `the board in ${LOSSY_CAP_MS / 1000} s`, Boolean(board));
    }
    for (const game of GAMES) {
        const ofGame = visits.filter((visit) => visit.game === game);
        const reached = ofGame.filter((visit) => visit.board).length;
        row(`lossy link, ${LOSSY_SCREEN.name} ${game}: ${ofGame.length} visits`,
            `menu tap ${range(ofGame.map((visit) => visit.menu?.seconds))}, board ${
                range(ofGame.map((visit) => visit.board?.seconds))}, its touch ${
                range(ofGame.map((visit) => visit.move?.seconds))}, longest still ${
                range(ofGame.map((visit) => (visit.still ? visit.still.ms / 1000 : null)))}`,
            `${ofGame.length} of ${ofGame.length} reach the board`, reached === ofGame.length);
    }
}

function lossyNotes({ visits, seconds, load, evidenceFolder, build }) {
    const notes = [];
    for (const visit of visits) {
        const name = `lossy link ${visit.game}, seed ${visit.seed}`;
        const told = [visit.failure, ...visit.errors].filter(Boolean);
        if (visit.board?.lesson === 0) {
            told.push('the first move took before the first lesson showed');
        }
        if (visit.starts > 1) {
            told.push(`the page started ${visit.starts} times`);
        }
        if (visit.still) {
            const { from, showed, then, slowestLookMs } = visit.still;
            told.push(`longest still from ${from.toFixed(1)} s, from ${showed} to ${then}, the slowest look at ` +
                `the page in it ${(slowestLookMs / 1000).toFixed(1)} s`);
        }
        const answers = (list, what) => list?.length && told.push(`${what} ${list.map(({ path: file, from, ms }) =>
            `${file.slice(1)}${ms ? ` ${(ms / 1000).toFixed(0)} s` : ''} (asked at ${from.toFixed(1)} s)`)
            .join(', ')}`);
        answers(visit.resets, 'reset');
        answers(visit.stalls, 'stalled');
        if (visit.evidence) {
            const { look, loader, neverCame: missing, file } = visit.evidence;
            const words = look?.words ? `"${look.words}", ` : '';
            told.push(`it showed ${look ? `${words}${look.loading || 'no loading screen'}, ` +
                brief(look.state && JSON.parse(look.state)) : 'nothing that could be read'}`);
            if (loader?.missing) {
                told.push(`the page lacked ${loader.missing.join(', ') || 'none of its files'}`);
            }
            told.push(`never whole over the link: ${missing.join('; ') || 'none'}; all of it in ${file}`);
        }
        notes.push(`${name}: ${told.join('; ')}`);
    }
    if (!visits.some((visit) => visit.evidence)) {
        rmSync(evidenceFolder, { recursive: true, force: true });
    }
    const [before, most, after] = load.map((figure) => figure.toFixed(1));
    notes.push(`The ${visits.length} visits over the lossy link, to build ${build}, took ${seconds.toFixed(0)} s, ` +
        `${LOSSY_AT_ONCE} at once, each capped at ${LOSSY_CAP_MS / 1000} s; load ${before} before, ${most} at most, ` +
        `${after} after.`);
    return notes;
}

const percent = (cores) => `${(cores * 100).toFixed(1)}%`;

function pageRows(web, desktop, row) {
    for (const screen of web) {
        for (const game of ['match', 'slider']) {
            const { megabytes, seconds } = screen[game];
            row(`${screen.screen} ${game}: to the menu`, `${megabytes.toFixed(2)} MB in ${seconds.toFixed(2)} s`,
                `<= ${AIMS.menuMB} MB, <= ${AIMS.menuSeconds} s`,
                megabytes <= AIMS.menuMB && seconds <= AIMS.menuSeconds);
        }
        const { copy } = screen;
        row(`${screen.screen} offline copy, ${copy.suffix || 'plain'} pictures`, `match ${copy.match.toFixed(2)} MB, ` +
            `slider ${copy.slider.toFixed(2)} MB, both games ${copy.both.toFixed(2)} MB`, '');
        if (!screen.play) {
            continue;
        }
        const { busy, menu, still } = screen;
        const split = (figures) => `${percent(figures.cpu)} of a core (renderer ${percent(figures.renderer)}, ` +
            `GPU ${percent(figures.gpu)}; all ${percent(figures.allCpu)})`;
        const isYardstick = screen.screen === '1280x720';
        const dialogs = busy.overlays ? `, under ${busy.overlays}` : '';
        row(`${screen.screen} busy play`, `${busy.fps.toFixed(1)} fps, ${split(busy)}, ${busy.moves} moves, ` +
            `${busy.score} points${dialogs}`, isYardstick ? `>= ${AIMS.busyFps} fps` : '',
        isYardstick ? busy.fps >= AIMS.busyFps - 1 : undefined);
        row(`${screen.screen} a bare page`, `${screen.bare.fps.toFixed(1)} fps, ${split(screen.bare)}`, '');
        for (const [name, rest] of [['the menu', menu], ['a still board', still]]) {
            const share = rest.cpu / busy.cpu;
            row(`${screen.screen} at rest: ${name}`, `${split(rest)}, ${share.toFixed(3)} x busy`,
                `<= ${AIMS.restShare} x busy`, share <= AIMS.restShare);
        }
    }
    if (desktop) {
        row('desktop busy play (1280x720)',
            `${desktop.busy.fps.toFixed(1)} fps, ${percent(desktop.busy.cpu)} of a core`, '');
        row('desktop at rest', `menu ${percent(desktop.menu.cpu)}, still board ${percent(desktop.still.cpu)}`, '');
    }
}

function printTable(lines) {
    const all = [['what', 'result', 'aim', ''], ...lines];
    const widths = all[0].map((_, column) => Math.max(...all.map((line) => line[column].length)));
    for (const line of all) {
        console.log(line.map((cell, column) => cell.padEnd(widths[column])).join('  ').trimEnd());
    }
}

// QUORBLE_BENCH=first-visit measures the first visits alone, and QUORBLE_BENCH=lossy those over the lossy link
// alone; neither needs a desktop build.
const SECTIONS = { all: ['page', 'first-visit', 'lossy'], 'first-visit': ['first-visit'], lossy: ['lossy'] };
const sections = SECTIONS[process.env.QUORBLE_BENCH ?? 'all'];
if (!sections) {
    throw new Error(`QUORBLE_BENCH is one of ${Object.keys(SECTIONS).join(', ')}`);
}
const loadBefore = os.loadavg()[0];
const lines = [];
const verdict = (met) => (met === undefined ? '' : met ? 'met' : 'MISSED');
const row = (what, result, aim, met) => lines.push([what, result, aim, verdict(met)]);
const notes = [];
if (sections.includes('page')) {
    console.error('Measuring the page, for about five minutes...');
    const web = [];
    for (const screen of SCREENS) {
        web.push(await measureScreen(screen));
    }
    const desktop = process.argv[2] ? measureDesktop(process.argv[2]) : null;
    pageRows(web, desktop, row);
    for (const screen of web) {
        if (screen.errors.length > 0 || (screen.play && screen.audio !== 'running')) {
            const errors = screen.errors.join('; ') || 'none';
            notes.push(`${screen.screen}: audio ${screen.audio}; errors on the page: ${errors}`);
        }
    }
    notes.push(`CPU is that of the renderer and GPU processes, from /proc; "all" adds the browser's others.`);
}
if (sections.includes('first-visit')) {
    console.error('Measuring first visits on slow networks, for about ten minutes...');
    const visits = await measureFirstVisits();
    visitRows(visits, row);
    notes.push(...visitNotes(visits));
}
if (sections.includes('lossy')) {
    console.error('Measuring first visits over a lossy link, for about five minutes...');
    const visits = await measureLossyVisits();
    lossyRows(visits, row);
    notes.push(...lossyNotes(visits));
}
printTable(lines);
console.log(`\n${notes.join('\n')}`);
console.log(`Load on ${os.cpus().length} cores: ${loadBefore.toFixed(1)} before, ${os.loadavg()[0].toFixed(1)} after.`);
process.exitCode = lines.some((line) => line[3] === 'MISSED') ? 1 : 0;

// Starts a game in its page. Over a phone's network that takes a while, so the page shows a loading screen of its
// own at once, and fetches the files in the order that the player needs them: the program and what the splash
// and the menu need; the game screen's while the menu shows; the music of a screen once that screen is up; the
// scenery and the tracks of later levels once a first game has started; and last, in the background, the
// offline copy. Every file is checked against the size and SHA-256 that the build lists. The pictures come at
// the one resolution that this screen wants, and the program and its code come packed where the page can unpack
// them, whatever the server does.
//
// It loads the saved games from the browser's storage (saves.js) before the program starts. The program holds
// its splash until the menu's files are in and takes input from then on; a mode chosen before the game screen's
// files are in waits for them, with the loading bar over the menu. The page also gives the program the page's
// back button, its lifecycle and its first touch, for sound, and gives tests the hooks in `window.quorble` (see
// docs/driver.md).
"use strict";

(() => {
    const game = document.documentElement.dataset.game;
    // Each game has a folder, and so saves, of its own.
    const documentsFolder = `/documents/quorble-${game}`;
    // Requests in flight at once.
    const parallelFetches = 6;
    // Between the tries of a file that gets no answer, in milliseconds.
    const firstPauseMs = 500;
    const longestPauseMs = 15000;
    // With no byte of a file for this long, its request has stalled.
    const stallMs = 20000;
    // A file that comes with other bytes than the build's is asked for again, up to this many times in all.
    const wrongTries = 3;
    // A file that the server says is not there is asked for once more, past the browser's cache.
    const missingTries = 2;
    // How long a note stands on the page.
    const noteMs = 8000;

    function showMessage(text) {
        const message = document.getElementById("message");
        message.textContent = text;
        message.hidden = false;
    }

    // The sharpest variant of each picture, up to the given suffix ("", "@2x" or "@4x"), as the program
    // would choose it. Catalogues and sounds come as they are.
    function chooseFiles(paths, suffix) {
        const available = new Set(paths);
        const chosen = [];
        for (const path of paths) {
            if (/@[24]x\.[a-z]+$/.test(path)) {
                continue;
            }
            if (!/\.webp$/.test(path)) {
                chosen.push(path);
                continue;
            }
            const dot = path.lastIndexOf(".");
            const variant = ["@4x", "@2x"]
                .filter((candidate) => candidate <= suffix)
                .map((candidate) => path.slice(0, dot) + candidate + path.slice(dot))
                .find((candidate) => available.has(candidate));
            chosen.push(variant || path);
        }
        return chosen;
    }

    const splashOf = (name) => (name === "slider" ? "game-splash-slider" : "game-splash");
    const otherGame = game === "slider" ? "match" : "slider";

    // The other game's own pictures: its splash and its icon.
    function isOtherGames(path) {
        return path.startsWith(`assets/images/icon-${otherGame}.`) ||
            new RegExp(`^assets/images/splash/${splashOf(otherGame)}(@[24]x)?\\.webp$`).test(path);
    }

    // What the splash needs: the fonts, the catalogues, and this game's splash picture; and the particles, which
    // the game loads as the splash stands.
    function isFirst(path) {
        const splash = splashOf(game);
        return path.startsWith("fonts/") || path.endsWith(".json") || path.startsWith("assets/images/effects/particles/") ||
            new RegExp(`^assets/images/splash/${splash}(@[24]x)?\\.webp$`).test(path);
    }

    // What the menu and its dialogs show, and the sound of a button.
    function isForMenu(path) {
        return /^assets\/images\/(menu\/|dialog\/dialog-assets)/.test(path) || path === "assets/audio/hit-button.ogg";
    }

    // The sounds of play, which the game plays as they come: a first game starts without them.
    function isSound(path) {
        return path.startsWith("assets/audio/") && !isForLater(path);
    }

    // What only a game that has gone on a while needs: the music, which a screen asks for once it is up, the
    // scenery of the levels after the first, and the question whether the player likes the game; and the game's
    // icon, which the program draws nowhere here.
    function isForLater(path) {
        return /^assets\/audio\/(menu|track[0-9]+)\./.test(path) ||
            /^assets\/images\/(game\/bg-([2-9]|\d\d)[@.]|dialog\/rating-assets|icon-)/.test(path);
    }

    // The player is told what keeps the game from starting, in words, with a way to try again.
    class CannotStart extends Error {
        constructor(words, detail) {
            super(detail);
            this.words = words;
        }
    }

    // A phone's connection comes and goes, or stalls, and a server may fail for a while. A file that gets no
    // answer, or no more of it for a while, or an answer that the server is busy, is asked for again as soon as
    // the browser says that the network is back, or after a pause that grows each time; meanwhile the page says
    // what it waits for.
    const network = { waitingFor: null };
    function waitFor(what) {
        if (network.waitingFor === what || page.failed) {
            return;
        }
        network.waitingFor = what;
        if (what === null) {
            document.getElementById("message").hidden = true;
        } else {
            showMessage(what === "server" ? "Waiting for the server\u2026" : "Waiting for the network\u2026");
        }
    }

    function networkBackOr(pauseMs) {
        return new Promise((resolve) => {
            const over = new AbortController();
            const end = () => {
                over.abort();
                clearTimeout(timer);
                resolve();
            };
            const timer = setTimeout(end, pauseMs);
            window.addEventListener("online", end, { signal: over.signal });
        });
    }

    // Not a network's failure: the server's answer could not be taken as it was.
    const isNoAnswer = (error) => error instanceof TypeError || error?.name === "AbortError";
    // Not now, but soon: as the offline copy says while a new version of the site comes in.
    const isComeAgain = (response) => response.status === 503 && response.headers.has("Retry-After");
    const isServerBusy = (status) => status >= 500 || status === 408 || status === 429;
    const isMissing = (status) => status === 404 || status === 410;

    // The bytes of a file as the server gives them. `heard` is told how many have come so far.
    async function fetchBytes(path, { cache = "default", heard = () => {} } = {}) {
        let missing = 0;
        for (let pauseMs = firstPauseMs; ; pauseMs = Math.min(2 * pauseMs, longestPauseMs)) {
            const stalled = new AbortController();
            let timer;
            const progressed = (count) => {
                clearTimeout(timer);
                timer = setTimeout(() => stalled.abort(), stallMs);
                heard(count);
            };
            try {
                progressed(0);
                const response = await fetch(path, { signal: stalled.signal, cache });
                if (response.ok) {
                    const bytes = await readBytes(response, progressed);
                    waitFor(null);
                    return bytes;
                }
                if (isMissing(response.status) && ++missing < missingTries) {
                    cache = "reload";
                    continue;
                }
                if (!isServerBusy(response.status)) {
                    waitFor(null);
                    throw new CannotStart(isMissing(response.status) ? "a file that it needs is missing from the site"
                        : "the site refuses a file that it needs",
                    `${path}: ${response.status} ${response.statusText}`.trim());
                }
                waitFor(isComeAgain(response) ? null : "server");
            } catch (error) {
                if (!isNoAnswer(error)) {
                    throw error;
                }
                waitFor("network");
            } finally {
                clearTimeout(timer);
            }
            await networkBackOr(pauseMs);
        }
    }

    async function readBytes(response, progressed) {
        const reader = response.body.getReader();
        const parts = [];
        let length = 0;
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
            parts.push(part.value);
            length += part.value.length;
            progressed(length);
        }
        const bytes = new Uint8Array(length);
        parts.reduce((at, part) => {
            bytes.set(part, at);
            return at + part.length;
        }, 0);
        return bytes;
    }

    // Each file of the site but the list itself and the offline copy's worker: [path, bytes, SHA-256 in hex].
    const listed = new Map();

    function hex(buffer) {
        return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
    }

    // Without a secure context the browser gives no digest, and the size alone is checked.
    async function isListed(bytes, path) {
        const [, size, sha256] = listed.get(path) ?? [];
        return bytes.length === size && (!crypto.subtle || hex(await crypto.subtle.digest("SHA-256", bytes)) === sha256);
    }

    // The build's list, asked for again past the browser's cache while it is not one.
    async function fetchList() {
        for (let tries = 1; ; ++tries) {
            const bytes = await fetchBytes("files.json", { cache: tries > 1 ? "reload" : "default" });
            try {
                return JSON.parse(new TextDecoder().decode(bytes));
            } catch (error) {
                if (tries === wrongTries) {
                    throw new CannotStart("the list of its files came damaged", `files.json: ${error.message}`);
                }
            }
        }
    }

    // A file of the build as the build made it: one that comes with other bytes, as one that the network cut
    // short, or an old one that the browser's cache kept, is asked for again past that cache. A packed file
    // that a server has unpacked on the way is the file too.
    async function fetchChecked(path, heard) {
        for (let tries = 1; ; ++tries) {
            const bytes = await fetchBytes(path, { cache: tries > 1 ? "reload" : "default", heard });
            if (await isListed(bytes, path)) {
                return isPacked(path) ? unpack(bytes) : bytes;
            }
            if (isPacked(path) && (await isListed(bytes, unpackedName(path)))) {
                return bytes;
            }
            console.warn(`WARNING: ${path} came with other bytes than the site's (${bytes.length} bytes); asking again`);
            if (tries === wrongTries) {
                throw new CannotStart("a file that it needs came damaged three times", `${path}: not the site's`);
            }
        }
    }

    // The program and its code come packed in gzip where the browser can unpack them.
    const canUnpack = typeof DecompressionStream === "function";
    const isPacked = (path) => path.endsWith(".gz");
    const unpackedName = (path) => path.slice(0, -".gz".length);
    const programFile = (name) => (canUnpack ? `${name}.gz` : name);

    async function unpack(bytes) {
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    // The loading screen: the game's name over a bar of what has come of what the next screen needs. It covers
    // the page until the program draws, then stands low over the splash until the menu is in, and comes back
    // over the menu while a mode that the player chose waits for its files.
    const loading = {
        element: document.getElementById("loading"),
        bar: document.getElementById("loading-bar"),
        stage: null,
        isDrawPending: false,
    };

    function showLoading(stage, look) {
        loading.stage = stage;
        loading.element.className = look;
        loading.element.hidden = false;
        drawLoading();
    }

    function hideLoading() {
        loading.stage = null;
        loading.element.hidden = true;
    }

    function drawLoading() {
        if (loading.isDrawPending) {
            return;
        }
        loading.isDrawPending = true;
        requestAnimationFrame(() => {
            loading.isDrawPending = false;
            if (loading.stage) {
                loading.bar.style.transform = `scaleX(${loading.stage.share()})`;
            }
        });
    }

    // The files that the page fetches, a few at a time, by what waits for them: the splash, then the menu, then
    // play; then the sounds of play; then what the game has asked for, as the music of a screen that is up; then,
    // once a first game has started, the rest. A file starts only once none of an earlier rank is left, so that
    // what the player waits for next never shares the network with what comes after it.
    const rank = { first: 1, menu: 2, play: 3, sounds: 4, wanted: 5, later: 6 };
    const files = {
        // [path, rank] in the order that they are to come.
        queue: [],
        inFlight: new Map(),
        isLaterFree: false,
        // Bytes come so far of each file, and the files that are in.
        received: new Map(),
        arrived: new Set(),
        // What runs when files are in: [paths, callback].
        waiters: [],
    };

    // Where the site holds a file packed too, the packed one comes.
    const sourceOf = (path) => (canUnpack && listed.has(`${path}.gz`) ? `${path}.gz` : path);
    const sizeOf = (path) => listed.get(sourceOf(path))?.[1] ?? 0;

    // A set of files that a screen waits for, with the share of its bytes that has come.
    function stage(paths) {
        const bytes = paths.reduce((sum, path) => sum + sizeOf(path), 0);
        const come = (path) => Math.min(files.received.get(path) ?? 0, sizeOf(path));
        return {
            paths,
            share: () => Math.min(1, paths.reduce((sum, path) => sum + come(path), 0) / (bytes || 1)),
            isIn: () => paths.every((path) => files.arrived.has(path)),
            arrived: () => new Promise((resolve) => {
                files.waiters.push([paths, resolve]);
                settleWaiters();
            }),
        };
    }

    function settleWaiters() {
        files.waiters = files.waiters.filter(([paths, resolve]) => {
            const isIn = paths.every((path) => files.arrived.has(path));
            if (isIn) {
                resolve();
            }
            return !isIn;
        });
    }

    const queued = (path) => files.queue.find(([queuedPath]) => queuedPath === path);
    const isPending = (path) => files.inFlight.has(path) || queued(path) !== undefined;

    function enqueue(paths, fileRank) {
        for (const path of paths.filter((path) => !files.arrived.has(path) && !isPending(path))) {
            files.queue.push([path, fileRank]);
        }
        pump();
    }

    // The game asks for a file that is not in yet: it comes as soon as what a screen waits for is in, before
    // what the game asked for earlier, as the music of a screen that the player has left.
    function want(path) {
        const entry = queued(path);
        if (entry && entry[1] >= rank.wanted) {
            files.queue.splice(files.queue.indexOf(entry), 1);
            files.queue.unshift([path, rank.wanted]);
            pump();
        }
        return isPending(path);
    }

    function nextFile() {
        const ranks = [...files.inFlight.values(), ...files.queue.map(([, fileRank]) => fileRank)];
        const lowest = Math.min(...ranks);
        const entry = files.queue.find(([, fileRank]) => fileRank === lowest);
        if (!entry || (lowest === rank.later && !files.isLaterFree)) {
            return null;
        }
        files.queue.splice(files.queue.indexOf(entry), 1);
        return entry;
    }

    function pump() {
        for (let entry; files.inFlight.size < parallelFetches && (entry = nextFile());) {
            const [path, fileRank] = entry;
            files.inFlight.set(path, fileRank);
            fetchInto(path).catch(failed);
        }
    }

    // The page's own text is set in the program's font, once it has come.
    function lendFont(path, bytes) {
        if (path.endsWith("/Quicksand-Bold.ttf") && window.FontFace) {
            const font = new FontFace("Quicksand", bytes, { weight: "bold" });
            font.load().then(() => document.fonts.add(font)).catch(() => {});
        }
    }

    // Into the program's folder, where the program reads it; the program hears of a file that comes after it
    // has started.
    // A file as the build made it, its bytes counted on the loading bar as they come.
    function fetchCounted(path, source = path) {
        files.received.set(path, 0);
        return fetchChecked(source, (count) => {
            files.received.set(path, count);
            drawLoading();
        });
    }

    async function fetchInto(path) {
        let bytes;
        try {
            bytes = await fetchCounted(path, sourceOf(path));
        } finally {
            // The next files start before anything that waited for this one, as the program, takes the page.
            files.inFlight.delete(path);
            pump();
        }
        const file = "/" + path;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        Module.FS.writeFile(file, bytes);
        if (path.startsWith("fonts/")) {
            lendFont(path, bytes);
        }
        files.arrived.add(path);
        if (page.started && !page.stopped) {
            Module.ccall("quorble_file_arrived", null, ["string"], [file]);
        }
        settleWaiters();
    }

    // The program is suspended, and so saves, while the page is hidden or gone, and its sound sleeps with it:
    // a running audio context keeps asking the program for more. A closing page may still read "visible" when
    // it goes, and some browsers only say that it goes.
    const lifecycle = { isGone: false, hasSoundSlept: false };
    function followLifecycle() {
        if (!page.started || page.stopped) {
            return;
        }
        if (lifecycle.isGone || document.visibilityState === "hidden") {
            Module._quorble_suspend();
            sleepSound();
        } else {
            Module._quorble_resume();
            wakeSound();
        }
    }
    // Only sound that played wakes again: the browser holds the rest until a touch.
    function sleepSound() {
        const context = audioContext();
        if (context && context.state === "running") {
            lifecycle.hasSoundSlept = true;
            context.suspend().catch(() => {});
        }
    }
    function wakeSound() {
        const context = audioContext();
        if (context && lifecycle.hasSoundSlept) {
            lifecycle.hasSoundSlept = false;
            context.resume().catch(() => {});
        }
    }
    function goneWhen(isGone) {
        return () => {
            lifecycle.isGone = isGone;
            followLifecycle();
        };
    }
    document.addEventListener("visibilitychange", followLifecycle);
    window.addEventListener("pagehide", goneWhen(true));
    // A page that the browser kept while it was away may have lost the game to another since: it starts anew.
    window.addEventListener("pageshow", (event) => event.persisted && page.started && location.reload());
    document.addEventListener("freeze", goneWhen(true));
    document.addEventListener("resume", goneWhen(false));

    // Another page of this game has taken it: this one has saved and plays no more, until a tap takes the game
    // back the same way.
    function lostToAnotherPage() {
        page.stopped = true;
        if (page.started) {
            Module._quorble_stop();
        }
        audioContext()?.suspend().catch(() => {});
        const notice = document.getElementById("elsewhere");
        notice.hidden = false;
        notice.addEventListener("click", () => location.reload(), { once: true });
    }

    // A line for the player, as where the browser keeps nothing for the page; each is said once.
    const told = new Set();
    let noteFades;
    function tell(text) {
        if (told.has(text)) {
            return;
        }
        told.add(text);
        console.warn(`WARNING: ${text}`);
        const note = document.getElementById("note");
        note.textContent = text;
        note.hidden = false;
        note.classList.remove("gone");
        clearTimeout(noteFades);
        noteFades = setTimeout(() => note.classList.add("gone"), noteMs);
    }

    function audioContext() {
        return Module.SDL2 && Module.SDL2.audioContext;
    }

    // Where the browser lets a page turn the screen (in full screen, mostly), the game stays in landscape.
    let triedLock = false;
    function lockLandscape() {
        if (!triedLock && screen.orientation && screen.orientation.lock) {
            triedLock = true;
            screen.orientation.lock("landscape").catch(() => {});
        }
    }

    // Browsers hold sound until the player touches the page.
    function resumeAudio() {
        if (page.stopped) {
            return;
        }
        lockLandscape();
        const context = audioContext();
        if (context && context.state !== "running") {
            context.resume().catch(() => {});
        }
    }
    for (const type of ["pointerdown", "pointerup", "touchstart", "touchend", "keydown"]) {
        window.addEventListener(type, resumeAudio, { capture: true, passive: true });
    }

    // A history entry of our own, so that the browser's back button is the game's back key.
    // A reload finds it there already.
    function keepHistoryEntry() {
        if (!history.state || history.state.quorble !== "playing") {
            history.replaceState({ quorble: "left" }, "");
            history.pushState({ quorble: "playing" }, "");
        }
        window.addEventListener("popstate", () => {
            // Until the game can take the key, back leaves the page.
            if (!page.started || page.stopped) {
                history.back();
                return;
            }
            history.pushState({ quorble: "playing" }, "");
            Module._quorble_back();
        });
    }

    function answer(pointer) {
        return page.started ? Module.UTF8ToString(pointer()) : null;
    }


    function answer(pointer) {
        return page.started ? Module.UTF8ToString(pointer()) : null;
    }

    const page = {
        documentsFolder,
        started: false,
        // Once another page of the game has taken it.
        stopped: false,
        // Once the game cannot start.
        failed: false,
        saves: null,
        // The assets that this page chose, the files that it fetches for them, and what each screen waits for.
        chosen: [],
        assets: [],
        forMenu: null,
        forPlay: null,
        hasPlayed: false,
        // 1 once the menu's files are in, 2 once those of play are too.
        filesFetched: () => (page.forMenu?.isIn() ? (page.forPlay.isIn() ? 2 : 1) : 0),
        isComing: (file) => want(file.replace(/^\//, "")),
        awaitPlayFiles: () => {
            showLoading(page.forPlay, "over-menu");
            page.forPlay.arrived().then(hideLoading);
        },
        // Once a first game has started, the rest comes, and then the offline copy.
        sceneChanged: (scene) => {
            if (scene === "game-scene" && !page.hasPlayed) {
                page.hasPlayed = true;
                files.isLaterFree = true;
                pump();
                stage(page.chosen).arrived().then(() => keepForOffline(page.assets));
            }
        },
        keepFile: (path, text) => page.saves?.keep(path, text),
        leave,
    };

    window.quorble = {
        state: () => answer(() => Module._quorble_state()),
        find: (frame) => {
            if (!page.started) {
                return null;
            }
            const text = Module.ccall("quorble_find", "string", ["string"], [String(frame)]);
            return JSON.parse(text);
        },
        cell: (row, col) => (page.started ? JSON.parse(answer(() => Module._quorble_cell(row, col))) : null),
        // Whether the player's touches act: from when the menu's files are in, but not while a mode that the
        // player chose waits for the game screen's files.
        takesInput: () => page.started && !page.stopped && Module._quorble_takes_input() !== 0,
        audioState: () => {
            const context = audioContext();
            return context ? context.state : "suspended";
        },
    };

    // The files of the site for a screen of this resolution, by what waits for them.
    function planOf(suffix) {
        const assets = chooseFiles([...listed.keys()].filter((path) => /^(assets|fonts)\//.test(path) && !isPacked(path)),
            suffix).filter((path) => !isOtherGames(path));
        const first = assets.filter(isFirst);
        const forMenu = assets.filter((path) => !isFirst(path) && isForMenu(path));
        const rest = assets.filter((path) => !isFirst(path) && !isForMenu(path));
        const later = rest.filter(isForLater);
        const sounds = rest.filter(isSound);
        const forPlay = rest.filter((path) => !isForLater(path) && !isSound(path));
        return { assets, first, forMenu, forPlay, sounds, later, beforeMenu: [...program.files, ...first, ...forMenu] };
    }

    // Until the program can tell the resolution of its pictures, the bar counts what the menu needs at the one
    // that the screen's pixels suggest, so that it does not go back once the program tells.
    function likelySuffix() {
        const pixels = Math.max(screen.width, screen.height, innerWidth, innerHeight) * devicePixelRatio;
        return pixels >= 1800 ? "@4x" : pixels >= 900 ? "@2x" : "";
    }

    function planFiles(suffix) {
        const { assets, first, forMenu, forPlay, sounds, later, beforeMenu } = planOf(suffix);
        page.chosen = assets;
        page.assets = assets.map(sourceOf);
        page.forMenu = stage(beforeMenu);
        page.forPlay = stage(forPlay);
        loading.stage = page.forMenu;
        enqueue(first, rank.first);
        enqueue(forMenu, rank.menu);
        enqueue(forPlay, rank.play);
        enqueue(sounds, rank.sounds);
        enqueue(later, rank.later);
        return stage(first);
    }

    async function start() {
        const suffix = Module.UTF8ToString(Module._quorble_image_suffix());
        const first = planFiles(suffix);
        const [saves] = await Promise.all([
            quorbleSaves.open({ game, folder: documentsFolder, FS: Module.FS, lost: lostToAnotherPage, tell }),
            first.arrived(),
        ]);
        if (page.stopped) {
            return;
        }
        page.saves = saves;
        if (!saves.storage) {
            tell("This browser keeps no saves here: your game lasts while this page is open.");
        }
        Module.quorblePage = page;
        page.started = true;
        Module.callMain([]);
        followLifecycle();
        // The program draws its splash at its next frame; the bar stays low over it until the menu is in.
        requestAnimationFrame(() => requestAnimationFrame(() => showLoading(page.forMenu, "over-splash")));
        await page.forMenu.arrived();
        hideLoading();
    }

    // The files that this page plays: its own program, page and icons, what both games share, and the assets
    // that it chose for its screen.
    function ownFiles(assets) {
        const icons = ["192.png", "512.png", "maskable-512.png"].map((icon) => `icons/${game}/${icon}`);
        return ["index.html", "page.js", "page.css", "saves.js", "files.json", `${game}.html`, `${game}.webmanifest`,
            ...program.files, ...icons, ...assets];
    }

    // The service worker keeps this page's files for play with no network, and only those: another game or
    // another screen keeps its own. It is registered once this page has all that it plays, so that it never
    // takes the network from a file that the page waits for.
    function keepForOffline(assets) {
        if (!navigator.serviceWorker) {
            return;
        }
        navigator.serviceWorker.register("service-worker.js")
            .then(() => navigator.serviceWorker.ready)
            .then((registration) => registration.active.postMessage({ keep: ownFiles(assets) }))
            .catch((error) => console.warn("WARNING: the game cannot be kept for offline play:", error));
    }

    // Once the game plays, a file that cannot come costs only itself.
    function failed(error) {
        console.error(error);
        if (page.failed || (page.forPlay?.isIn() && page.started)) {
            return;
        }
        page.failed = true;
        hideLoading();
        document.getElementById("message").hidden = true;
        const failure = document.getElementById("failure");
        failure.querySelector("p").textContent = `The game cannot start: ${error.words ?? "something went wrong as it loaded"}.`;
        failure.hidden = false;
        failure.querySelector("button").addEventListener("click", () => location.reload(), { once: true });
    }

    // When the player leaves the game from its menu, the page goes back to where the player came from. The
    // installed app's window that opened on the game has nowhere in the app to go back to: it closes where the
    // browser lets a script close it, and otherwise starts again at its menu, so that it never shows a page
    // outside the app.
    function leave() {
        page.started = false;
        if (history.length > 2) {
            history.go(-2);
        } else if (isInstalledApp()) {
            window.close();
            if (!window.closed) {
                location.reload();
            }
        } else {
            location.replace("index.html");
        }
    }

    // The installed app's window shows the page in a display mode of its own; a browser's tab does not.
    function isInstalledApp() {
        const appModes = ["fullscreen", "standalone", "minimal-ui"];
        return navigator.standalone === true || appModes.some((mode) => matchMedia(`(display-mode: ${mode})`).matches);
    }

    // The program's script and its code, fetched side by side as soon as the list of files is in.
    const program = {
        files: [programFile(`quorble-${game}.js`), programFile(`quorble-${game}.wasm`)],
        code: null,
    };

    function fetchProgramFile(path) {
        return fetchCounted(path).then((bytes) => {
            files.arrived.add(path);
            return bytes;
        });
    }

    window.Module = {
        canvas: document.getElementById("canvas"),
        noInitialRun: true,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => start().catch(failed),
        onAbort: (what) => failed(new Error(String(what))),
        instantiateWasm: (imports, receive) => {
            program.code
                .then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then(({ instance, module }) => receive(instance, module))
                .catch(failed);
            return {};
        },
    };

    function runScript(bytes) {
        return new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
            script.onload = () => resolve();
            script.onerror = () => reject(new Error(`quorble-${game}.js does not run`));
            document.body.appendChild(script);
        });
    }

    async function loadProgram() {
        const list = await fetchList();
        for (const file of list) {
            listed.set(file[0], file);
        }
        loading.stage = stage(planOf(likelySuffix()).beforeMenu);
        const [script, code] = program.files.map(fetchProgramFile);
        program.code = code;
        code.catch(() => {});
        await runScript(await script);
    }

    keepHistoryEntry();
    loadProgram().catch(failed);
})();

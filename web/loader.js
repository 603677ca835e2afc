// Fetches a game's files in the order that the player needs them: the program, then what the splash and the
// menu need, the game screen's while the menu shows, the sounds of play, what the game asks for (the music of a
// screen that is up), and once a first game has started the rest. The build writes into the site's list which
// screen each file is for. The pictures come at the one resolution that this screen wants, and the program and
// its code come packed where the page can unpack them, whatever the server does. Each file comes through the
// page's careful fetch (boot.js), and is counted on the loading bar as it comes.
//
// The loading screen is the game's name over a bar of what has come of what the next screen needs. It covers the
// page until the program draws, then stands low over the splash until the menu's files are in, and comes back
// over the menu while a mode that the player chose waits for its files. What it shows follows from where the
// loading is, whatever the order in which frames, files and a hidden page come.
"use strict";

(() => {
    const boot = window.quorbleBoot;
    const { game } = boot;
    // Files of the game in flight at once.
    const parallelFetches = 6;
    // A file of an earlier rank that has had no byte for this long no longer holds back the later ones, so that
    // one stalled file does not leave the link idle.
    const holdMs = 1500;
    const pumpEveryMs = 500;

    // The sharpest variant of each picture, up to the given suffix ("", "@2x" or "@4x"), as the program would
    // choose it. Catalogues and sounds come as they are.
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

    // The program and its code come packed in gzip where the browser can unpack them.
    const canUnpack = typeof DecompressionStream === "function";
    const isPacked = (path) => path.endsWith(".gz");

    async function unpack(bytes) {
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    // The files that the page fetches, a few at a time, by what waits for them. A file starts only once none of
    // an earlier rank is left that still comes, so that what the player waits for next never shares the network
    // with what comes after it.
    const rank = { splash: 1, menu: 2, play: 3, sounds: 4, wanted: 5, later: 6 };
    const files = {
        // [path, rank] in the order that they are to come.
        queue: [],
        // The rank of each file in flight, and when a byte of it last came.
        inFlight: new Map(),
        heardAt: new Map(),
        isLaterFree: false,
        // Bytes come so far of each file, never fewer than before, and the files that are in.
        received: new Map(),
        arrived: new Set(),
        // What runs when files are in: [paths, callback].
        waiters: [],
        // The bytes of each packed file as they came, for the offline copy.
        packed: new Map(),
        pump: null,
    };

    // Where the site holds a file packed too, the packed one comes.
    const sourceOf = (path) => (canUnpack && boot.listed.has(`${path}.gz`) ? `${path}.gz` : path);
    const sizeOf = (path) => boot.listed.get(sourceOf(path))?.[1] ?? 0;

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
        showLoading();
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

    const isComing = (path) => performance.now() - (files.heardAt.get(path) ?? 0) < holdMs;

    function nextFile() {
        const coming = [...files.inFlight].filter(([path]) => isComing(path)).map(([, fileRank]) => fileRank);
        const lowest = Math.min(...coming, ...files.queue.map(([, fileRank]) => fileRank));
        const entry = files.queue.find(([, fileRank]) => fileRank === lowest);
        if (!entry || (lowest === rank.later && !files.isLaterFree)) {
            return null;
        }
        files.queue.splice(files.queue.indexOf(entry), 1);
        return entry;
    }

    // While files wait, the ones that have stopped coming are looked at now and then.
    function pump() {
        for (let entry; files.inFlight.size < parallelFetches && (entry = nextFile());) {
            const [path, fileRank] = entry;
            files.inFlight.set(path, fileRank);
            fetchInto(path).catch(loader.failed);
        }
        const isWaiting = files.queue.length > 0 && files.inFlight.size > 0;
        if (isWaiting && !files.pump) {
            files.pump = setInterval(pump, pumpEveryMs);
        } else if (!isWaiting && files.pump) {
            clearInterval(files.pump);
            files.pump = null;
        }
    }

    function heard(path, count) {
        files.heardAt.set(path, performance.now());
        files.received.set(path, Math.max(files.received.get(path) ?? 0, count));
        drawLoading();
    }

    // A file as the build made it, counted in full, and unpacked; the bytes of a packed file are kept as they came,
    // for the offline copy.
    function taken(path, source, { bytes, as }) {
        files.received.set(path, sizeOf(path));
        if (isPacked(source)) {
            files.packed.set(source, bytes);
        }
        return as === source && isPacked(source) ? unpack(bytes) : bytes;
    }

    // A file as the build made it, its bytes counted on the loading bar as they come.
    async function fetchCounted(path, source) {
        files.heardAt.set(path, performance.now());
        return taken(path, source, await boot.fetchChecked(source, (count) => heard(path, count)));
    }

    // Into the program's folder, where the program reads it.
    async function fetchInto(path) {
        let bytes;
        try {
            bytes = await fetchCounted(path, sourceOf(path));
        } finally {
            // The next files start before what waited for this one runs, as the program may then hold the page a while.
            files.inFlight.delete(path);
            pump();
        }
        const file = "/" + path;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        Module.FS.writeFile(file, bytes);
        files.arrived.add(path);
        loader.arrived(file);
        settleWaiters();
    }

    const view = {
        element: document.getElementById("loading"),
        bar: document.getElementById("loading-bar"),
        // The program has drawn a frame of its own, and a mode that the player chose waits for its files.
        hasDrawn: false,
        isPlayWaiting: false,
        isDrawPending: false,
    };

    // What the loading screen shows now, and which files its bar counts.
    function loadingLook() {
        if (!view.hasDrawn) {
            return ["cover", loader.forMenu];
        }
        if (!loader.forMenu.isIn()) {
            return ["over-splash", loader.forMenu];
        }
        return view.isPlayWaiting && !loader.forPlay.isIn() ? ["over-menu", loader.forPlay] : [null, null];
    }

    function showLoading() {
        const [look] = loadingLook();
        view.element.hidden = look === null || boot.failed;
        view.element.className = look ?? "";
        drawLoading();
    }

    // The bar over the menu counts the game screen's files, and the one before it what the menu needs. When what
    // that counts grows (once the program tells the resolution of its pictures), or the loader takes the bar
    // over from the page, it goes on from where it stands rather than go back.
    const bar = { key: "menu", counted: null, base: 0, from: 0, shown: 0 };
    function barShare(key, counted) {
        const share = counted.share();
        if (key !== bar.key) {
            Object.assign(bar, { key, counted, base: 0, from: 0, shown: 0 });
        } else if (counted !== bar.counted) {
            const base = Math.max(bar.shown, boot.barShown);
            Object.assign(bar, { counted, base, from: share, shown: base });
        }
        const onward = bar.from < 1 ? (share - bar.from) / (1 - bar.from) : 1;
        bar.shown = Math.max(bar.shown, bar.base + (1 - bar.base) * onward);
        return bar.shown;
    }

    function drawLoading() {
        if (view.isDrawPending) {
            return;
        }
        view.isDrawPending = true;
        requestAnimationFrame(() => {
            view.isDrawPending = false;
            const [look, counted] = loadingLook();
            if (counted) {
                view.bar.style.transform = `scaleX(${barShare(look === "over-menu" ? "play" : "menu", counted)})`;
            }
        });
    }

    // The files of the site for a screen of this resolution, by what waits for them: this game's assets, and of
    // each picture the variant for the screen.
    function planOf(suffix) {
        const isOurs = ([path, , , screen, fileGame]) => screen && !isPacked(path) && (!fileGame || fileGame === game);
        const assets = chooseFiles([...boot.listed.values()].filter(isOurs).map(([path]) => path), suffix);
        const screenOf = (path) => boot.listed.get(path)[3];
        const of = (screen) => assets.filter((path) => screenOf(path) === screen);
        return {
            assets,
            byRank: Object.entries(rank).map(([screen, fileRank]) => [of(screen), fileRank]),
            beforeMenu: [...loader.program.files, ...of("splash"), ...of("menu")],
            forPlay: of("play"),
            splash: of("splash"),
        };
    }

    // Until the program can tell the resolution of its pictures, the bar counts what the menu needs at the one
    // that the screen's pixels suggest, so that it does not go back once the program tells.
    function likelySuffix() {
        const pixels = Math.max(screen.width, screen.height, innerWidth, innerHeight) * devicePixelRatio;
        return pixels >= 1800 ? "@4x" : pixels >= 900 ? "@2x" : "";
    }

    // The program's script and its code, which the page started to fetch as soon as the list was in; the script
    // runs once it is in.
    async function programBytes(path) {
        const bytes = taken(path, path, await boot.program.get(path));
        files.arrived.add(path);
        return bytes;
    }

    async function loadProgram() {
        await boot.list;
        loader.forMenu = stage(planOf(likelySuffix()).beforeMenu);
        showLoading();
        const [script, code] = loader.program.files.map(programBytes);
        loader.program.code = code;
        code.catch(() => {});
        await boot.runScript(`quorble-${game}.js`, await script);
    }

    boot.heardProgram = heard;
    const loader = {
        program: { files: boot.programFiles, code: null },
        // The assets that this page chose, the files that it fetches for them, and what each screen waits for.
        chosen: [],
        forMenu: stage([]),
        forPlay: stage([]),
        // Told of each file once it is in the program's folder, and of a failure.
        arrived: () => {},
        failed: (error) => boot.fail(error),
        load: loadProgram,
        // The files of the resolution that the program tells; gives what the splash waits for.
        plan(suffix) {
            const { assets, byRank, beforeMenu, forPlay, splash } = planOf(suffix);
            loader.chosen = assets;
            loader.forMenu = stage(beforeMenu);
            loader.forPlay = stage(forPlay);
            byRank.forEach(([paths, fileRank]) => enqueue(paths, fileRank));
            showLoading();
            return stage(splash);
        },
        sources: () => [...loader.program.files, ...loader.chosen.map(sourceOf)],
        everything: () => stage(loader.chosen),
        // The program draws its splash at its next frame; the loading screen covers the page until then.
        programDraws() {
            requestAnimationFrame(() => requestAnimationFrame(() => {
                view.hasDrawn = true;
                showLoading();
            }));
        },
        awaitPlayFiles() {
            view.isPlayWaiting = true;
            showLoading();
            loader.forPlay.arrived().then(() => {
                view.isPlayWaiting = false;
                showLoading();
            });
        },
        // Once a first game has started, the rest comes.
        freeLater() {
            files.isLaterFree = true;
            pump();
        },
        isComing: (path) => want(path),
        filesFetched: () => (loader.forMenu.isIn() ? (loader.forPlay.isIn() ? 2 : 1) : 0),
        // The bytes of a file that the page has, as they came from the site, for the offline copy.
        // A packed file that came unpacked is kept so: it is the file all the same.
        bytesOf(source) {
            const path = source.replace(/\.gz$/, "");
            return files.packed.get(source) ?? (files.arrived.has(path) ? Module.FS.readFile(`/${path}`) : null);
        },
    };
    window.quorbleLoader = loader;
})();

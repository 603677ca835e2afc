// Starts a game in its page, once the loader (loader.js) has its program: it loads the saved games from the
// browser's storage (saves.js) before the program starts, and gives the program the files as they come. The
// program holds its splash until the menu's files are in and takes input from then on; a mode chosen before the
// game screen's files are in waits for them, with the loading bar over the menu. The page also gives the program
// the page's back button, its lifecycle and its first touch, for sound; keeps the game for play with no network
// once a first game has started; tells the player when a new version is ready; and gives tests the hooks in
// `window.quorble` (see docs/driver.md).
"use strict";

(() => {
    const boot = window.quorbleBoot;
    const loader = window.quorbleLoader;
    const { game } = boot;
    // Each game has a folder, and so saves, of its own.
    const documentsFolder = `/documents/quorble-${game}`;
    // How long a note stands on the page.
    const noteMs = 8000;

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

    // Before the page starts again, as on a new version, the game saves.
    boot.beforeLeaving = () => {
        if (page.started && !page.stopped) {
            Module._quorble_suspend();
        }
    };

    // Another page of this game has taken it: this one has saved and plays no more, until a tap takes the game
    // back the same way.
    function lostToAnotherPage() {
        page.stopped = true;
        boot.isStopped = true;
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

    // The game takes the back key once it has started, and keeps the page's history entry for the next press.
    boot.back = () => {
        if (!page.started || page.stopped) {
            return false;
        }
        history.pushState({ quorble: "playing" }, "");
        Module._quorble_back();
        return true;
    };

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

    // The service worker keeps this page's files for play with no network, and only those: another game or
    // another screen keeps its own. It is registered once a first game has started and this page has all that
    // it plays, so that it never takes the network from a file that the page waits for. The page hands it the
    // files that it has, so that none comes twice; the worker fetches the rest, and tries again until it has
    // them all, at every start and whenever the network comes back.
    const offline = { isWanted: false, isKept: false, hasHanded: false, offering: null };
    // Between the tries of a registration that fails.
    const firstRegisterPauseMs = 2000;
    const longestRegisterPauseMs = 60000;

    function ownFiles() {
        const icons = ["192.png", "512.png", "maskable-512.png"].map((icon) => `icons/${game}/${icon}`);
        return ["index.html", "page.js", "page.css", "saves.js", "loader.js", "files.json", `${game}.html`,
            `${game}.webmanifest`, ...icons, ...loader.sources()];
    }

    function filesToHand(paths) {
        const handed = [];
        for (const path of paths) {
            try {
                const bytes = loader.bytesOf(path);
                if (bytes) {
                    handed.push([path, bytes.slice().buffer]);
                }
            } catch {
                // Not in the program's folder: the worker fetches it.
            }
        }
        return handed;
    }

    // The bytes go once; later words only name the files.
    async function keepForOffline() {
        const registration = await navigator.serviceWorker.register("service-worker.js");
        const worker = registration.active ?? (await navigator.serviceWorker.ready).active;
        const paths = ownFiles();
        const handed = offline.hasHanded ? [] : filesToHand(paths);
        worker.postMessage({ keep: paths, build: boot.build, files: handed }, handed.map(([, buffer]) => buffer));
        offline.hasHanded = true;
    }

    async function keepUntilRegistered() {
        for (let pauseMs = firstRegisterPauseMs; ; pauseMs = Math.min(2 * pauseMs, longestRegisterPauseMs)) {
            try {
                return await keepForOffline();
            } catch (error) {
                console.warn("WARNING: the game cannot be kept for offline play yet:", error);
            }
            await new Promise((resolve) => setTimeout(resolve, pauseMs));
        }
    }

    // A page that the worker serves shares each file with it as it comes; a first one waits until it has all.
    function offerForOffline() {
        if (!navigator.serviceWorker || !offline.isWanted || offline.isKept || offline.offering || page.stopped ||
            !page.started) {
            return;
        }
        const files = navigator.serviceWorker.controller ? loader.forPlay : loader.everything();
        offline.offering = files.arrived().then(keepUntilRegistered).finally(() => {
            offline.offering = null;
        });
    }

    // The worker tells each page the build that it keeps, and a page of another build offers its player the new
    // one, which a start of the page runs; the game saves before it goes.
    function followWorker() {
        if (!navigator.serviceWorker) {
            return;
        }
        navigator.serviceWorker.addEventListener("message", (event) => {
            if (event.data?.kept === boot.build) {
                offline.isKept = true;
            } else if (event.data?.ready && event.data.ready !== boot.build) {
                offerNewVersion();
            }
        });
        const hello = () => navigator.serviceWorker.controller?.postMessage({ page: boot.build });
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            hello();
            offerForOffline();
        });
        hello();
        // A game once kept is kept whole, at every start of it.
        if (navigator.serviceWorker.controller) {
            offline.isWanted = true;
        }
        window.addEventListener("online", offerForOffline);
    }

    function offerNewVersion() {
        const notice = document.getElementById("update");
        if (!notice.hidden || page.stopped) {
            return;
        }
        notice.hidden = false;
        notice.querySelector("button").addEventListener("click", () => {
            boot.beforeLeaving();
            location.reload();
        }, { once: true });
    }

    function answer(pointer) {
        return page.started ? Module.UTF8ToString(pointer()) : null;
    }

    // What the program asks of the page.
    const page = {
        documentsFolder,
        started: false,
        // Once another page of the game has taken it.
        stopped: false,
        saves: null,
        hasPlayed: false,
        filesFetched: () => loader.filesFetched(),
        isComing: (file) => loader.isComing(file.replace(/^\//, "")),
        awaitPlayFiles: () => loader.awaitPlayFiles(),
        // Once a first game has started, the rest comes, and then the offline copy.
        sceneChanged: (scene) => {
            if (scene === "game-scene" && !page.hasPlayed) {
                page.hasPlayed = true;
                loader.freeLater();
                offline.isWanted = true;
                offerForOffline();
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

    async function start() {
        const suffix = Module.UTF8ToString(Module._quorble_image_suffix());
        const splash = loader.plan(suffix);
        const [saves] = await Promise.all([
            quorbleSaves.open({ game, folder: documentsFolder, FS: Module.FS, lost: lostToAnotherPage, tell }),
            splash.arrived(),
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
        loader.programDraws();
        offerForOffline();
    }

    // The program hears of a file that comes after it has started. Once the game plays, a file that cannot
    // come costs only itself.
    loader.arrived = (file) => {
        if (page.started && !page.stopped) {
            Module.ccall("quorble_file_arrived", null, ["string"], [file]);
        }
    };
    loader.failed = (error) => {
        if (page.started && loader.forPlay.isIn()) {
            console.error(error);
            return;
        }
        boot.fail(error);
    };

    window.Module = {
        canvas: document.getElementById("canvas"),
        noInitialRun: true,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => start().catch(loader.failed),
        onAbort: (what) => loader.failed(new Error(String(what))),
        instantiateWasm: (imports, receive) => {
            loader.program.code
                .then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then(({ instance, module }) => receive(instance, module))
                .catch(loader.failed);
            return {};
        },
    };

    followWorker();
    loader.load().catch(loader.failed);
})();

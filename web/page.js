// Starts a game in its page: fetches the files that its first screen needs, at the one resolution that this
// screen wants, loads the saved games from the browser's storage (saves.js), starts the program, fetches what
// the menu needs while the splash stands, and the rest once the menu shows. The program holds its splash until
// the menu's files are in, and drops the player's input until all are. It also gives the program the page's back
// button, its lifecycle and its first touch, for sound, and gives tests the hooks in `window.quorble` (see
// docs/driver.md). Once all its files are in, it has the service worker keep them for play with no network.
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
    // After the menu has come, in milliseconds.
    const restDelay = 1000;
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
            if (!/\.(png|jpg)$/.test(path)) {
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

    // What the splash needs: the fonts, the catalogues, and this game's splash picture.
    function isFirst(path) {
        const splash = game === "slider" ? "game-splash-slider" : "game-splash";
        return path.startsWith("fonts/") || path.endsWith(".json") ||
            new RegExp(`^assets/images/splash/${splash}(@[24]x)?\\.jpg$`).test(path);
    }

    // What the menu needs, and what comes at its first touch: the menu's and the dialogs' pictures, the
    // effects, and all sounds but the game's music. The rest is the game screen's.
    function isForMenu(path) {
        return /^assets\/images\/(menu|dialog|effects)\//.test(path) ||
            (path.startsWith("assets/audio/") && !/\/track[0-9]+\./.test(path));
    }

    // A phone's connection comes and goes, or stalls. A file that gets no answer, or no more of it for a while,
    // is asked for again as soon as the browser says that the network is back, or after a pause that grows each
    // time; meanwhile the page says that it waits. Only an error from the server stops the game from starting.
    const network = { isWaiting: false };
    function heardFromNetwork(hasAnswered) {
        if (network.isWaiting === hasAnswered && !page.failed) {
            network.isWaiting = !hasAnswered;
            if (hasAnswered) {
                document.getElementById("message").hidden = true;
            } else {
                showMessage("Waiting for the network\u2026");
            }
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

    // `read` takes the response, and is told of each part of it that comes.
    async function fetchResponse(path, read) {
        for (let pauseMs = firstPauseMs; ; pauseMs = Math.min(2 * pauseMs, longestPauseMs)) {
            const stalled = new AbortController();
            let timer;
            const progressed = () => {
                clearTimeout(timer);
                timer = setTimeout(() => stalled.abort(), stallMs);
            };
            let response;
            try {
                progressed();
                response = await fetch(path, { signal: stalled.signal });
                if (response.ok) {
                    const result = await read(response, progressed);
                    heardFromNetwork(true);
                    return result;
                }
                if (isComeAgain(response)) {
                    await networkBackOr(pauseMs);
                    continue;
                }
            } catch (error) {
                if (!isNoAnswer(error)) {
                    throw error;
                }
                heardFromNetwork(false);
                await networkBackOr(pauseMs);
                continue;
            } finally {
                clearTimeout(timer);
            }
            heardFromNetwork(true);
            throw new Error(`${path}: ${response.status} ${response.statusText}`.trim());
        }
    }

    async function readBytes(response, progressed) {
        const reader = response.body.getReader();
        const parts = [];
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
            progressed();
            parts.push(part.value);
        }
        const bytes = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
        parts.reduce((at, part) => {
            bytes.set(part, at);
            return at + part.length;
        }, 0);
        return bytes;
    }

    const fetchBytes = (path) => fetchResponse(path, readBytes);

    async function fetchInto(path) {
        const bytes = await fetchBytes(path);
        const file = "/" + path;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        Module.FS.writeFile(file, bytes);
    }

    async function fetchAll(paths) {
        const waiting = [...paths];
        const worker = async () => {
            while (waiting.length > 0) {
                await fetchInto(waiting.shift());
            }
        };
        await Promise.all(Array.from({ length: parallelFetches }, worker));
    }

    // The program is suspended, and so saves, while the page is hidden or gone. A closing page may still read
    // "visible" when it goes, and some browsers only say that it goes.
    const lifecycle = { isGone: false };
    function followLifecycle() {
        if (!page.started || page.stopped) {
            return;
        }
        if (lifecycle.isGone || document.visibilityState === "hidden") {
            Module._quorble_suspend();
        } else {
            Module._quorble_resume();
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

    const page = {
        documentsFolder,
        started: false,
        // Once another page of the game has taken it.
        stopped: false,
        // Once the game cannot start.
        failed: false,
        saves: null,
        // 1 once the menu's files are in, 2 once all are.
        fetched: 0,
        // The assets that this page chose, and those of them that come once the menu shows.
        assets: [],
        rest: [],
        restStarted: false,
        filesFetched: () => page.fetched,
        // The rest comes a little after the first screen, so that it does not slow the menu down.
        sceneChanged: () => {
            if (!page.restStarted && page.fetched === 1) {
                page.restStarted = true;
                setTimeout(() => {
                    fetchAll(page.rest)
                        .then(() => {
                            page.fetched = 2;
                            keepForOffline(page.assets);
                        })
                        .catch(failed);
                }, restDelay);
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
        // Whether the player's touches act yet: they are dropped until the page has all its files.
        takesInput: () => page.started && !page.stopped && Module._quorble_takes_input() !== 0,
        audioState: () => {
            const context = audioContext();
            return context ? context.state : "suspended";
        },
    };

    async function start() {
        const suffix = Module.UTF8ToString(Module._quorble_image_suffix());
        const files = chooseFiles(await fetchResponse("files.json", (response) => response.json()), suffix);
        page.assets = files;
        const [saves] = await Promise.all([
            quorbleSaves.open({ game, folder: documentsFolder, FS: Module.FS, lost: lostToAnotherPage, tell }),
            fetchAll(files.filter(isFirst)),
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
        const later = files.filter((path) => !isFirst(path));
        page.rest = later.filter((path) => !isForMenu(path));
        await fetchAll(later.filter(isForMenu));
        page.fetched = 1;
    }

    // The files that this page plays: its own program, page and icons, what both games share, and the assets
    // that it chose for its screen.
    function ownFiles(assets) {
        const icons = ["192.png", "512.png", "maskable-512.png"].map((icon) => `icons/${game}/${icon}`);
        return ["index.html", "page.js", "page.css", "saves.js", "files.json", `${game}.html`, `${game}.webmanifest`,
            `quorble-${game}.js`, `quorble-${game}.wasm`, ...icons, ...assets];
    }

    // The service worker keeps this page's files for play with no network, and only those: another game or
    // another screen keeps its own. It is registered once this page has all that it needs, so that it does not
    // slow a first visit down.
    function keepForOffline(assets) {
        if (!navigator.serviceWorker) {
            return;
        }
        navigator.serviceWorker.register("service-worker.js")
            .then(() => navigator.serviceWorker.ready)
            .then((registration) => registration.active.postMessage({ keep: ownFiles(assets) }))
            .catch((error) => console.warn("WARNING: the game cannot be kept for offline play:", error));
    }

    function failed(error) {
        page.failed = true;
        console.error(error);
        showMessage("The game cannot start: " + error.message);
    }

    // When the player leaves the game from its menu, the page goes back to where the player came from.
    function leave() {
        page.started = false;
        if (history.length > 2) {
            history.go(-2);
        } else {
            location.replace("index.html");
        }
    }

    window.Module = {
        canvas: document.getElementById("canvas"),
        noInitialRun: true,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized: () => start().catch(failed),
        onAbort: (what) => failed(new Error(String(what))),
        // The program's code comes as the other files do.
        instantiateWasm: (imports, receive) => {
            fetchBytes(`quorble-${game}.wasm`)
                .then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then(({ instance, module }) => receive(instance, module))
                .catch(failed);
            return {};
        },
    };

    // The program's script, asked for again while there is no answer. The server's word on it tells an error
    // from a network that is away.
    async function loadProgram() {
        const source = `quorble-${game}.js`;
        for (let pauseMs = firstPauseMs; ; pauseMs = Math.min(2 * pauseMs, longestPauseMs)) {
            const isLoaded = await new Promise((resolve) => {
                const program = document.createElement("script");
                program.src = source;
                program.onload = () => resolve(true);
                program.onerror = () => {
                    program.remove();
                    resolve(false);
                };
                document.body.appendChild(program);
            });
            if (isLoaded) {
                return;
            }
            const answer = await fetch(source, { method: "HEAD", cache: "no-store" }).catch(() => null);
            if (answer && !answer.ok && !isComeAgain(answer)) {
                throw new Error(`${source}: ${answer.status} ${answer.statusText}`.trim());
            }
            heardFromNetwork(false);
            await networkBackOr(pauseMs);
        }
    }

    keepHistoryEntry();
    loadProgram().catch(failed);
})();

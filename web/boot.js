// What a game's page holds of its own, so that it needs no other file to start whatever the network does: it
// fetches every file of the page with the same care, and loads the page's style and scripts with it. The build
// writes this into each page, after the page's stamp: the build's id and the size and SHA-256 of the page's own
// files.
//
// A phone's network comes and goes, stalls, and cuts answers short; a server may fail for a while, or be half
// way through a deploy; and a browser's cache may hold files of an earlier build. So each file is asked for
// again when it gets no answer, when it stops coming, or when it comes with the server's error, and goes on from
// where it was cut where the server can; while nothing moves, the page says what it waits for. A file that comes
// with other bytes than the build's makes the page ask for the site's list again past every cache: a list of
// another build means that the site has moved on, and the page starts again on it; the same list means a deploy
// in progress, which is waited out. Only bytes that stay wrong against a list that was confirmed are damaged.
"use strict";

(() => {
    const game = document.documentElement.dataset.game;
    const stamp = JSON.parse(document.getElementById("build").textContent);
    // Tells the offline copy which build a request is for, so that a page of an earlier build still open after an
    // update gets the files of its own.
    const BUILD_HEADER = "Quorble-Build";
    // Has the offline copy answer as it would answer the page's own address.
    const AS_PAGE_HEADER = "Quorble-As-Page";
    const parallelFetches = 6;
    // Between the tries of a file that gets no answer, in milliseconds.
    const firstPauseMs = 500;
    const longestPauseMs = 15000;
    // A request that has had no byte for this long has stalled if the rest of it should have come by now at the
    // rate that the link can carry, and for the longer time whatever its size.
    const quietMs = 3000;
    const stalledMs = 5000;
    // What the link can carry is the most that came over such a while.
    const rateWindowMs = 5000;
    // With nothing moving for this long, the player is told that the page waits for the network.
    const stillMs = 4000;
    const watchEveryMs = 500;
    // How long, and how many times, a file may come with other bytes than a confirmed list says before it is taken
    // as damaged: a deploy in progress may take a few minutes.
    const wrongTries = 6;
    const wrongForMs = 3 * 60 * 1000;
    // A file that the server says is not there is asked for once more, past the browser's cache.
    const missingTries = 2;
    // How long the player reads that the page starts again on a new version.
    const startAgainMs = 1500;

    const never = new Promise(() => {});
    const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const grow = (pauseMs) => Math.min(2 * pauseMs, longestPauseMs);

    // The player is told what keeps the game from starting, in words, with a way to try again.
    class CannotStart extends Error {
        constructor(words, detail, { isMissing = false } = {}) {
            super(detail);
            this.words = words;
            this.isMissing = isMissing;
        }
    }

    // The requests that want bytes, what came over the link lately, and whether the page waits for the server.
    const link = {
        requests: new Set(), recent: [], bestRate: 0, lastByteMs: performance.now(), serverWaits: 0, watch: null,
    };
    const boot = {
        game,
        build: stamp.build,
        // Each listed file by its path: [path, size, SHA-256, screen, game].
        listed: new Map(stamp.files.map((file) => [file[0], file])),
        failed: false,
        isLeaving: false,
        // Once another page of the game has taken it.
        isStopped: false,
        // What the back key does once the game can take it: true when it took the key.
        back: () => false,
        // What the page does before it starts again on another build: the game saves.
        beforeLeaving: () => {},
        // The program's files on their way, by path.
        program: new Map(),
        heardProgram: () => {},
        // What the loading bar shows until the loader takes it over: the share of the page's own files and the
        // program that has come.
        barShown: 0,
    };

    function say(text) {
        const message = document.getElementById("message");
        message.textContent = text ?? "";
        message.hidden = text === null || boot.failed;
    }

    function updateWords() {
        const isStill = link.requests.size > 0 && performance.now() - link.lastByteMs > stillMs;
        say(boot.isLeaving ? "A new version of the game is here: it starts again on it\u2026"
            : link.serverWaits > 0 ? "Waiting for the server\u2026" : isStill ? "Waiting for the network\u2026" : null);
    }

    function heard(count) {
        const now = performance.now();
        link.lastByteMs = now;
        link.recent.push([now, count]);
        updateWords();
    }

    function linkRate() {
        const since = performance.now() - rateWindowMs;
        link.recent = link.recent.filter(([time]) => time >= since);
        const rate = link.recent.reduce((sum, [, count]) => sum + count, 0) / (rateWindowMs / 1000);
        link.bestRate = Math.max(link.bestRate, rate);
        return link.bestRate;
    }

    // A stalled request is given up, to be asked for again from where it was.
    function watchRequests() {
        const now = performance.now();
        const share = linkRate() / Math.max(1, link.requests.size);
        for (const request of link.requests) {
            // A file that stalls again and again may only be slow: it is given longer each time.
            const patience = 2 ** Math.min(request.stalls, 3);
            const quietS = (now - request.lastByteMs) / 1000;
            const isOverdue = request.remaining() !== null && quietS * share >= request.remaining();
            if (request.controller && quietS * 1000 > quietMs * patience &&
                (isOverdue || quietS * 1000 > stalledMs * patience)) {
                ++request.stalls;
                request.stalled = true;
                request.controller.abort();
            }
        }
        updateWords();
    }

    function want(request) {
        link.requests.add(request);
        link.watch ??= setInterval(watchRequests, watchEveryMs);
    }

    function done(request) {
        link.requests.delete(request);
        if (link.requests.size === 0) {
            clearInterval(link.watch);
            link.watch = null;
        }
        updateWords();
    }

    // Requests on the network at once: a browser opens only so many to one server, and one that waits for its
    // turn there would look stalled.
    const slots = { free: parallelFetches, waiting: [] };
    async function slot() {
        if (slots.free === 0) {
            await new Promise((resolve) => slots.waiting.push(resolve));
        } else {
            --slots.free;
        }
        return () => (slots.waiting.length > 0 ? slots.waiting.shift()() : ++slots.free);
    }

    function serverWait(request, isWaiting) {
        if (request.waitsOnServer !== isWaiting) {
            request.waitsOnServer = isWaiting;
            link.serverWaits += isWaiting ? 1 : -1;
            updateWords();
        }
    }

    // Until the browser says that the network is back, or the pause is over.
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

    // The network failed, or the request was given up as stalled.
    const isNoAnswer = (error) => error instanceof TypeError || error?.name === "AbortError";
    const isServerBusy = (status) => status >= 500 || status === 408 || status === 429;
    const isMissing = (status) => status === 404 || status === 410;

    // What a cut answer can go on from: a strong ETag, or else the date, of the answer as the server sent it. An
    // answer that the server packed on the way is unpacked by the browser, and cannot go on.
    function validatorOf(response) {
        if (response.headers.has("Content-Encoding")) {
            return null;
        }
        const etag = response.headers.get("ETag");
        return etag && !etag.startsWith("W/") ? etag : response.headers.get("Last-Modified");
    }

    function continuesFrom(response, got) {
        const start = /^bytes (\d+)-/.exec(response.headers.get("Content-Range") ?? "")?.[1];
        const validator = validatorOf(response);
        return response.status === 206 && Number(start) === got.length && validator === got.validator;
    }

    async function readInto(response, got, request, heardFile) {
        const reader = response.body.getReader();
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
            got.parts.push(part.value);
            got.length += part.value.length;
            request.lastByteMs = performance.now();
            heard(part.value.length);
            heardFile(got.length);
        }
    }

    function joined(got) {
        const bytes = new Uint8Array(got.length);
        got.parts.reduce((at, part) => {
            bytes.set(part, at);
            return at + part.length;
        }, 0);
        return bytes;
    }

    const restart = (got) => Object.assign(got, { parts: [], length: 0, validator: null });

    // One request of a file: "done", "again" at once, "pause" before the next, "busy" server, or "missing".
    async function tryOnce(path, cache, got, request, heardFile) {
        const release = await slot();
        request.controller = new AbortController();
        request.stalled = false;
        request.lastByteMs = performance.now();
        const before = got.length;
        try {
            const headers = { [BUILD_HEADER]: boot.build };
            const isResumed = got.length > 0 && got.validator !== null;
            if (isResumed) {
                Object.assign(headers, { Range: `bytes=${got.length}-`, "If-Range": got.validator });
            } else {
                restart(got);
            }
            const response = await fetch(path, {
                cache: isResumed ? "no-store" : cache, headers, signal: request.controller.signal,
            });
            if (!response.ok && isResumed && !isServerBusy(response.status)) {
                // The part that came may no longer be of the file that the server has.
                restart(got);
                return "again";
            }
            if (!response.ok) {
                return isMissing(response.status) ? "missing" : isServerBusy(response.status) ? "busy"
                    : Promise.reject(new CannotStart("the site refuses a file that it needs",
                        `${path}: ${response.status} ${response.statusText}`.trim()));
            }
            if (isResumed && !continuesFrom(response, got)) {
                restart(got);
            }
            got.validator ??= validatorOf(response);
            serverWait(request, false);
            await readInto(response, got, request, heardFile);
            return "done";
        } catch (error) {
            if (!isNoAnswer(error)) {
                throw error;
            }
            // A link that carried some of it is there: it goes on at once.
            return request.stalled || got.length > before ? "again" : "pause";
        } finally {
            request.controller = null;
            release();
        }
    }

    // The bytes of a file as the server gives them. `heardFile` is told how many have come so far.
    async function fetchBytes(path, { cache = "default", heardFile = () => {}, size = 0 } = {}) {
        const got = restart({});
        // Of a file of no known size, nothing says when it should have come.
        const request = { waitsOnServer: false, stalls: 0, remaining: () => (size ? Math.max(0, size - got.length) : null) };
        let missing = 0;
        want(request);
        try {
            for (let pauseMs = firstPauseMs; ;) {
                const outcome = await tryOnce(path, cache, got, request, heardFile);
                if (outcome === "done") {
                    return joined(got);
                }
                if (outcome === "missing") {
                    if (++missing >= missingTries) {
                        throw new CannotStart("a file that it needs is missing from the site", `${path}: not found`,
                            { isMissing: true });
                    }
                    cache = "reload";
                    continue;
                }
                serverWait(request, outcome === "busy" || request.waitsOnServer);
                // The browser would have the next try wait on what its cache kept of the one that stalled.
                if (request.stalled) {
                    cache = "no-store";
                }
                if (outcome !== "again") {
                    await networkBackOr(pauseMs);
                    pauseMs = grow(pauseMs);
                }
            }
        } finally {
            serverWait(request, false);
            done(request);
        }
    }

    function hex(buffer) {
        return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
    }

    // Without a secure context the browser gives no digest, and the size alone is checked.
    async function isListedAs(bytes, path) {
        const [, size, sha256] = boot.listed.get(path) ?? [];
        return bytes.length === size && (!crypto.subtle || hex(await crypto.subtle.digest("SHA-256", bytes)) === sha256);
    }

    const unpackedName = (path) => (path.endsWith(".gz") ? path.slice(0, -".gz".length) : null);

    // The site's list of its files, of the build that the server has now.
    async function fetchList(cache) {
        for (let tries = 1; ; ++tries) {
            const bytes = await fetchBytes("files.json", { cache });
            try {
                const list = JSON.parse(new TextDecoder().decode(bytes));
                // A list of a build from before builds had ids is a list of another build all the same.
                return Array.isArray(list) ? { build: "earlier", files: list } : list;
            } catch (error) {
                if (tries === wrongTries) {
                    throw new CannotStart("the list of its files came damaged", `files.json: ${error.message}`);
                }
                cache = "reload";
                await networkBackOr(firstPauseMs * 2 ** tries);
            }
        }
    }

    // The address of the page, as a start would get it, and the build of what came.
    async function servedBuild() {
        const response = await fetch(location.pathname, { cache: "reload", headers: { [AS_PAGE_HEADER]: "1" } });
        const html = await response.text();
        const json = /<script type="application\/json" id="build">(.*?)<\/script>/s.exec(html)?.[1];
        return json ? JSON.parse(json).build : null;
    }

    function storedBuild(key, build) {
        try {
            const earlier = sessionStorage.getItem(key);
            sessionStorage.setItem(key, build);
            return earlier;
        } catch {
            // Nowhere to keep it: never a second start on it.
            return build;
        }
    }

    // The player is told, and the game saves, before the page goes. A page that another has taken the game from
    // stays as it is: a tap on it plays here again.
    async function startAgain() {
        if (boot.isStopped) {
            return never;
        }
        boot.isLeaving = true;
        updateWords();
        boot.beforeLeaving();
        await sleep(startAgainMs);
        location.reload();
        return never;
    }

    // The site has moved on to another build: this page starts again on it, once. Where the start gets the
    // earlier page all the same (an offline copy that has not taken the new build yet, or a server half way
    // through a deploy), it waits until a start would get the new one, or the site comes back to this one.
    async function takeBuild(build) {
        if (storedBuild(`quorble-${game}:started-on`, build) !== build) {
            return startAgain();
        }
        const request = { waitsOnServer: false };
        serverWait(request, true);
        try {
            for (let pauseMs = firstPauseMs; ; pauseMs = grow(pauseMs)) {
                await networkBackOr(pauseMs);
                navigator.serviceWorker?.getRegistration().then((registration) => registration?.update())
                    .catch(() => {});
                if ((await servedBuild().catch(() => null)) === build) {
                    return startAgain();
                }
                const latest = await fetchList("reload");
                if (latest.build === boot.build) {
                    return latest;
                }
                build = latest.build;
            }
        } finally {
            serverWait(request, false);
        }
    }

    // Asks for the site's list past every cache. A list of this page's build confirms it; another build is
    // taken. Asked once at a time however many files are wrong.
    let confirming = null;
    function confirmBuild() {
        confirming ??= fetchList("reload")
            .then((list) => (list.build === boot.build ? list : takeBuild(list.build)))
            .finally(() => {
                confirming = null;
            });
        return confirming;
    }

    // A file of the build as the build made it, and the path of the listed file that it is: a packed file that
    // the server unpacked on the way is its unpacked file. One that comes with other bytes is asked for again
    // past the browser's cache, once the site's list confirms this page's build.
    async function fetchChecked(path, heardFile) {
        const [, size] = boot.listed.get(path) ?? [];
        const request = { waitsOnServer: false };
        let cache = "default";
        let wrongSince = null;
        try {
            for (let wrong = 0, pauseMs = firstPauseMs; ; ++wrong) {
                const bytes = await fetchBytes(path, { cache, heardFile, size }).catch(async (error) => {
                    if (error.isMissing) {
                        await confirmBuild();
                    }
                    throw error;
                });
                for (const as of [path, unpackedName(path)]) {
                    if (as && (await isListedAs(bytes, as))) {
                        return { bytes, as };
                    }
                }
                console.warn(`WARNING: ${path} came with other bytes than the site's (${bytes.length} bytes); asking again`);
                await confirmBuild();
                wrongSince ??= performance.now();
                if (wrong + 1 >= wrongTries && performance.now() - wrongSince > wrongForMs) {
                    throw new CannotStart("a file that it needs came damaged", `${path}: not the site's`);
                }
                cache = "reload";
                if (wrong > 0) {
                    serverWait(request, true);
                    await networkBackOr(pauseMs);
                    pauseMs = grow(pauseMs);
                }
            }
        } finally {
            serverWait(request, false);
        }
    }

    function fail(error) {
        console.error(error);
        if (boot.failed) {
            return;
        }
        boot.failed = true;
        document.getElementById("loading").hidden = true;
        say(null);
        const failure = document.getElementById("failure");
        failure.querySelector("p").textContent = `The game cannot start: ${error.words ?? "something went wrong as it loaded"}.`;
        failure.hidden = false;
        failure.querySelector("button").addEventListener("click", () => location.reload(), { once: true });
    }

    function runScript(path, bytes) {
        return new Promise((resolve, reject) => {
            const script = document.createElement("script");
            script.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
            script.onload = () => resolve();
            script.onerror = () => reject(new Error(`${path} does not run`));
            document.body.appendChild(script);
        });
    }

    function addStyle(bytes) {
        const style = document.createElement("style");
        style.textContent = new TextDecoder().decode(bytes);
        document.head.appendChild(style);
    }

    // The site's list, as soon as can be, and past a cache that may hold an earlier build's. A page of an earlier
    // build than the list's, as a browser's cache may give, starts again on the list's.
    async function fetchOwnList() {
        const list = await fetchList("no-cache");
        if (list.build !== boot.build) {
            await takeBuild(list.build);
            return fetchOwnList();
        }
        for (const file of list.files) {
            boot.listed.set(file[0], file);
        }
        fetchProgram();
        return list;
    }

    // The program's script and its code, packed where the browser can unpack them, are the largest of the first
    // files: they start as soon as the list is in, while the page's own scripts come. The loader takes them over,
    // and hears of their bytes through `heardProgram`.
    const canUnpack = typeof DecompressionStream === "function";
    const programFiles = ["js", "wasm"].map((kind) => `quorble-${game}.${kind}${canUnpack ? ".gz" : ""}`);
    function fetchProgram() {
        for (const path of programFiles) {
            const fetched = fetchChecked(path, (count) => {
                heardOwn(path, count);
                boot.heardProgram(path, count);
            });
            fetched.catch(() => {});
            boot.program.set(path, fetched);
        }
    }

    // Until the loader has come, the bar counts what the page has of its own files and of the program, once the
    // list says how large the program is.
    const counted = new Map();
    const bar = document.getElementById("loading-bar");
    function heardOwn(path, count) {
        counted.set(path, Math.max(counted.get(path) ?? 0, count));
        if (window.quorbleLoader || boot.program.size === 0) {
            return;
        }
        const files = [...stamp.files.map(([file]) => file), ...programFiles];
        const sizeOf = (file) => boot.listed.get(file)?.[1] ?? 0;
        const total = files.reduce((sum, file) => sum + sizeOf(file), 0);
        const come = files.reduce((sum, file) => sum + Math.min(counted.get(file) ?? 0, sizeOf(file)), 0);
        boot.barShown = Math.max(boot.barShown, come / (total || 1));
        bar.style.transform = `scaleX(${boot.barShown})`;
    }

    // The page's style and scripts, fetched side by side with the list, and run in their order once all are in.
    async function loadPage() {
        const own = await Promise.all(stamp.files.map(([path]) => fetchChecked(path, (count) => heardOwn(path, count))));
        own.forEach(({ bytes, as }) => as.endsWith(".css") && addStyle(bytes));
        for (const { bytes, as } of own.filter(({ as }) => as.endsWith(".js"))) {
            await runScript(as, bytes);
        }
    }

    // A history entry of our own, from the first frame, so that the browser's back button is the game's back key.
    // A reload finds it there already. Until the game can take the key, back leaves the page where there is a page
    // to go back to, and otherwise does nothing: the installed app's window has none, and its entry of ours is
    // made anew.
    function keepHistoryEntry() {
        if (history.state?.quorble !== "playing") {
            history.replaceState({ quorble: "left" }, "");
            history.pushState({ quorble: "playing" }, "");
        }
        window.addEventListener("popstate", () => {
            if (boot.back()) {
                return;
            }
            if (history.length > 2) {
                history.back();
            } else {
                history.pushState({ quorble: "playing" }, "");
            }
        });
    }

    keepHistoryEntry();
    Object.assign(boot, { CannotStart, fetchChecked, fail, programFiles, runScript, list: fetchOwnList() });
    boot.list.catch(() => {});
    window.quorbleBoot = boot;
    loadPage().catch(fail);
})();

// Keeps what this device plays of one build of the site in a cache of its own, so that a game once opened starts
// and plays with no network. Each page tells the worker its files and hands it those that it has: its game's
// program, the pictures of its screen's resolution, and what both games share; so a player of one game on a
// phone keeps neither the other game nor the pictures of other screens. The worker fetches the files that it was
// not handed, and tries again, with growing pauses and at every start of a page, until it has them all.
//
// The worker keeps as its own only the files of its build, checked against the build's list whatever the server
// packed on the way. What it does not keep it fetches for the page: a page checks each file itself. A new build
// installs beside the old one, in the background, with the files that the old one kept, and takes over as soon
// as it has them: the next start of a page, a reload included, runs it. A page of an earlier build that is still
// open tells the worker its build with each request, and gets the files of its own build for as long as it is
// open; the old caches go once no page of theirs is. The saved games are the page's, in its own storage, and are
// never touched here.
//
// The build puts `"use strict"` and `site` before this code: its build id, and each file as
// [path, bytes, SHA-256 in hex, screen, game].

const CACHE_PREFIX = "quorble-";
const CACHE_NAME = CACHE_PREFIX + site.build;
// Which build each open page is of, and the builds that have taken over on this device, across the builds of the
// worker. Its name is no build's.
const PAGES_CACHE = "quorble:pages";
const BUILD_HEADER = "Quorble-Build";
const AS_PAGE_HEADER = "Quorble-As-Page";
// Requests in flight at once while files are kept.
const PARALLEL_FETCHES = 6;
// Between the tries of the files that could not be kept, and for how long they are tried in one go: a worker
// may be stopped after a few minutes of one task, and the next start of a page takes it up again.
const FIRST_PAUSE_MS = 1000;
const LONGEST_PAUSE_MS = 30000;
const KEEPING_MS = 4 * 60 * 1000;
// A download of the worker's own that has had no byte for this long has stalled, and is given up for a later try.
const STALLED_MS = 8000;
// How many times an update tries the files that it could not get before it gives up, to be tried again later.
const INSTALL_ROUNDS = 3;

const urlOf = (path) => new URL(path, self.registration.scope).href;
const pathOf = (url) => url.slice(self.registration.scope.length);
const filesByUrl = new Map(site.files.map((file) => [urlOf(file[0]), file]));
const filesByPath = new Map(site.files.map((file) => [file[0], file]));
// Beside its files, each build's cache holds the paths of its build, so that the next build can tell the files
// that are new in it from those that this device does not play; and the paths that its pages asked it to keep.
// No file of the site has these addresses.
const LIST_URL = urlOf("service-worker.js?files");
const WANTED_URL = urlOf("service-worker.js?wanted");
const PAGES_URL = urlOf("service-worker.js?pages");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The server has another build's file than this one's.
class OtherBuildError extends Error {}

// Whether the bytes are the file of this build: a packed file that the server unpacked on the way is its
// unpacked file.
async function isOwn(path, body) {
    const digest = hex(await crypto.subtle.digest("SHA-256", body));
    return [path, path.replace(/\.gz$/, "")].some((as) => {
        const file = filesByPath.get(as);
        return file && file[1] === body.byteLength && file[2] === digest;
    });
}

// An answer to keep: the bytes as the browser handed them over, which no longer carry the server's packing.
function keepable(body, type) {
    return new Response(body, { status: 200, headers: type ? { "Content-Type": type } : {} });
}

// A file as the list has it, or an error: a server caught between two builds must not leave a mix of them. What
// the page has just fetched is in the browser's own cache, and is taken from there without asking the server
// again; a file there that does not match, as one of another build, is fetched once more past that cache.
async function fetchChecked([path]) {
    for (const cache of ["force-cache", "reload"]) {
        const { body, type } = await fetchWhole(path, cache);
        if (await isOwn(path, body)) {
            return keepable(body, type);
        }
    }
    throw new OtherBuildError(`${path} is not the file of build ${site.build}`);
}

// The bytes of a file, or an error once it stops coming.
async function fetchWhole(path, cache) {
    const stalled = new AbortController();
    let timer = setTimeout(() => stalled.abort(), STALLED_MS);
    const heard = () => {
        clearTimeout(timer);
        timer = setTimeout(() => stalled.abort(), STALLED_MS);
    };
    try {
        const response = await fetch(urlOf(path), { cache, signal: stalled.signal });
        if (!response.ok) {
            throw new Error(`${path}: ${response.status}`);
        }
        const reader = response.body.getReader();
        const parts = [];
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
            heard();
            parts.push(part.value);
        }
        return { body: await new Blob(parts).arrayBuffer(), type: response.headers.get("Content-Type") };
    } finally {
        clearTimeout(timer);
    }
}

// Runs the job on each item, a few at a time; gives the failures.
async function eachFew(items, job) {
    const waiting = [...items];
    const failures = [];
    const runner = async () => {
        while (waiting.length > 0) {
            await job(waiting.shift()).catch((error) => failures.push(error));
        }
    };
    await Promise.all(Array.from({ length: PARALLEL_FETCHES }, runner));
    return failures;
}

const isOwnRecord = (url) => url === LIST_URL || url === WANTED_URL;

async function heldPaths(cache) {
    return (await cache.keys()).map((request) => request.url).filter((url) => !isOwnRecord(url)).map(pathOf);
}

async function readJson(cache, url) {
    const response = await cache.match(url);
    return (await response?.json().catch(() => null)) ?? null;
}

const writeJson = (cache, url, value) =>
    cache.put(url, new Response(JSON.stringify(value), { headers: { "Content-Type": "application/json" } }));

// The "@2x" and "@4x" variants of a file stand beside it for sharper screens, but only a picture's are played.
const VARIANT = /@[24]x(?=\.[a-z]+$)/;
const PICTURE = /\.webp$/;
const plainOf = (path) => path.replace(VARIANT, "");
const resolutionOf = (path) => VARIANT.exec(path)?.[0] ?? "";
const sharper = (a, b) => (b > a ? b : a);

// Each file's variants by its plain path, the plain one among them.
function variantsByPlain(paths) {
    const variants = new Map();
    for (const path of [...paths].sort()) {
        const plain = plainOf(path);
        variants.set(plain, [...(variants.get(plain) ?? []), path]);
    }
    return variants;
}

// The sharpest variant up to the resolution, as the page chooses them; none where there is no plain file.
function chosenVariant(plain, variants, resolution) {
    if (!variants.includes(plain)) {
        return null;
    }
    if (!PICTURE.test(plain)) {
        return plain;
    }
    return variants.filter((path) => resolutionOf(path) <= resolution)
        .reduce((best, path) => (resolutionOf(path) > resolutionOf(best) ? path : best));
}

// What this build keeps for a cache of another build, given that build's paths and the paths that its cache held:
// the same files; the files that are new; and where a picture's variants are not those that they were, the one
// that a page chooses at the sharpest resolution that the cache held.
function carriedOver(oldPaths, held) {
    const isHeld = new Set(held);
    const resolution = held.map(resolutionOf).reduce(sharper, "");
    const before = variantsByPlain(oldPaths);
    const carried = site.files.map(([path]) => path).filter((path) => isHeld.has(path));
    for (const [plain, variants] of variantsByPlain(site.files.map(([path]) => path))) {
        const previous = before.get(plain) ?? [];
        const played = previous.length === 0 || previous.some((path) => isHeld.has(path));
        const chosen = played && previous.join("\n") !== variants.join("\n") &&
            chosenVariant(plain, variants, resolution);
        if (chosen) {
            carried.push(chosen);
        }
    }
    return carried;
}

// The files that the caches of other builds stand for and this build's cache lacks.
async function notCarriedYet(cache) {
    const wanted = new Set();
    for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) {
            const old = await caches.open(name);
            const held = await heldPaths(old);
            // One from before caches kept their paths held every file of its build.
            const oldPaths = (await readJson(old, LIST_URL)) ?? held;
            carriedOver(oldPaths, held).forEach((path) => wanted.add(path));
        }
    }
    const has = new Set(await heldPaths(cache));
    return site.files.filter(([path]) => wanted.has(path) && !has.has(path));
}

// A first build keeps nothing before a page tells it its files. A later one keeps what the builds before it kept,
// also what their pages have them keep while it installs, and takes over once it has them all.
// What an install that failed half way kept stays for the next: each file in it was checked.
async function fillCache() {
    const cache = await caches.open(CACHE_NAME);
    await writeJson(cache, LIST_URL, site.files.map(([path]) => path));
    for (let round = 1, pauseMs = FIRST_PAUSE_MS; ; ++round, pauseMs *= 2) {
        const missing = await notCarriedYet(cache);
        if (missing.length === 0) {
            break;
        }
        const [failure] = await eachFew(missing, async (file) => cache.put(urlOf(file[0]), await fetchChecked(file)));
        if (failure && (round === INSTALL_ROUNDS || failure instanceof OtherBuildError)) {
            throw failure;
        }
        if (failure) {
            await sleep(pauseMs);
        }
    }
    await self.skipWaiting();
}

// The pages open now, by their client ids, with their builds; those of pages that have gone are forgotten.
async function openPages(record) {
    const open = new Set((await self.clients.matchAll({ type: "window", includeUncontrolled: true })).map(({ id }) => id));
    return Object.fromEntries(Object.entries(record).filter(([id]) => open.has(id)));
}

// The record is read and written by one task at a time, so that no page's word is lost: `{ pages: {clientId:
// build}, builds: [build, ...] }`.
let recordTask = Promise.resolve();
function withRecord(change) {
    const task = recordTask.then(async () => {
        const cache = await caches.open(PAGES_CACHE);
        const { pages = {}, builds = [] } = (await readJson(cache, PAGES_URL)) ?? {};
        const record = change({ pages: await openPages(pages), builds });
        await writeJson(cache, PAGES_URL, record);
        return record;
    });
    recordTask = task.catch(() => {});
    return task;
}

const notePage = (clientId, build) => withRecord(({ pages, builds }) => ({ pages: { ...pages, [clientId]: build }, builds }));

// The caches of the builds that came before this one, but for those of the pages still open. A build that is
// installing has not taken over yet, and keeps its cache.
async function dropUnusedBuilds() {
    const { pages, builds } = await withRecord(({ pages, builds }) =>
        ({ pages, builds: [...builds.filter((build) => build !== site.build), site.build] }));
    const inUse = new Set(Object.values(pages));
    for (const build of builds.filter((build) => build !== site.build && !inUse.has(build))) {
        await caches.delete(CACHE_PREFIX + build);
    }
    // Caches that builds from before this record left.
    for (const name of await caches.keys()) {
        const build = name.slice(CACHE_PREFIX.length);
        if (name.startsWith(CACHE_PREFIX) && !builds.includes(build) && !inUse.has(build) && !isInstalling()) {
            await caches.delete(name);
        }
    }
}

const isInstalling = () => Boolean(self.registration.installing || self.registration.waiting);

// The files on their way into this build's cache, by address: a file asked for twice at once comes once.
const keeping = new Map();

function keepFile(cache, file) {
    const url = urlOf(file[0]);
    if (!keeping.has(url)) {
        keeping.set(url, fetchChecked(file).then((response) => cache.put(url, response))
            .finally(() => keeping.delete(url)));
    }
    return keeping.get(url);
}

// What the pages of this build asked it to keep, and what of it the cache lacks.
async function missingFiles(cache) {
    const has = new Set((await cache.keys()).map((request) => request.url));
    return ((await readJson(cache, WANTED_URL)) ?? []).map(urlOf).filter((url) => !has.has(url))
        .map((url) => filesByUrl.get(url)).filter(Boolean);
}

// Until every file that a page asked for is kept. A server that has moved on to another build has the browser
// look for the next worker, which keeps them instead.
async function finishCopy() {
    const cache = await caches.open(CACHE_NAME);
    const deadline = Date.now() + KEEPING_MS;
    for (let pauseMs = FIRST_PAUSE_MS; ; pauseMs = Math.min(2 * pauseMs, LONGEST_PAUSE_MS)) {
        const missing = await missingFiles(cache);
        if (missing.length === 0) {
            return true;
        }
        const failures = await eachFew(missing, (file) => keepFile(cache, file));
        if (failures.some((error) => error instanceof OtherBuildError)) {
            await self.registration.update().catch(() => {});
            return false;
        }
        if (failures.length === 0) {
            continue;
        }
        if (Date.now() + pauseMs > deadline) {
            return false;
        }
        await Promise.race([sleep(pauseMs), copy.nudged]);
    }
}

// One copy at a time; a page's word that the network is back, or a new page, ends its pause.
const copy = { running: null, nudged: null, nudge: () => {} };
function resetNudge() {
    copy.nudged = new Promise((resolve) => {
        copy.nudge = resolve;
    });
}
resetNudge();

function keepCopying() {
    copy.nudge();
    resetNudge();
    copy.running ??= finishCopy().finally(() => {
        copy.running = null;
    });
    return copy.running;
}

// Paths from the site's folder, with the bytes that the page already has. Those of no file of this build are
// not ours to keep.
async function keepAll(paths, handed) {
    const cache = await caches.open(CACHE_NAME);
    const wanted = new Set((await readJson(cache, WANTED_URL)) ?? []);
    paths.filter((path) => typeof path === "string" && filesByPath.has(path)).forEach((path) => wanted.add(path));
    await writeJson(cache, WANTED_URL, [...wanted]);
    for (const [path, body] of handed) {
        if (filesByPath.has(path) && body instanceof ArrayBuffer && (await isOwn(path, body))) {
            await cache.put(urlOf(path), keepable(body, null));
        }
    }
    return keepCopying();
}

// Pages come by their path alone, and the site's folder is its index.
function cachedUrl(request, isPage) {
    if (!isPage) {
        return request.url;
    }
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    return url.href === self.registration.scope ? urlOf("index.html") : url.href;
}

// From the network, for the page as it comes; and into the cache once whole, where it is this build's file.
async function fromNetwork(event, url, file) {
    const response = await fetch(event.request);
    if (!file || response.status !== 200 || keeping.has(url)) {
        return response;
    }
    const [forPage, forCache] = response.body.tee();
    const type = response.headers.get("Content-Type");
    const kept = new Response(forCache).arrayBuffer()
        .then(async (body) => (await isOwn(file[0], body)) && caches.open(CACHE_NAME)
            .then((cache) => cache.put(url, keepable(body, type))))
        .catch(() => {})
        .finally(() => keeping.delete(url));
    keeping.set(url, kept);
    event.waitUntil(kept);
    const { status, statusText, headers } = response;
    return new Response(forPage, { status, statusText, headers });
}

// A page of an earlier build gets its files from that build's cache while it has them.
async function fromBuild(event, build, url) {
    const cacheName = CACHE_PREFIX + build;
    const cached = (await caches.has(cacheName)) && (await (await caches.open(cacheName)).match(url));
    return cached || fetch(event.request);
}

// A file of the build comes from the cache, or from the network and is kept; any other request, and one that
// asks past every cache, goes its way. A file that the worker is fetching for itself comes for the page on its own,
// through the page's own care for a network that stalls.
async function respond(event) {
    const { request } = event;
    const isPage = request.mode === "navigate" || request.headers.has(AS_PAGE_HEADER);
    const url = cachedUrl(request, isPage);
    const build = request.headers.get(BUILD_HEADER);
    if (isPage && request.mode === "navigate") {
        event.waitUntil(keepCopying().catch(() => {}));
    }
    const isPast = !isPage && (request.cache === "reload" || request.cache === "no-store");
    if (isPast) {
        return fetch(request);
    }
    if (build && build !== site.build) {
        return fromBuild(event, build, url);
    }
    const file = filesByUrl.get(url);
    if (!file) {
        return fetch(request);
    }
    const cached = await (await caches.open(CACHE_NAME)).match(url);
    return cached ?? (isPage && request.mode !== "navigate" ? fetch(url, { cache: "reload" }) : fromNetwork(event, url, file));
}

self.addEventListener("install", (event) => event.waitUntil(fillCache()));

// Every page of the site comes under this build at once; those of earlier builds keep getting theirs, and hear
// that a new version is ready.
self.addEventListener("activate", (event) => event.waitUntil((async () => {
    await self.clients.claim();
    await dropUnusedBuilds();
    for (const client of await self.clients.matchAll({ type: "window" })) {
        client.postMessage({ ready: site.build });
    }
})()));

// A page says its build when it starts: `{ page: build }`; and tells the files that it plays, with the bytes of
// those that it has: `{ keep: [path, ...], build, files: [[path, ArrayBuffer], ...] }`. The worker answers
// `{ kept: build }` once it keeps them all. A page of another build has the browser look for the next worker.
self.addEventListener("message", (event) => {
    const { data, source } = event;
    if (typeof data?.page === "string") {
        event.waitUntil(notePage(source.id, data.page).then(() => dropUnusedBuilds())
            .then(() => data.page === site.build || self.registration.update())
            .then(() => keepCopying()).catch(() => {}));
        return;
    }
    if (!Array.isArray(data?.keep)) {
        return;
    }
    if (data.build !== site.build) {
        event.waitUntil(self.registration.update().catch(() => {}));
        return;
    }
    event.waitUntil(keepAll(data.keep, Array.isArray(data.files) ? data.files : [])
        .then((isWhole) => isWhole && source?.postMessage({ kept: site.build }))
        .catch((error) => console.warn("WARNING: cannot keep the files for offline play:", error)));
});

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (request.method === "GET" && new URL(request.url).origin === self.location.origin) {
        event.respondWith(respond(event));
    }
});

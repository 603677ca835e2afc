// Keeps what this device plays of one build of the site in a cache of its own, so that a game once opened starts
// and plays with no network. Each page tells the worker its files: its game's program, the pictures of its
// screen's resolution, and what both games share; so a player of one game on a phone keeps neither the other
// game nor the pictures of other screens. Any other file of the build that a page asks for is kept as it comes.
//
// A new build installs beside the old one, in the background, with the files that the old one kept and those new
// in it, and takes over only once every one of them is in and no page of the old build is open. Every file of its
// build that the worker answers with, from its cache or from the network, is checked to be that build's, so a page
// gets all of its files from one build. The old caches go when the new build takes over. The saved games are the
// page's, in its own storage, and are never touched here.
//
// The build puts `"use strict"` and `site` before this code: its build id, and each file as
// [path, bytes, SHA-256 in hex].

const CACHE_PREFIX = "quorble-";
const CACHE_NAME = CACHE_PREFIX + site.build;
// Requests in flight at once while files are kept.
const PARALLEL_FETCHES = 6;

const urlOf = (path) => new URL(path, self.registration.scope).href;
const pathOf = (url) => url.slice(self.registration.scope.length);
const filesByUrl = new Map(site.files.map((file) => [urlOf(file[0]), file]));
// Each build's cache also holds the paths of its build, so that the next build can tell the files that are new in
// it from those that this device does not play. No file of the site has this address.
const LIST_URL = urlOf("service-worker.js?files");

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The server has another build's file than this one's.
class OtherBuildError extends Error {}

// A file as the list has it, or an error: a server caught between two builds must not leave a mix of them. What
// the page has just fetched is in the browser's own cache, and is taken from there without asking the server
// again; a file there that does not match, as one of another build, is fetched once more past that cache.
async function fetchChecked(file) {
    return (await fetchIfMatching(file, "force-cache")) ?? (await fetchIfMatching(file, "reload")) ??
        Promise.reject(new OtherBuildError(`${file[0]} is not the file of build ${site.build}`));
}

async function fetchIfMatching([path, bytes, sha256], cacheMode) {
    const response = await fetch(urlOf(path), { cache: cacheMode });
    if (!response.ok) {
        throw new Error(`${path}: ${response.status}`);
    }
    const body = await response.arrayBuffer();
    if (body.byteLength !== bytes || hex(await crypto.subtle.digest("SHA-256", body)) !== sha256) {
        return null;
    }
    const { status, statusText, headers } = response;
    return new Response(body, { status, statusText, headers });
}

// Runs the job on each item, a few at a time. The first failure stops the rest, and is thrown.
async function eachFew(items, job) {
    const waiting = [...items];
    const runner = async () => {
        while (waiting.length > 0) {
            await job(waiting.shift());
        }
    };
    try {
        await Promise.all(Array.from({ length: PARALLEL_FETCHES }, runner));
    } finally {
        waiting.length = 0;
    }
}

async function heldPaths(cache) {
    return (await cache.keys()).map((request) => request.url).filter((url) => url !== LIST_URL).map(pathOf);
}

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

// The paths of the build of a cache. One from before caches kept them held every file of its build.
async function buildPaths(cache, held) {
    const list = await cache.match(LIST_URL);
    return (await list?.json().catch(() => null)) ?? held;
}

// The files that the caches of other builds stand for and this build's cache lacks.
async function notCarriedYet(cache) {
    const wanted = new Set();
    for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) {
            const old = await caches.open(name);
            const held = await heldPaths(old);
            carriedOver(await buildPaths(old, held), held).forEach((path) => wanted.add(path));
        }
    }
    const has = new Set(await heldPaths(cache));
    return site.files.filter(([path]) => wanted.has(path) && !has.has(path));
}

// A first build keeps nothing before a page tells it its files. A later one keeps what the builds before it kept,
// also what their pages have them keep while it installs.
async function fillCache() {
    // What an install that failed half way may have left.
    await caches.delete(CACHE_NAME);
    const cache = await caches.open(CACHE_NAME);
    try {
        const paths = JSON.stringify(site.files.map(([path]) => path));
        await cache.put(LIST_URL, new Response(paths, { headers: { "Content-Type": "application/json" } }));
        for (let missing = await notCarriedYet(cache); missing.length > 0; missing = await notCarriedYet(cache)) {
            await eachFew(missing, async (file) => cache.put(urlOf(file[0]), await fetchChecked(file)));
        }
    } catch (error) {
        await caches.delete(CACHE_NAME);
        throw error;
    }
}

async function dropOtherBuilds() {
    for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME) {
            await caches.delete(name);
        }
    }
}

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

// Paths from the site's folder. Those of no file of this build are not ours to keep.
async function keepAll(paths) {
    const cache = await caches.open(CACHE_NAME);
    const has = new Set((await cache.keys()).map((request) => request.url));
    const urls = new Set(paths.filter((path) => typeof path === "string").map(urlOf));
    const missing = [...urls].filter((url) => !has.has(url)).map((url) => filesByUrl.get(url)).filter(Boolean);
    await eachFew(missing, (file) => keepFile(cache, file));
}

// Pages come by their path alone, and the site's folder is its index.
function cachedUrl(request) {
    if (request.mode !== "navigate") {
        return request.url;
    }
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    return url.href === self.registration.scope ? urlOf("index.html") : url.href;
}

// What a page that this build cannot give its files is told while the next build comes: to ask again soon. A
// page to show, where it is the page itself that was asked for.
const RETRY_AFTER_S = 2;
const COMING_PAGE = `<!doctype html><html lang="en"><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Quorble</title>
<body style="margin:0;height:100vh;display:flex;align-items:center;justify-content:center;background:#0c2129;
color:#fff;font:bold 18px sans-serif">A new version of the game is on its way\u2026
<script>
navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
setTimeout(() => location.reload(), 10000);
</script>`;

// The server has moved on to another build, so this one can give a page nothing that it has not kept. The next
// build is fetched, and takes over as soon as it is in: the pages of this one have all their files by then.
async function makeWayForNextBuild() {
    await self.registration.update();
    (self.registration.installing ?? self.registration.waiting)?.postMessage({ takeOver: true });
}

function comeAgain(request) {
    const isPage = request.mode === "navigate";
    return new Response(isPage ? COMING_PAGE : "", {
        status: 503,
        headers: { "Content-Type": isPage ? "text/html; charset=utf-8" : "text/plain", "Retry-After": `${RETRY_AFTER_S}` },
    });
}

// A file of the build comes from the cache, or is fetched, checked and kept; any other request goes its way.
async function respond(event) {
    const { request } = event;
    const url = cachedUrl(request);
    const file = filesByUrl.get(url);
    if (!file) {
        return fetch(request);
    }
    const cache = await caches.open(CACHE_NAME);
    const cached = await cache.match(url);
    if (cached) {
        return cached;
    }
    try {
        await keepFile(cache, file);
    } catch (error) {
        if (!(error instanceof OtherBuildError)) {
            throw error;
        }
        event.waitUntil(makeWayForNextBuild().catch(() => {}));
        return comeAgain(request);
    }
    return (await cache.match(url)) ?? Response.error();
}

self.addEventListener("install", (event) => event.waitUntil(fillCache()));

self.addEventListener("activate", (event) => event.waitUntil(dropOtherBuilds()));

// A page tells the files that it plays: `{ keep: [path, ...] }`. The build before this one, once its server has
// moved on, asks this one to take over at once: `{ takeOver: true }`.
self.addEventListener("message", (event) => {
    if (event.data?.takeOver) {
        self.skipWaiting();
        return;
    }
    const paths = event.data?.keep;
    if (Array.isArray(paths)) {
        event.waitUntil(keepAll(paths)
            .catch((error) => console.warn("WARNING: cannot keep the files for offline play:", error)));
    }
});

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (request.method === "GET" && new URL(request.url).origin === self.location.origin) {
        event.respondWith(respond(event));
    }
});

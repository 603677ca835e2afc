// Keeps the files of one build of the site in a cache of its own, so that a game once opened starts and plays
// with no network. A new build installs beside the old one, in the background, and takes over only once every
// one of its files is in and no page of the old build is open: a page gets all of its files from one build.
// The old caches go when it does. The saved games are the page's, in IndexedDB, and are never touched here.
//
// The build puts `"use strict"` and `site` before this code: its build id, and each file as
// [path, bytes, SHA-256 in hex].

const CACHE_PREFIX = "quorble-";
const CACHE_NAME = CACHE_PREFIX + site.build;
// Requests in flight at once while a build installs.
const PARALLEL_FETCHES = 6;

const urlOf = (path) => new URL(path, self.registration.scope).href;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// A file as the list has it, or an error: a server caught between two builds must not leave a mix of them. The
// browser's own cache may hold a file that its server's dates call current, so a file that does not match is
// fetched once more past that cache.
async function fetchChecked(file) {
    return (await fetchIfMatching(file, "no-cache")) ?? (await fetchIfMatching(file, "reload")) ??
        Promise.reject(new Error(`${file[0]} is not the file of build ${site.build}`));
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

async function fillCache() {
    // What an install that failed half way may have left.
    await caches.delete(CACHE_NAME);
    const cache = await caches.open(CACHE_NAME);
    const waiting = [...site.files];
    const fetcher = async () => {
        while (waiting.length > 0) {
            const file = waiting.shift();
            await cache.put(urlOf(file[0]), await fetchChecked(file));
        }
    };
    try {
        await Promise.all(Array.from({ length: PARALLEL_FETCHES }, fetcher));
    } catch (error) {
        waiting.length = 0;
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

async function respond(request) {
    const cached = await caches.match(cachedUrl(request), { cacheName: CACHE_NAME });
    return cached ?? fetch(request);
}

self.addEventListener("install", (event) => event.waitUntil(fillCache()));

self.addEventListener("activate", (event) => event.waitUntil(dropOtherBuilds()));

self.addEventListener("fetch", (event) => {
    const { request } = event;
    if (request.method === "GET" && new URL(request.url).origin === self.location.origin) {
        event.respondWith(respond(request));
    }
});

// The saved files of one game in the browser. Each file is a record of its own, written the moment the game
// saves it, so that a page closed straight after still keeps it: in localStorage, which writes at once and
// outlasts a closing page, else in IndexedDB, else only for as long as the page lives. Every record is read
// before the program starts, each on its own, and one that is not a file of the game's folder is skipped.
// Saves of the build before this one, which kept the whole folder in one IndexedDB database, are carried over
// once.
//
// One page of a game plays at a time. A page that opens asks the one that plays to save and stop, and reads the
// saves only once that one has let go. Where the browser can do neither, the last page to save a file wins it;
// no page ever writes a file that it did not save itself, nor deletes one.
"use strict";

const quorbleSaves = (() => {
    // Longer than a page that answers needs to save and let go. A claim older than this finds the game taken.
    const answerPatienceMs = 3000;
    // Without locks, how long a new page gives one that plays to save before it reads.
    const unlockedHandOverMs = 300;
    // For a database to open: some browsers never answer.
    const openPatienceMs = 5000;
    // The database and store of the build before this one, named by the folder.
    const oldStore = "FILE_DATA";
    const recordsDatabase = "quorble-saves";
    const recordsStore = "files";
    const directoryMode = 0o040000;
    const fileTypeMask = 0o170000;

    const warn = (...words) => console.warn("WARNING:", ...words);

    // Some browsers refuse a page even a look at their storage.
    function has(name, owner = window) {
        try {
            return Boolean(owner[name]);
        } catch {
            return false;
        }
    }

    // A path below the game's folder, of plain names: nothing that could reach out of it.
    function isFileName(relative) {
        const names = relative.split("/");
        return names.every((name) => /^[A-Za-z0-9_.-]+$/.test(name) && name !== "." && name !== "..");
    }

    // Shorter paths first, so that where a damaged record names a file as a folder, the file wins.
    function byDepth([, a], [, b]) {
        return a.split("/").length - b.split("/").length || (a < b ? -1 : a > b ? 1 : 0);
    }

    function done(request) {
        return new Promise((resolve, reject) => {
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    // A database, or an error once it has not opened in time.
    function openDatabase(request) {
        return Promise.race([
            done(request),
            new Promise((_, reject) => setTimeout(() => reject(new Error("no answer")), openPatienceMs)),
        ]);
    }

    // localStorage, where the browser lets this page use it: keys "quorble-GAME/PATH". A storage that is full is
    // still the one to read; one that takes nothing at all, as in some private windows, is none.
    function localRecords(game) {
        if (!has("localStorage")) {
            return null;
        }
        let storage;
        try {
            storage = window.localStorage;
            const probe = `quorble-${game}:probe`;
            try {
                storage.setItem(probe, "");
                storage.removeItem(probe);
            } catch (error) {
                if (error.name !== "QuotaExceededError" || storage.length === 0) {
                    return null;
                }
            }
        } catch {
            return null;
        }
        const prefix = `quorble-${game}/`;
        return {
            name: "localStorage",
            read: async () => Object.keys(storage).filter((key) => key.startsWith(prefix))
                .map((key) => [key, key.slice(prefix.length), storage.getItem(key)]),
            has: async (relative) => storage.getItem(prefix + relative) !== null,
            write: (relative, text) => storage.setItem(prefix + relative, text),
            isCarriedOver: async () => storage.getItem(`quorble-${game}:carried-over`) !== null,
            markCarriedOver: async () => storage.setItem(`quorble-${game}:carried-over`, "1"),
        };
    }

    // IndexedDB, one record a file, keyed "GAME/PATH"; each write is a transaction of its own, committed at once.
    async function indexedRecords(game) {
        let db;
        try {
            const request = indexedDB.open(recordsDatabase, 1);
            request.onupgradeneeded = () => request.result.createObjectStore(recordsStore);
            db = await openDatabase(request);
        } catch {
            return null;
        }
        const prefix = `${game}/`;
        const get = (key) => done(db.transaction(recordsStore).objectStore(recordsStore).get(key));
        // Issued at once; settles once the browser has the record, or has refused it.
        const put = (key, value) => {
            const transaction = db.transaction(recordsStore, "readwrite");
            transaction.objectStore(recordsStore).put(value, key);
            transaction.commit?.();
            return new Promise((resolve, reject) => {
                transaction.oncomplete = () => resolve();
                transaction.onabort = () => reject(transaction.error ?? new DOMException("aborted", "AbortError"));
            });
        };
        return {
            name: "IndexedDB",
            read: async () => {
                const store = db.transaction(recordsStore).objectStore(recordsStore);
                const range = IDBKeyRange.bound(prefix, `${prefix}\uffff`);
                const [keys, values] = await Promise.all([done(store.getAllKeys(range)), done(store.getAll(range))]);
                return keys.map((key, i) => [key, key.slice(prefix.length), values[i]]);
            },
            has: async (relative) => (await get(prefix + relative)) !== undefined,
            write: (relative, text) => put(prefix + relative, text),
            isCarriedOver: async () => (await get(`${game}:carried-over`)) !== undefined,
            markCarriedOver: () => put(`${game}:carried-over`, 1),
        };
    }

    function memoryRecords() {
        return {
            name: null,
            read: async () => [],
            has: async () => false,
            write: () => {},
            isCarriedOver: async () => true,
            markCarriedOver: async () => {},
        };
    }

    // The files that the earlier build kept of this folder, as [key, path, contents]: none where it kept nothing,
    // null where that cannot be told now.
    async function oldFiles(folder) {
        if (!has("indexedDB")) {
            return [];
        }
        let db;
        try {
            const request = indexedDB.open(folder);
            // No such database: it is not made now.
            request.onupgradeneeded = () => request.transaction.abort();
            db = await openDatabase(request).catch((error) => {
                if (error.name === "AbortError") {
                    return null;
                }
                throw error;
            });
            if (!db) {
                return [];
            }
            if (!db.objectStoreNames.contains(oldStore)) {
                return [];
            }
            const store = db.transaction(oldStore).objectStore(oldStore);
            const [keys, values] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
            return keys.map((key, i) => [key, String(key).slice(folder.length + 1), values[i]])
                .filter(([, , value]) => ((value?.mode ?? 0) & fileTypeMask) !== directoryMode);
        } catch (error) {
            warn("cannot read the earlier saves:", error.message ?? error);
            return null;
        } finally {
            db?.close();
        }
    }

    // Text of the earlier build's record, or null when it is not a file of the folder.
    function oldFileText(folder, [key, relative, value]) {
        if (!String(key).startsWith(`${folder}/`) || !isFileName(relative) || !(value?.contents instanceof Uint8Array)) {
            return null;
        }
        try {
            return new TextDecoder("utf-8", { fatal: true }).decode(value.contents);
        } catch {
            return null;
        }
    }

    // Into the new records, where they do not have the file yet, and only once: a later save always wins. What
    // cannot be read or written now is tried again at the next start.
    async function carryOver(folder, records) {
        if (await records.isCarriedOver()) {
            return;
        }
        const files = await oldFiles(folder);
        let isWhole = files !== null;
        for (const file of files ?? []) {
            const text = oldFileText(folder, file);
            if (text === null) {
                warn(`skipped ${file[0]} of the earlier saves: it is not a file of the game`);
                continue;
            }
            try {
                if (!(await records.has(file[1]))) {
                    await records.write(file[1], text);
                }
            } catch (error) {
                warn(`cannot carry over ${file[0]}:`, error.name ?? error);
                isWhole = false;
            }
        }
        if (isWhole) {
            await records.markCarriedOver();
        }
    }

    // Each record into the folder on its own; one that cannot be is named and skipped.
    async function loadInto(FS, folder, records) {
        let entries = [];
        try {
            entries = await records.read();
        } catch (error) {
            warn(`cannot read the saved games from ${records.name}:`, error);
        }
        for (const [key, relative, text] of entries.sort(byDepth)) {
            if (!isFileName(relative) || typeof text !== "string") {
                warn(`skipped the saved record ${key}: it is not a file of the game`);
                continue;
            }
            const path = `${folder}/${relative}`;
            try {
                FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
                FS.writeFile(path, text);
            } catch (error) {
                warn(`skipped the saved record ${key}: it cannot be a file of the game's folder`);
            }
        }
    }

    // Claims the game for this page: resolves once no other page of the game plays. `lost` runs when a newer
    // page claims it, with whether this page may still save before it lets go: not once the newer page may have
    // taken the game without waiting for it. The game is let go only once `settled` has, so that a page never
    // writes while another reads.
    function claimGame(game, lost, settled) {
        const name = `quorble-${game}`;
        const channel = has("BroadcastChannel") ? new BroadcastChannel(name) : null;
        let letGo = null;
        let isOver = false;
        const giveUp = (maySave) => {
            if (!isOver) {
                isOver = true;
                lost(maySave);
            }
            settled.finally(() => letGo?.());
        };
        channel?.addEventListener("message", ({ data }) => {
            if (Number.isFinite(data?.claimedAt)) {
                giveUp(Date.now() - data.claimedAt < answerPatienceMs);
            }
        });
        channel?.postMessage({ claimedAt: Date.now() });
        if (!has("locks", navigator)) {
            return new Promise((resolve) => setTimeout(resolve, channel ? unlockedHandOverMs : 0));
        }
        const waiting = new AbortController();
        return new Promise((resolve) => {
            const held = () => {
                resolve();
                return new Promise((release) => {
                    letGo = release;
                });
            };
            const hold = (options) => navigator.locks.request(name, options, held).catch((error) => {
                if (letGo && !isOver) {
                    // A newer page took the game without waiting.
                    giveUp(false);
                } else if (error.name !== "AbortError") {
                    // Locks refused: the last page to save a file wins it.
                    resolve();
                }
            });
            hold({ signal: waiting.signal });
            channel?.addEventListener("message", () => !letGo && waiting.abort());
            // A page that plays but does not answer, as a page that the browser has frozen, is not waited for.
            setTimeout(() => {
                if (!letGo && !isOver) {
                    waiting.abort();
                    hold({ steal: true });
                }
            }, answerPatienceMs);
        });
    }

    // Claims the game, opens its records and fills the folder from them. `lost` runs if another page takes the
    // game later: the program is to save then, where it still may, and stop. Resolves to the saves, whose `keep`
    // the program calls after each save.
    async function open({ game, folder, FS, lost }) {
        let isOpen = true;
        let endLoading;
        const loaded = new Promise((resolve) => {
            endLoading = resolve;
        });
        await claimGame(game, (maySave) => {
            isOpen &&= maySave;
            lost();
            isOpen = false;
        }, loaded);
        try {
            const records =
                localRecords(game) ?? (has("indexedDB") ? await indexedRecords(game) : null) ?? memoryRecords();
            FS.mkdirTree(folder);
            try {
                await carryOver(folder, records);
            } catch (error) {
                warn("cannot carry over the earlier saves:", error);
            }
            await loadInto(FS, folder, records);
            return savesIn(folder, records, () => isOpen);
        } finally {
            endLoading();
        }
    }

    function savesIn(folder, records, isOpen) {
        let isFailureReported = false;
        // Once: a storage that is full refuses every save after.
        const reportFailure = (relative, error) => {
            if (!isFailureReported) {
                isFailureReported = true;
                warn(`cannot save ${relative} in ${records.name}, which keeps the earlier one:`, error?.name ?? error);
            }
        };
        return {
            // Where they are kept: "localStorage", "IndexedDB", or null for nowhere past this page.
            storage: records.name,
            keep(path, text) {
                const relative = path.startsWith(`${folder}/`) ? path.slice(folder.length + 1) : "";
                if (!isOpen() || !isFileName(relative)) {
                    return;
                }
                try {
                    records.write(relative, text)?.catch((error) => reportFailure(relative, error));
                } catch (error) {
                    reportFailure(relative, error);
                }
            },
        };
    }

    return { open };
})();

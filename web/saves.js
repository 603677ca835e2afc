// The saved files of one game in the browser. Each file is a record of its own, written the moment the game
// saves it, so that a page closed straight after still keeps it: in localStorage, which writes at once and
// outlasts a closing page; where that refuses the file, as when it is full, in IndexedDB; where neither takes
// it, only for as long as the page lives, and the page says so. Each record knows when it was written. Every
// record is read before the program starts, each on its own, the newer of a file's two records winning, and one
// that is not a file of the game's folder is skipped. A storage that cannot be read is not written. Saves of the
// earlier build, which kept the whole folder in one IndexedDB database, are carried over once.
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
    // Set by a carry-over that took every file of the earlier build. The one before it skipped most of them.
    const carriedOverMarker = "carried-over-all";
    const notKeepingText = "This browser is not keeping your game: it refuses to save it here.";
    const unreadableText =
        "This browser will not give back the saves kept here: they stay as they are, and this game is saved apart.";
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

    // The saved records that a storage gives back, each [key, path, contents, time of writing in ms]: the time is 0
    // where the build before this one wrote it without one.
    const record = (key, relative, text, time) => [key, relative, text, Number.isFinite(time) ? time : 0];

    // localStorage, where the browser lets this page use it: keys "quorble-GAME/PATH", each with the time of its
    // writing under "quorble-GAME:written/PATH". A storage that is full is still the one to read; one that refuses
    // to give back what it keeps is left as it is, and one that takes nothing at all, as in some private windows,
    // is none.
    function localRecords(game) {
        if (!has("localStorage")) {
            return null;
        }
        const prefix = `quorble-${game}/`;
        const timeKey = (relative) => `quorble-${game}:written/${relative}`;
        const marker = `quorble-${game}:${carriedOverMarker}`;
        let storage;
        let records;
        let isCarriedOver;
        try {
            storage = window.localStorage;
            records = Object.keys(storage).filter((key) => key.startsWith(prefix)).map((key) => {
                const relative = key.slice(prefix.length);
                return record(key, relative, storage.getItem(key), Number(storage.getItem(timeKey(relative))));
            });
            isCarriedOver = storage.getItem(marker) !== null;
        } catch (error) {
            return { name: "localStorage", isReadable: false, error };
        }
        let isWritable = true;
        try {
            const probe = `quorble-${game}:probe`;
            storage.setItem(probe, "");
            storage.removeItem(probe);
        } catch (error) {
            isWritable = error.name === "QuotaExceededError" && storage.length > 0;
        }
        return {
            name: "localStorage",
            isReadable: true,
            isWritable,
            records,
            isCarriedOver,
            // The text first: where only the time is refused, the record is older than it is, never newer.
            write: (relative, text, time) => {
                storage.setItem(prefix + relative, text);
                storage.setItem(timeKey(relative), String(time));
            },
            markCarriedOver: () => storage.setItem(marker, "1"),
        };
    }

    // IndexedDB, one record a file, keyed "GAME/PATH" and holding { text, time }; the build before this one kept
    // the text alone. Each write is a transaction of its own, committed at once.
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
        try {
            const store = db.transaction(recordsStore).objectStore(recordsStore);
            const range = IDBKeyRange.bound(prefix, `${prefix}\uffff`);
            const [keys, values, marker] = await Promise.all([done(store.getAllKeys(range)),
                done(store.getAll(range)), done(store.get(`${game}:${carriedOverMarker}`))]);
            return {
                name: "IndexedDB",
                isReadable: true,
                isWritable: true,
                records: keys.map((key, i) => {
                    const value = values[i];
                    return typeof value === "string" ? record(key, key.slice(prefix.length), value, 0)
                        : record(key, key.slice(prefix.length), value?.text, value?.time);
                }),
                isCarriedOver: marker !== undefined,
                write: (relative, text, time) => put(prefix + relative, { text, time }),
                markCarriedOver: () => put(`${game}:${carriedOverMarker}`, 1),
            };
        } catch (error) {
            return { name: "IndexedDB", isReadable: false, error };
        }
    }

    // The files that the earlier build kept of this folder, as [key, path, record as stored]: none where it kept
    // nothing, null where that cannot be told now.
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
            return keys.map((key, i) => [key, String(key).slice(folder.length + 1), values[i]]);
        } catch (error) {
            warn("cannot read the earlier saves:", error.message ?? error);
            return null;
        } finally {
            db?.close();
        }
    }

    // The bytes of any typed array or buffer: the earlier build wrote them through whichever view of its memory
    // the program used, and the browser keeps that view as it was.
    function bytesOf(contents) {
        if (ArrayBuffer.isView(contents)) {
            return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
        }
        return contents instanceof ArrayBuffer ? new Uint8Array(contents) : null;
    }

    // The earlier build's record as [text, time of writing], or why it is not a file of the folder.
    function oldFile(folder, [key, relative, value]) {
        if (!String(key).startsWith(`${folder}/`) || !isFileName(relative)) {
            return "it is outside the game's folder";
        }
        if (((value?.mode ?? 0) & fileTypeMask) === directoryMode) {
            return "it is a folder";
        }
        const bytes = bytesOf(value?.contents);
        if (!bytes) {
            return "it holds no bytes";
        }
        try {
            const time = new Date(value.timestamp).getTime();
            return [new TextDecoder("utf-8", { fatal: true }).decode(bytes), Number.isFinite(time) ? time : 0];
        } catch {
            return "its bytes are not text";
        }
    }

    const parsed = (text) => {
        try {
            return JSON.parse(text);
        } catch {
            return undefined;
        }
    };
    const isTable = (value) => value !== null && typeof value === "object";
    const isSame = (a, b) => JSON.stringify(a) === JSON.stringify(b);

    // What the game writes of its settings before the player changes any, as the program holds them.
    const settingsDefaults = {
        "state-data.vrd": { firstRun: true, showedTutorial: false, showedGameContextHelp: {}, autoHint: true },
        "config-data.vrd": { musicVolume: 0.8, sfxVolume: 0.8 },
    };
    const scoresKept = 5;

    // A setting that the player made wins over one that is only the default; where both made one, the newer.
    // A field with no default is unset while it is absent or false.
    function mergedSettings(older, newer, defaults) {
        const isSet = (value, preset) => (preset === undefined ? value !== undefined && value !== null &&
            value !== false : !isSame(value, preset));
        const merged = Array.isArray(older) && Array.isArray(newer) ? [] : {};
        for (const name of new Set([...Object.keys(older), ...Object.keys(newer)])) {
            const [old, now, preset] = [older[name], newer[name], defaults?.[name]];
            if (isTable(old) && isTable(now)) {
                merged[name] = mergedSettings(old, now, isTable(preset) ? preset : undefined);
            } else {
                merged[name] = isSet(now, preset) || !isSet(old, preset) ? now ?? old : old;
            }
        }
        return merged;
    }

    // Every score of both tables that still takes a place, and the best of each achievement's progress.
    function mergedHighScores(older, newer) {
        const leaderboards = { ...older.leaderboards, ...newer.leaderboards };
        for (const id of Object.keys(leaderboards)) {
            const scores = [...(older.leaderboards?.[id] ?? []), ...(newer.leaderboards?.[id] ?? [])];
            leaderboards[id] = [...new Set(scores.filter(Number.isInteger))].sort((a, b) => b - a).slice(0, scoresKept);
        }
        const achievements = { ...older.achievements, ...newer.achievements };
        for (const id of Object.keys(achievements)) {
            achievements[id] = Math.max(Number(older.achievements?.[id]) || 0, Number(newer.achievements?.[id]) || 0);
        }
        return { ...older, ...newer, leaderboards, achievements, signedIn: Boolean(older.signedIn || newer.signedIn) };
    }

    // A game of one mode that scored nothing is a deal that was never played.
    const isPlayed = (game) => Number(game?.levelData?.score) > 0;

    // The text to keep of a file that both the earlier build and this page's records hold. The newer is the one
    // written last; a record without its time was written by the build before this one, which ran only once the
    // earlier one had been replaced, so after it. Of the saved games the one played last is kept, of the settings
    // what the player made in either, of the high scores both tables; of the other files the newer.
    function reconciled(relative, [oldText, oldTime], [, , text, time]) {
        const isOldNewer = time > 0 && oldTime > time;
        const [older, newer] = isOldNewer ? [text, oldText] : [oldText, text];
        const [olderRecord, newerRecord] = [parsed(older), parsed(newer)];
        if (older === newer || !isTable(olderRecord) || !isTable(newerRecord)) {
            return newer;
        }
        if (/^[0-9]+game-data\.vrd$/.test(relative)) {
            return isPlayed(olderRecord) && !isPlayed(newerRecord) ? older : newer;
        }
        if (relative === "game-network.json") {
            return JSON.stringify(mergedHighScores(olderRecord, newerRecord));
        }
        if (Object.hasOwn(settingsDefaults, relative)) {
            return JSON.stringify(mergedSettings(olderRecord, newerRecord, settingsDefaults[relative]));
        }
        return newer;
    }

    // Into the records, file by file, and once: where they hold a file already, `reconciled` decides what stays.
    // What cannot be read or written now is tried again at the next start. The build before this one ran a
    // carry-over of its own that skipped most files and marked itself done; this one runs under a marker of its own.
    async function carryOver(folder, records, writer) {
        const files = await oldFiles(folder);
        let isWhole = files !== null;
        for (const file of files ?? []) {
            const old = oldFile(folder, file);
            if (typeof old === "string") {
                warn(`skipped ${file[0]} of the earlier saves: ${old}`);
                continue;
            }
            const relative = file[1];
            const kept = records.get(relative);
            const text = kept ? reconciled(relative, old, kept) : old[0];
            if (text === kept?.[2]) {
                continue;
            }
            const time = await writer.write(relative, text);
            if (time === null) {
                warn(`cannot carry over ${file[0]}: no storage takes it`);
                isWhole = false;
            } else {
                records.set(relative, record(kept?.[0] ?? relative, relative, text, time));
            }
        }
        if (isWhole) {
            await writer.markCarriedOver();
        }
    }

    // The records of every storage, the newer of a file's two winning; one that is not a file is named and skipped.
    function newestRecords(storages) {
        const newest = new Map();
        for (const storage of storages) {
            for (const entry of storage.records) {
                const [key, relative, text, time] = entry;
                if (!isFileName(relative) || typeof text !== "string") {
                    warn(`skipped the saved record ${key}: it is not a file of the game`);
                } else if (!newest.has(relative) || time > newest.get(relative)[3]) {
                    newest.set(relative, entry);
                }
            }
        }
        return newest;
    }

    // Each record into the folder on its own; one that cannot be is named and skipped.
    function loadInto(FS, folder, records) {
        for (const [key, relative, text] of [...records.values()].sort(byDepth)) {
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

    // Writes a file where a storage takes it: in localStorage, which has it before the call returns, else in
    // IndexedDB. Gives the time of the writing, or a promise of it; null where neither takes the file, which
    // is then told once on the page and named on the console.
    function writerOf(storages, times, tell) {
        const local = storages.find((storage) => storage.name === "localStorage" && storage.isWritable);
        const indexed = storages.find((storage) => storage.name === "IndexedDB");
        let isFallbackReported = false;
        const unsaved = new Set();
        const notKept = (relative, error) => {
            if (!unsaved.has(relative)) {
                unsaved.add(relative);
                warn(`cannot save ${relative}: no storage of this browser takes it:`, error?.name ?? error);
            }
            tell(notKeepingText);
            return null;
        };
        return {
            // Where the saves go: "localStorage", "IndexedDB", or null for nowhere past this page.
            storage: (local ?? indexed)?.name ?? null,
            write(relative, text) {
                if (!local && !indexed) {
                    // Kept nowhere, as the page says from its start.
                    return null;
                }
                const time = Math.max(Date.now(), (times.get(relative) ?? 0) + 1);
                times.set(relative, time);
                let refusal = null;
                try {
                    if (local) {
                        local.write(relative, text, time);
                        return time;
                    }
                } catch (error) {
                    refusal = error;
                }
                if (!indexed) {
                    return notKept(relative, refusal);
                }
                if (refusal && !isFallbackReported) {
                    isFallbackReported = true;
                    warn(`localStorage refused ${relative} (${refusal.name ?? refusal}): it goes to IndexedDB`);
                }
                return indexed.write(relative, text, time).then(() => time, (error) => notKept(relative, error));
            },
            // Whether the mark is kept.
            async markCarriedOver() {
                try {
                    if (local) {
                        local.markCarriedOver();
                        return true;
                    }
                } catch {
                    // The other storage, then.
                }
                return indexed ? indexed.markCarriedOver().then(() => true, () => false) : false;
            },
        };
    }

    // Claims the game, opens its records and fills the folder from them. `lost` runs if another page takes the
    // game later: the program is to save then, where it still may, and stop. `tell` shows the player a line once.
    // Resolves to the saves, whose `keep` the program calls after each save.
    async function open({ game, folder, FS, lost, tell = (text) => warn(text) }) {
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
            const storages = [localRecords(game), has("indexedDB") ? await indexedRecords(game) : null]
                .filter(Boolean);
            const unreadable = storages.filter((storage) => !storage.isReadable);
            for (const { name, error } of unreadable) {
                warn(`cannot read the saved games from ${name}, which keeps them as they are:`, error?.name ?? error);
            }
            const readable = storages.filter((storage) => storage.isReadable);
            const records = newestRecords(readable);
            const times = new Map([...records.values()].map(([, relative, , time]) => [relative, time]));
            const writer = writerOf(readable, times, tell);
            if (unreadable.length > 0 && writer.storage) {
                tell(unreadableText);
            }
            FS.mkdirTree(folder);
            // Where a storage cannot be read, what it holds is not known, and so neither what to carry over.
            if (writer.storage && unreadable.length === 0 && !readable.some((storage) => storage.isCarriedOver)) {
                try {
                    await carryOver(folder, records, writer);
                } catch (error) {
                    warn("cannot carry over the earlier saves:", error);
                }
            }
            loadInto(FS, folder, records);
            return savesIn(folder, writer, () => isOpen);
        } finally {
            endLoading();
        }
    }

    function savesIn(folder, writer, isOpen) {
        return {
            storage: writer.storage,
            keep(path, text) {
                const relative = path.startsWith(`${folder}/`) ? path.slice(folder.length + 1) : "";
                if (isOpen() && isFileName(relative)) {
                    writer.write(relative, text);
                }
            },
        };
    }

    return { open };
})();

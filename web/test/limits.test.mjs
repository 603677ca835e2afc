// The page where a phone's browser falls short: it keeps little or nothing, its records are damaged or were kept
// by the earlier build, and its network drops. A storage that is full or refuses is in storage.test.mjs.
//
//     QUORBLE_SITE=http://127.0.0.1:PORT/ node --test limits.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, inPhoneContext, launchBrowser, siteUrl, sleep } from './browser.mjs';
import {
    ARCADE, openIndex, openMenu, playFirstMove, savedScore, SEEN_TUTORIAL, withoutStorage,
} from './saves.mjs';

// Longer than a file's first few tries.
const NETWORK_DROP_MS = 8000;
// Well before the next try after such a drop, which waits for a pause of several seconds.
const BACK_ONLINE_MS = 2000;
const STRAYS = ['../elsewhere.vrd', 'cloud//x.json', '', 'state-data.vrd/inside'];

let browser;
before(async () => {
    browser = await launchBrowser();
});
after(async () => browser?.close());

// The two games at once, each in turn through its own cases.
describe('both games', { concurrency: true }, () => {
    for (const game of ['match', 'slider']) {
        describe(game, () => {
            describe('a browser that keeps little or nothing', () => {
                for (const missing of [['indexedDB'], ['localStorage'], ['indexedDB', 'localStorage']]) {
                    const keepsNothing = missing.length === 2;
                    it(`deals a game without ${missing.join(' or ')}${keepsNothing ? ', and says it keeps no saves' : ''}`,
                        async () => {
                            await inPhoneContext(browser, async (context) => {
                                await context.addInitScript(withoutStorage, missing);
                                const phone = await GamePage.open(context, game);
                                const warnings = [];
                                phone.page.on('console', (message) => warnings.push(message.text()));
                                await playFirstMove(phone, game);
                                const note = phone.page.locator('#note');
                                assert.equal(await note.evaluate((line) => !line.hidden), keepsNothing, 'the note');
                                if (keepsNothing) {
                                    assert.ok(warnings.some((text) => /WARNING: .*keeps no saves/.test(text)), 'said on the console');
                                } else {
                                    await phone.setHidden(true);
                                    for (let tries = 0; tries < 50 && !(savedScore(await phone.storedFiles(), ARCADE) > 0); ++tries) {
                                        await sleep(100);
                                    }
                                    await phone.page.reload();
                                    await openMenu(phone);
                                    await phone.tap('ARCADE-MODE');
                                    await phone.until((s) => s.overlay === 'newGameConfirmation', 'the saved game offered');
                                }
                                assert.deepEqual(phone.errors, []);
                            });
                        });
                }
            });

            describe('damaged and earlier saves', () => {
                it('skip only a stray record, and load all the others before the game starts', async () => {
                    await inPhoneContext(browser, async (context) => {
                        const index = await openIndex(context);
                        await index.evaluate(([settings, strays, game]) => {
                            localStorage.setItem(`quorble-${game}/state-data.vrd`, settings);
                            for (const stray of strays) {
                                localStorage.setItem(`quorble-${game}/${stray}`, '{}');
                            }
                        }, [SEEN_TUTORIAL, STRAYS, game]);
                        await index.close();
                        const page = await context.newPage();
                        const warnings = [];
                        page.on('console', (message) => warnings.push(message.text()));
                        const phone = new GamePage(page, null, game);
                        await page.goto(`${siteUrl()}${game}.html`);
                        await openMenu(phone);
                        await phone.tap('ARCADE-MODE');
                        const state = await phone.until((s) => s.scene === 'game-scene' && s.game?.board.length === 8, 'a deal');
                        assert.equal(state.game.tutorialStep, 0, 'the settings were in before the game started');
                        for (const stray of STRAYS) {
                            const named = warnings.filter((text) => text.startsWith('WARNING:') && text.includes(`quorble-${game}/${stray}:`));
                            assert.equal(named.length, 1, `one warning for "${stray}"`);
                        }
                        assert.deepEqual(phone.errors, []);
                    });
                });

                it("carry the earlier build's database over once, each record on its own", async () => {
                    await inPhoneContext(browser, async (context) => {
                        const index = await openIndex(context);
                        // As the earlier build kept its folder: a store of the folder's paths, each with its time, its mode
                        // and its bytes; folders with no bytes.
                        await index.evaluate(async ([settings, game]) => {
                            const folder = `/documents/quorble-${game}`;
                            const request = indexedDB.open(folder, 21);
                            request.onupgradeneeded = () => {
                                request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
                            };
                            const db = await new Promise((resolve) => {
                                request.onsuccess = () => resolve(request.result);
                            });
                            const transaction = db.transaction('FILE_DATA', 'readwrite');
                            const store = transaction.objectStore('FILE_DATA');
                            const bytes = (text) => new TextEncoder().encode(text);
                            const file = 0o100666;
                            store.put({ timestamp: new Date(), mode: file, contents: bytes(settings) }, `${folder}/state-data.vrd`);
                            store.put({ timestamp: new Date(), mode: 0o40777 }, `${folder}/cloud`);
                            store.put({ timestamp: new Date(), mode: file, contents: bytes('{"a":1}') }, `${folder}/cloud/0123456789abcdef.json`);
                            // Of the wrong shape: a time that is a number, bytes that are text, a path outside the folder.
                            store.put({ timestamp: 12, mode: file, contents: bytes('{"b":2}') }, `${folder}/odd-time.vrd`);
                            store.put({ timestamp: new Date(), mode: file, contents: '{}' }, `${folder}/wrong-type.vrd`);
                            store.put({ timestamp: new Date(), mode: file, contents: new Uint8Array([0xff, 0xfe]) },
                                `${folder}/not-text.vrd`);
                            // As the program wrote its files: through a signed view of its memory, of which the file
                            // is a part.
                            const memory = new Int8Array(64);
                            memory.set(bytes('{"c":3}'), 5);
                            store.put({ timestamp: new Date(), mode: file, contents: memory.subarray(5, 12) }, `${folder}/signed.vrd`);
                            store.put({ timestamp: new Date(), mode: file, contents: bytes('{}') }, '/documents/other.vrd');
                            await new Promise((resolve) => {
                                transaction.oncomplete = resolve;
                            });
                            db.close();
                        }, [SEEN_TUTORIAL, game]);
                        await index.close();

                        const page = await context.newPage();
                        const warnings = [];
                        page.on('console', (message) => warnings.push(message.text()));
                        const phone = new GamePage(page, null, game);
                        await page.goto(`${siteUrl()}${game}.html`);
                        await openMenu(phone);
                        await phone.tap('ARCADE-MODE');
                        const state = await phone.until((s) => s.scene === 'game-scene' && s.game?.board.length === 8, 'a deal');
                        assert.equal(state.game.tutorialStep, 0, 'the settings were carried over');
                        const files = await phone.storedFiles();
                        assert.equal(files[`quorble-${game}/cloud/0123456789abcdef.json`], '{"a":1}');
                        assert.equal(files[`quorble-${game}/odd-time.vrd`], '{"b":2}');
                        assert.equal(files[`quorble-${game}/signed.vrd`], '{"c":3}');
                        assert.deepEqual(Object.keys(files).filter((key) => /wrong-type|not-text|other/.test(key)), []);
                        for (const skipped of ['cloud', 'wrong-type.vrd', 'not-text.vrd']) {
                            const key = `/documents/quorble-${game}/${skipped}`;
                            assert.equal(warnings.filter((text) => text.includes(`skipped ${key} of the earlier`)).length,
                                1, `one warning for ${skipped}`);
                        }

                        // Once: what the player's game has since dropped or saved anew stays so.
                        await phone.page.evaluate((key) => localStorage.removeItem(key), `quorble-${game}/odd-time.vrd`);
                        await phone.page.reload();
                        await phone.until((s) => s.scene === 'menu', 'the menu');
                        assert.equal((await phone.storedFiles())[`quorble-${game}/odd-time.vrd`], undefined, 'carried over once');
                        assert.deepEqual(phone.errors, []);
                    });
                });
            });

            describe('a page that is still loading', () => {
                it('goes on by itself as soon as a network that dropped after the menu is back', async () => {
                    await inPhoneContext(browser, async (context) => {
                        // The game screen's sheet is on its way when the network drops.
                        let dropped;
                        const hasDropped = new Promise((resolve) => {
                            dropped = resolve;
                        });
                        let isCut = false;
                        await context.route(/game\/game-assets[^/]*\.webp$/, async (route) => {
                            if (isCut) {
                                return route.continue();
                            }
                            isCut = true;
                            await hasDropped;
                            return route.abort('internetdisconnected');
                        });
                        const phone = await GamePage.open(context, game);
                        await phone.until((s) => s.scene === 'menu', 'the menu');
                        await context.setOffline(true);
                        dropped();
                        const message = phone.page.locator('#message');
                        await message.waitFor({ state: 'visible' });
                        assert.match(await message.textContent(), /Waiting for the network/);
                        await sleep(NETWORK_DROP_MS);
                        await context.setOffline(false);
                        await message.waitFor({ state: 'hidden', timeout: BACK_ONLINE_MS });
                        await openMenu(phone);
                        assert.deepEqual(phone.errors, []);
                    });
                });

                it('starts when the program and its code get no answer at first', async () => {
                    await inPhoneContext(browser, async (context) => {
                        for (const file of [`quorble-${game}.js`, `quorble-${game}.wasm`]) {
                            let cutOff = false;
                            await context.route(`**/${file}*`, (route) => {
                                if (cutOff) {
                                    return route.continue();
                                }
                                cutOff = true;
                                return route.abort('internetdisconnected');
                            });
                        }
                        const phone = await GamePage.open(context, game);
                        await openMenu(phone);
                        assert.deepEqual(phone.errors, []);
                    });
                });
            });
        });
    }
});

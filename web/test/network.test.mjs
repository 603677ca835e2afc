// The network that the browser tests play the site over: a stock static server, and a phone's link that slows,
// holds, cuts and darkens real answers. Node's own fetch plays the browser here; no site is built for it.
//
//     node --test network.test.mjs

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, renameSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { phoneLink, stockServer } from './network.mjs';

const BIG_BYTES = 100_000;
const PACKED_SCRIPT = 'export const packed = true;\n'.repeat(100);
const FILES = {
    'index.html': '<!doctype html><title>site</title>\n',
    'page.js': 'console.log("page");\n'.repeat(200),
    'data.json': '{"build":"a"}\n',
    'big.bin': randomBytes(BIG_BYTES),
    'pack.js.gz': gzipSync(PACKED_SCRIPT),
    'sub/note.txt': 'a note\n',
};
const SECRET = 'not for the site';
const MODIFIED = new Date('2024-03-05T06:07:08Z');
const EARLIER = new Date(MODIFIED.getTime() - 1000).toUTCString();
const OTHER_TAG = '"0-0"';
// A stall's time, and the margins of what is measured around it.
const STALL_MS = 500;
const QUICK_MS = 250;
const DARK_MS = 500;
// How much later than the first build the second is deployed.
const LATER_MS = 60_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const bytesOf = (name) => Buffer.from(FILES[name]);
const tagOf = (name) => `"${MODIFIED.getTime().toString(16)}-${bytesOf(name).length.toString(16)}"`;

let root;
let site;
before(() => {
    root = mkdtempSync(path.join(os.tmpdir(), 'network-'));
    writeFileSync(path.join(root, 'secret.txt'), SECRET);
    makeBuild('build-a', FILES);
    symlinkSync(path.join(root, 'secret.txt'), path.join(root, 'build-a', 'escape.txt'));
    site = path.join(root, 'site');
    symlinkSync('build-a', site);
});
after(() => rmSync(root, { recursive: true, force: true }));

function makeBuild(name, files, modified = MODIFIED) {
    for (const [file, content] of Object.entries(files)) {
        const target = path.join(root, name, file);
        mkdirSync(path.dirname(target), { recursive: true });
        writeFileSync(target, content);
        utimesSync(target, modified, modified);
    }
}

// Points the site at another build at once, as a deploy by symlink does.
function deploy(name) {
    const next = path.join(root, 'site.next');
    symlinkSync(name, next);
    renameSync(next, site);
}

// The whole body, or an error that tells how much of it came.
async function download(url, init) {
    const response = await fetch(url, init);
    const chunks = [];
    try {
        // A HEAD or a 304 has no body at all.
        for await (const chunk of response.body ?? []) {
            chunks.push(chunk);
        }
    } catch (error) {
        error.received = Buffer.concat(chunks).length;
        throw error;
    }
    return { status: response.status, headers: response.headers, body: Buffer.concat(chunks) };
}

// A request as it is written, which fetch would have tidied: `..` and all.
function rawGet(url, target) {
    return new Promise((resolve, reject) => {
        const { port } = new URL(url);
        http.get({ host: '127.0.0.1', port, path: target, agent: false }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
        }).on('error', reject);
    });
}

describe('the stock server', () => {
    let server;
    let gzipServer;
    before(async () => {
        server = await stockServer(site);
        gzipServer = await stockServer(site, { gzipEncoded: true });
    });
    after(async () => Promise.all([server.stop(), gzipServer.stop()]));

    it('sends each file with its type, length and validators, and nothing on how long to keep it', async () => {
        const cases = [
            ['', 'index.html', 'text/html; charset=utf-8'],
            ['page.js', 'page.js', 'text/javascript'],
            ['data.json', 'data.json', 'application/json'],
            ['pack.js.gz', 'pack.js.gz', 'application/gzip'],
            ['big.bin', 'big.bin', 'application/octet-stream'],
        ];
        for (const [target, file, type] of cases) {
            for (const method of ['GET', 'HEAD']) {
                const { status, headers, body } = await download(server.url + target, { method });
                const what = `${method} /${target}`;
                assert.equal(status, 200, what);
                assert.equal(headers.get('content-type'), type, what);
                assert.equal(headers.get('content-length'), String(bytesOf(file).length), what);
                assert.equal(headers.get('etag'), tagOf(file), what);
                assert.equal(headers.get('last-modified'), MODIFIED.toUTCString(), what);
                assert.equal(headers.get('accept-ranges'), 'bytes', what);
                for (const absent of ['cache-control', 'expires', 'content-encoding']) {
                    assert.equal(headers.get(absent), null, `${what}: ${absent}`);
                }
                assert.ok(body.equals(method === 'GET' ? bytesOf(file) : Buffer.alloc(0)), what);
            }
        }
    });

    it('answers 304 to a validator that still holds, and the file to one that does not', async () => {
        const cases = [
            [{ 'If-None-Match': tagOf('page.js') }, 304],
            [{ 'If-None-Match': `${OTHER_TAG}, ${tagOf('page.js')}` }, 304],
            [{ 'If-None-Match': OTHER_TAG }, 200],
            [{ 'If-Modified-Since': MODIFIED.toUTCString() }, 304],
            [{ 'If-Modified-Since': EARLIER }, 200],
            // A tag that no longer holds decides, whatever the date says.
            [{ 'If-None-Match': OTHER_TAG, 'If-Modified-Since': MODIFIED.toUTCString() }, 200],
        ];
        for (const [asked, expected] of cases) {
            const { status, headers, body } = await download(`${server.url}page.js`, { headers: asked });
            const what = JSON.stringify(asked);
            assert.equal(status, expected, what);
            assert.equal(headers.get('etag'), tagOf('page.js'), what);
            assert.equal(headers.get('last-modified'), MODIFIED.toUTCString(), what);
            assert.equal(body.length, expected === 304 ? 0 : bytesOf('page.js').length, what);
        }
    });

    it('sends the one range asked for, unless the file changed since', async () => {
        const size = BIG_BYTES;
        const cases = [
            [{ Range: 'bytes=99000-' }, 206, 99000, size],
            [{ Range: 'bytes=10-19' }, 206, 10, 20],
            [{ Range: 'bytes=-100' }, 206, size - 100, size],
            [{ Range: 'bytes=10-', 'If-Range': tagOf('big.bin') }, 206, 10, size],
            [{ Range: 'bytes=10-', 'If-Range': OTHER_TAG }, 200, 0, size],
            [{ Range: 'bytes=10-', 'If-Range': EARLIER }, 200, 0, size],
            [{ Range: 'bytes=0-1,5-6' }, 200, 0, size],
            [{ Range: `bytes=${size}-` }, 416, 0, 0],
        ];
        for (const [asked, expected, start, end] of cases) {
            const { status, headers, body } = await download(`${server.url}big.bin`, { headers: asked });
            const what = JSON.stringify(asked);
            assert.equal(status, expected, what);
            const range = { 206: `bytes ${start}-${end - 1}/${size}`, 200: null, 416: `bytes */${size}` }[expected];
            assert.equal(headers.get('content-range'), range, what);
            assert.ok(body.equals(expected === 416 ? Buffer.alloc(0) : bytesOf('big.bin').subarray(start, end)), what);
        }
    });

    it('sends a packed file as the file it packs when it plays a storage bucket', async () => {
        const { headers, body } = await download(`${gzipServer.url}pack.js.gz`);
        assert.equal(headers.get('content-encoding'), 'gzip');
        assert.equal(headers.get('content-type'), 'text/javascript');
        assert.equal(headers.get('content-length'), String(bytesOf('pack.js.gz').length));
        assert.equal(body.toString(), PACKED_SCRIPT);
    });

    it('serves nothing outside its folder, nor a folder', async () => {
        const targets = [
            '/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt', '/escape.txt', '/sub', '/sub/',
            '/%E0%A4%A', '/nothing.js',
        ];
        for (const target of targets) {
            const { status, body } = await rawGet(server.url, target);
            assert.equal(status, 404, target);
            assert.ok(!body.includes(SECRET), target);
        }
        assert.equal((await rawGet(server.url, '/sub/note.txt?v=2')).body, FILES['sub/note.txt']);
    });

    it('serves the build that its folder holds at each request, and records every request', async () => {
        const first = server.requests.length;
        assert.equal((await download(`${server.url}data.json?v=1`)).body.toString(), FILES['data.json']);
        // As long as the old file, so that only its date tells the builds apart.
        makeBuild('build-b', { 'data.json': '{"build":"b"}\n' }, new Date(MODIFIED.getTime() + LATER_MS));
        deploy('build-b');
        try {
            const { status, body } = await download(`${server.url}data.json`,
                { headers: { 'If-None-Match': tagOf('data.json'), Range: 'bytes=0-3' } });
            assert.equal(status, 206, 'a tag of the old build holds no longer');
            assert.equal(body.toString(), '{"bu');
        } finally {
            deploy('build-a');
        }
        const records = server.requests.slice(first).map(({ method, path: at, status, bytes, range }) =>
            ({ method, path: at, status, bytes, range }));
        assert.deepEqual(records, [
            { method: 'GET', path: '/data.json', status: 200, bytes: FILES['data.json'].length, range: null },
            { method: 'GET', path: '/data.json', status: 206, bytes: 4, range: 'bytes=0-3' },
        ]);
    });
});

describe('the phone link', () => {
    let server;
    before(async () => {
        server = await stockServer(site);
    });
    after(async () => server.stop());

    async function withLink(options, play, target = server.url) {
        const link = await phoneLink(target, options);
        try {
            return await play(link);
        } finally {
            await link.stop();
        }
    }

    it('shares its rate fairly between the connections', async () => {
        await withLink({ bytesPerSecond: 2 * BIG_BYTES }, async (link) => {
            const started = performance.now();
            const times = await Promise.all([1, 2].map(async (copy) => {
                const { body } = await download(`${link.url}big.bin?copy=${copy}`);
                assert.ok(body.equals(bytesOf('big.bin')));
                return performance.now() - started;
            }));
            for (const ms of times) {
                assert.ok(ms > 800 && ms < 1600, `took ${ms} ms`);
            }
            assert.ok(Math.abs(times[0] - times[1]) < QUICK_MS, `finished ${times} ms`);
            assert.ok(link.bytesSent > 2 * BIG_BYTES);
        });
    });

    for (const { after: cutAfter, sent } of [{ after: 30_000, sent: 30_000 }, { after: 0.25, sent: 25_000 }]) {
        it(`cuts an answer after ${cutAfter} of its body, and leaves the next one for the same path whole`,
            async () => {
                await withLink({}, async (link) => {
                    const rule = link.cut('big.bin', { after: cutAfter });
                    assert.equal((await download(`${link.url}page.js`)).status, 200, 'another path is left alone');
                    const error = await download(`${link.url}big.bin`).then(() => null, (failed) => failed);
                    assert.ok(error, 'the cut answer fails');
                    assert.equal(error.received, sent);
                    assert.ok((await download(`${link.url}big.bin?again`)).body.equals(bytesOf('big.bin')));
                    assert.equal(rule.fired, 1);
                    const [, cut, whole] = link.log;
                    assert.deepEqual([cut.path, cut.cut, cut.sentBytes, cut.bodyBytes],
                        ['/big.bin', true, sent, BIG_BYTES]);
                    assert.deepEqual([whole.cut, whole.sentBytes], [false, BIG_BYTES]);
                });
            });
    }

    for (const { file, after: stallAfter } of [{ file: 'page.js', after: 0 }, { file: 'big.bin', after: 0.5 }]) {
        it(`holds an answer for its time after ${stallAfter} of its body, and no other`, async () => {
            await withLink({}, async (link) => {
                const rule = link.stall(file, { ms: STALL_MS, after: stallAfter });
                const started = performance.now();
                const response = await fetch(link.url + file);
                const headMs = performance.now() - started;
                const other = await download(`${link.url}data.json`);
                const otherMs = performance.now() - started;
                const body = Buffer.from(await response.arrayBuffer());
                const wholeMs = performance.now() - started;
                assert.ok(body.equals(bytesOf(file)));
                assert.equal(other.body.toString(), FILES['data.json']);
                assert.ok(headMs < QUICK_MS && otherMs < QUICK_MS, `head in ${headMs} ms, another in ${otherMs} ms`);
                assert.ok(wholeMs > STALL_MS - 20 && wholeMs < 3 * STALL_MS, `took ${wholeMs} ms`);
                await rule.firedOnce;
                assert.equal(link.log[0].stalledMs, STALL_MS);
            });
        });
    }

    it('carries nothing while dark, on kept and new connections, and all of it once light again', async () => {
        await withLink({}, async (link) => {
            await download(`${link.url}data.json`);
            const [sent, asked] = [link.bytesSent, server.requests.length];
            link.dark(true);
            const downloads = Promise.all(['page.js', 'big.bin'].map((file) => download(link.url + file)));
            const early = await Promise.race([downloads.then(() => 'done'), sleep(DARK_MS).then(() => 'waiting')]);
            assert.equal(early, 'waiting');
            assert.deepEqual([link.bytesSent, server.requests.length], [sent, asked]);
            link.dark(false);
            const [page, big] = await downloads;
            assert.ok(page.body.equals(bytesOf('page.js')) && big.body.equals(bytesOf('big.bin')));
        });
    });

    it('cuts every open connection at once', async () => {
        await withLink({ bytesPerSecond: BIG_BYTES }, async (link) => {
            const downloads = ['big.bin', 'big.bin?copy'].map((file) => download(link.url + file).then(
                () => assert.fail('came whole'), (error) => error.received));
            await sleep(QUICK_MS);
            link.cutAll();
            for (const received of await Promise.all(downloads)) {
                assert.ok(received < BIG_BYTES / 2, `${received} bytes came`);
            }
            assert.deepEqual(link.log.map((record) => record.cut), [true, true]);
        });
    });

    it('replays the same random cuts from the same seed', async () => {
        const runs = [];
        for (const run of [1, 2]) {
            runs.push(await withLink({ resetShare: 0.5, seed: 7 }, async (link) => {
                for (let count = 0; count < 8; count += 1) {
                    await download(`${link.url}page.js?run=${run}`).catch(() => null);
                }
                return link.log.map((record) => [record.cut, record.sentBytes]);
            }));
        }
        assert.deepEqual(runs[0], runs[1]);
        assert.ok(runs[0].some(([cut]) => cut) && runs[0].some(([cut]) => !cut), JSON.stringify(runs[0]));
    });

    it('tells apart the answers of one kept connection, whatever their ends, with slices late and out of step',
        async () => {
            const chunkedServer = await answeringServer();
            try {
                const options = { bytesPerSecond: 50_000, latencyMs: 10, jitterMs: 10 };
                await withLink(options, async (link) => {
                    const received = await pipeline(link.url, [
                        'GET /a', 'HEAD /a', 'GET /chunked', 'GET /empty', 'GET /cached', 'GET /early',
                        'GET /b?q=1',
                    ]);
                    const answers = link.log.map(({ path: at, status, bodyBytes, sentBytes, cut, end }) =>
                        [at, status, bodyBytes, sentBytes, cut, end !== null]);
                    // The chunked body as it goes, framing and all.
                    const chunked = '4\r\none,\r\n4\r\ntwo,\r\n5\r\nthree\r\n0\r\n\r\n'.length;
                    assert.deepEqual(answers, [
                        ['/a', 200, 3, 3, false, true],
                        ['/a', 200, 0, 0, false, true],
                        ['/chunked', 200, chunked, chunked, false, true],
                        ['/empty', 204, 0, 0, false, true],
                        ['/cached', 304, 0, 0, false, true],
                        ['/early', 200, 7, 7, false, true],
                        ['/b', 200, 3, 3, false, true],
                    ]);
                    assert.equal(link.bytesSent, received.length);
                    assert.match(received.toString(), /\/a!.*one,.*two,.*three.*103 Early Hints.*\/early!.*\/b!/s);
                }, chunkedServer.url);
            } finally {
                await new Promise((resolve) => {
                    chunkedServer.server.close(resolve);
                    chunkedServer.server.closeAllConnections();
                });
            }
        });
});

// A server whose answers end in each way there is: by their length, chunked, with no body, and after an interim
// answer.
async function answeringServer() {
    const server = http.createServer((request, response) => {
        const at = request.url.split('?')[0];
        if (at === '/chunked') {
            response.write('one,');
            setTimeout(() => response.write('two,'), 5);
            setTimeout(() => response.end('three'), 10);
        } else if (at === '/empty' || at === '/cached') {
            response.writeHead(at === '/empty' ? 204 : 304);
            response.end();
        } else {
            if (at === '/early') {
                response.writeEarlyHints({ link: '</a>; rel=preload' });
            }
            const body = `${at}!`;
            response.writeHead(200, { 'Content-Length': body.length });
            response.end(request.method === 'HEAD' ? undefined : body);
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// Sends the requests on one connection all at once, the last of them closing it, and gives all that came back.
function pipeline(url, requests) {
    return new Promise((resolve, reject) => {
        const { port } = new URL(url);
        const socket = net.connect(port, '127.0.0.1');
        const chunks = [];
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.on('end', () => {
            socket.end();
            resolve(Buffer.concat(chunks));
        });
        socket.on('error', reject);
        socket.write(requests.map((line, index) => {
            const closing = index === requests.length - 1 ? 'Connection: close\r\n' : '';
            return `${line} HTTP/1.1\r\nHost: 127.0.0.1\r\n${closing}\r\n`;
        }).join(''));
    });
}

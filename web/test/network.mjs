// The network between a phone and the site, for the browser tests: a static server as most hosts run one, which
// says nothing of how long its files may be kept, and a link between the browser and a server that carries every
// byte at a phone's pace, holds answers, drops connections and goes dark as a phone's network does.

import http from 'node:http';
import net from 'node:net';
import { promises as fs } from 'node:fs';
import path from 'node:path';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.webp': 'image/webp',
    '.png': 'image/png',
    '.ogg': 'audio/ogg',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.gz': 'application/gzip',
};
const OTHER_TYPE = 'application/octet-stream';
const GZIP_SUFFIX = '.gz';
const INDEX = 'index.html';
const UNSATISFIABLE = 'unsatisfiable';
const EMPTY = Buffer.alloc(0);
const HEAD_END = '\r\n\r\n';
// The scheme and host before the path of a request's target, when it names them.
const ABSOLUTE_FORM = /^[a-z][a-z0-9+.-]*:\/\/[^/]*/i;

// Listens on a free port of this machine.
function listen(server) {
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => resolve(server.address().port));
    });
}

// --- The stock server ---

// Serves the folder as a plain static host does: validators, ranges, and no word on caching. The folder is read
// anew at every request, so that a test deploys another build by swapping a symlink.
export async function stockServer(folder, { gzipEncoded = false } = {}) {
    const requests = [];
    const server = http.createServer((request, response) => {
        const record = recordOf(request);
        requests.push(record);
        serve(folder, gzipEncoded, request, response, record).catch((error) => {
            if (response.headersSent) {
                response.destroy(error);
            } else {
                sendSmall(response, record, 500, 'Server error\n');
            }
        });
    });
    const port = await listen(server);
    const stop = () => new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
    });
    return { url: `http://127.0.0.1:${port}/`, port, requests, stop };
}

// The path of a request's target, still encoded, without its query.
function targetPath(target) {
    return target.replace(ABSOLUTE_FORM, '').split('?')[0];
}

function recordOf(request) {
    return {
        method: request.method, path: decodedOr(targetPath(request.url)), status: 0, bytes: 0,
        range: request.headers.range ?? null, time: Date.now(),
    };
}

async function serve(folder, gzipEncoded, request, response, record) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        sendSmall(response, record, 405, 'Not allowed\n', { Allow: 'GET, HEAD' });
        return;
    }
    const file = await openInside(folder, targetPath(request.url));
    if (!file) {
        sendSmall(response, record, 404, 'Not found\n');
        return;
    }
    const headers = fileHeaders(file.name, file.stats, gzipEncoded);
    if (notModified(request.headers, headers.ETag, file.stats)) {
        await file.handle.close();
        writeHead(response, record, 304, { ETag: headers.ETag, 'Last-Modified': headers['Last-Modified'] });
        response.end();
        return;
    }
    const range = chosenRange(request.headers, headers, file.stats.size);
    if (range === UNSATISFIABLE) {
        await file.handle.close();
        sendSmall(response, record, 416, '', { 'Content-Range': `bytes */${file.stats.size}` });
        return;
    }
    sendFile(request, response, record, file, headers, range);
}

function writeHead(response, record, status, headers) {
    record.status = status;
    response.writeHead(status, headers);
}

function decodedOr(text) {
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

// The file that the path names in the folder as it is now, open, or null for anything missing, a folder, or a
// name that leads outside it, also through a symlink.
async function openInside(folder, rawPath) {
    let name;
    try {
        name = decodeURIComponent(rawPath);
    } catch {
        return null;
    }
    if (!name.startsWith('/') || name.includes('\0') || name.split('/').includes('..')) {
        return null;
    }
    if (name.endsWith('/')) {
        name += INDEX;
    }
    // One resolution of the folder for the whole request, so that a swap in the middle serves one build or the other.
    const root = await fs.realpath(folder);
    const real = await fs.realpath(path.join(root, name)).catch(() => null);
    const inside = root.endsWith(path.sep) ? root : root + path.sep;
    if (!real?.startsWith(inside)) {
        return null;
    }
    const handle = await fs.open(real, 'r').catch(() => null);
    if (!handle) {
        return null;
    }
    // The stats of what was opened, which a swap can no longer change.
    const stats = await handle.stat();
    if (!stats.isFile()) {
        await handle.close();
        return null;
    }
    return { handle, stats, name };
}

function fileHeaders(name, stats, gzipEncoded) {
    // A storage bucket's NAME.gz is NAME to the browser, which unpacks it on the way.
    const encoded = gzipEncoded && name.endsWith(GZIP_SUFFIX);
    const typeName = encoded ? name.slice(0, -GZIP_SUFFIX.length) : name;
    const headers = {
        'Content-Type': TYPES[path.extname(typeName).toLowerCase()] ?? OTHER_TYPE,
        'Last-Modified': new Date(stats.mtimeMs).toUTCString(),
        ETag: `"${Math.floor(stats.mtimeMs).toString(16)}-${stats.size.toString(16)}"`,
        'Accept-Ranges': 'bytes',
    };
    if (encoded) {
        headers['Content-Encoding'] = 'gzip';
    }
    return headers;
}

// An If-None-Match decides alone; else an If-Modified-Since, to the second, as dates are sent.
function notModified(asked, etag, stats) {
    const tags = asked['if-none-match'];
    if (tags !== undefined) {
        return tags.trim() === '*' || tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
    }
    const since = Date.parse(asked['if-modified-since'] ?? '');
    return !Number.isNaN(since) && Math.floor(stats.mtimeMs / 1000) * 1000 <= since;
}

// The one range asked for, null for the whole file, or UNSATISFIABLE. Several ranges, a malformed one, or an
// If-Range that no longer holds give the whole file.
function chosenRange(asked, headers, size) {
    const match = /^bytes=(\d*)-(\d*)$/.exec((asked.range ?? '').trim());
    if (!match || (match[1] === '' && match[2] === '') || !stillSameFile(asked['if-range'], headers)) {
        return null;
    }
    let start;
    let end;
    if (match[1] === '') {
        start = Math.max(0, size - Number(match[2]));
        end = Number(match[2]) === 0 ? -1 : size - 1;
    } else {
        start = Number(match[1]);
        if (match[2] !== '' && Number(match[2]) < start) {
            return null;
        }
        end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
    }
    return start >= size || end < start ? UNSATISFIABLE : { start, end };
}

// If-Range holds an ETag, compared strongly, or a date, which must be the file's own.
function stillSameFile(ifRange, headers) {
    if (ifRange === undefined) {
        return true;
    }
    const value = ifRange.trim();
    if (value.startsWith('"') || value.startsWith('W/')) {
        return value === headers.ETag;
    }
    const date = Date.parse(value);
    return !Number.isNaN(date) && date === Date.parse(headers['Last-Modified']);
}

function sendFile(request, response, record, file, headers, range) {
    // A browser that left while the file was being opened will read none of it.
    if (response.destroyed) {
        file.handle.close();
        return;
    }
    const { size } = file.stats;
    const start = range?.start ?? 0;
    const end = range?.end ?? size - 1;
    if (range) {
        headers['Content-Range'] = `bytes ${start}-${end}/${size}`;
    }
    headers['Content-Length'] = end - start + 1;
    writeHead(response, record, range ? 206 : 200, headers);
    if (request.method === 'HEAD' || size === 0) {
        response.end();
        file.handle.close();
        return;
    }
    const stream = file.handle.createReadStream({ start, end });
    // Bytes handed to the connection; those still in its buffers when the browser goes away are counted too.
    stream.on('data', (chunk) => {
        record.bytes += chunk.length;
    });
    stream.pipe(response);
    response.on('close', () => stream.destroy());
}

function sendSmall(response, record, status, body, headers = {}) {
    record.bytes = Buffer.byteLength(body);
    writeHead(response, record, status, {
        ...headers, 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(body),
    });
    response.end(body);
}

// --- The phone's link ---

// Answers go out in slices of at most this, every tick, at the rate of the link.
const SLICE_BYTES = 4096;
// The smallest share of a tick's bytes that a connection is given, so that many connections still move.
const MIN_SLICE_BYTES = 256;
const TICK_MS = 4;
// How far ahead of its rate the link may run after timers came late: a phone's radio buffers about as much.
const BURST_S = 0.05;
// Bytes of answers waiting on the link for one connection, beyond which it stops reading from the server.
const QUEUE_LIMIT = 1 << 20;
// A head longer than this is not HTTP: the rest of the connection goes unread, as plain bytes.
const HEAD_LIMIT = 64 * 1024;
const BODYLESS_STATUSES = [204, 304];
const SWITCHING_PROTOCOLS = 101;
const JITTER_SEED = 0x9e3779b9;
const CUT_GRACE_MS = 20;

// A link between the browser and the target server, such as a phone's network is. Every byte of every connection
// crosses it, and it knows which request each answer is for, so that a test slows, holds or cuts given answers.
export async function phoneLink(targetUrl, options = {}) {
    const link = new PhoneLink(targetOf(targetUrl), options);
    link.port = await listen(link.server);
    link.url = `http://127.0.0.1:${link.port}/`;
    return link;
}

// The link carries traffic to this machine alone.
function targetOf(targetUrl) {
    const url = new URL(targetUrl);
    if (url.protocol !== 'http:' || !['127.0.0.1', 'localhost'].includes(url.hostname)) {
        throw new Error(`the link only leads to http://127.0.0.1, not to ${targetUrl}`);
    }
    return { host: '127.0.0.1', port: Number(url.port || 80) };
}

class PhoneLink {
    constructor(target, options) {
        this.target = target;
        this.log = [];
        this.bytesSent = 0;
        this.connections = new Set();
        this.rules = [];
        this.isDark = false;
        this.options = {
            bytesPerSecond: Infinity, latencyMs: 0, jitterMs: 0, resetShare: 0, stallShare: 0, stallMs: [0, 0],
        };
        this.set({ seed: Math.floor(Math.random() * 2 ** 32), ...options });
        this.tokens = 0;
        this.refilledAt = performance.now();
        this.timer = null;
        this.turn = 0;
        this.server = net.createServer({ allowHalfOpen: true }, (client) => this.accept(client));
    }

    // Changes any of the options; a new seed starts its numbers again.
    set(options) {
        const { seed, ...rest } = options;
        for (const key of Object.keys(rest)) {
            if (!(key in this.options)) {
                throw new Error(`the link has no option ${key}`);
            }
        }
        Object.assign(this.options, rest);
        if (!(this.options.bytesPerSecond > 0)) {
            this.options.bytesPerSecond = Infinity;
        }
        if (seed !== undefined) {
            this.seed = seed;
            // Apart, so that which answers are cut or held does not hang on how many slices the others took.
            this.random = seededRandom(seed);
            this.jitterRandom = seededRandom(seed ^ JITTER_SEED);
        }
        return this;
    }

    // Resets the connection of the next answer for a matching path after `after` bytes of its body: a count, or a
    // fraction of the body below 1. A cut always leaves the answer short of its last byte.
    cut(pattern, { after = 0.5, times = 1 } = {}) {
        return this.addRule({ kind: 'cut', pattern, after, times });
    }

    // Holds the next answer for a matching path for `ms` once `after` bytes of its body went out (by default
    // after its head), then lets it go on. A stall always comes before the answer's last byte.
    stall(pattern, { ms, after = 0, times = 1 } = {}) {
        if (!(ms >= 0)) {
            throw new Error('a stall needs its time, in ms');
        }
        return this.addRule({ kind: 'stall', pattern, ms, after, times });
    }

    addRule({ kind, pattern, after, ms = 0, times }) {
        let fire;
        const rule = {
            kind, pattern, after, ms, left: times, fired: 0,
            firedOnce: new Promise((resolve) => {
                fire = resolve;
            }),
            cancel: () => {
                rule.left = 0;
            },
        };
        rule.fire = () => {
            rule.fired += 1;
            fire();
        };
        this.rules.push(rule);
        return rule;
    }

    // While dark no byte moves, either way, on any connection; they stay open and what is sent waits on the link.
    dark(isDark) {
        this.isDark = Boolean(isDark);
    }

    cutAll() {
        for (const connection of this.connections) {
            connection.markOpenAnswersCut();
            connection.reset();
        }
    }

    stop() {
        this.stopTicking();
        for (const connection of this.connections) {
            connection.reset();
        }
        return new Promise((resolve) => this.server.close(() => resolve()));
    }

    accept(client) {
        this.connections.add(new Connection(this, client));
        if (!this.timer) {
            this.timer = setInterval(() => this.tick(), TICK_MS);
        }
    }

    forget(connection) {
        this.connections.delete(connection);
        if (this.connections.size === 0) {
            this.stopTicking();
        }
    }

    stopTicking() {
        clearInterval(this.timer);
        this.timer = null;
    }

    // How long a slice takes to cross the link, from the moment it goes out.
    delay() {
        const { latencyMs, jitterMs } = this.options;
        return latencyMs + (jitterMs > 0 ? this.jitterRandom() * jitterMs : 0);
    }

    tick() {
        if (this.isDark) {
            return;
        }
        const now = performance.now();
        this.transmit(now);
        for (const connection of this.connections) {
            connection.deliver(now);
        }
    }

    // Sends answers' slices of all connections in turn, as long as the rate allows.
    transmit(now) {
        this.refill(now);
        const connections = [...this.connections];
        // Another connection goes first at every tick, so that none is always served last.
        this.turn = (this.turn + 1) % Math.max(1, connections.length);
        let ready = [...connections.slice(this.turn), ...connections.slice(0, this.turn)]
            .filter((connection) => connection.canTransmit(now));
        while (ready.length > 0 && this.tokens >= 1) {
            const share = Math.floor(this.tokens / ready.length);
            const quantum = Math.min(SLICE_BYTES, Math.max(MIN_SLICE_BYTES, share));
            ready = ready.filter((connection) => {
                if (this.tokens >= 1) {
                    this.tokens -= connection.transmit(Math.min(quantum, Math.floor(this.tokens)), now);
                }
                return connection.canTransmit(now);
            });
        }
    }

    refill(now) {
        const rate = this.options.bytesPerSecond;
        if (rate === Infinity) {
            this.tokens = Infinity;
        } else {
            const burst = Math.max(SLICE_BYTES, rate * BURST_S);
            this.tokens = Math.min(burst, this.tokens + (rate * (now - this.refilledAt)) / 1000);
        }
        this.refilledAt = now;
    }

    // The log's record of an answer whose head came from the server, and what the link will do to it.
    beginAnswer(request, status, headLength, bodyLength, bodyArrived) {
        const record = {
            path: request.path, status, bodyBytes: bodyLength ?? bodyArrived, sentBytes: 0, cut: false,
            stalledMs: 0, start: request.time, end: null,
        };
        this.log.push(record);
        const answer = {
            record, headLength, total: bodyLength === null ? null : headLength + bodyLength,
            // What fractions count against: the body, or for one of unknown length what came with its head.
            knownBody: bodyLength ?? bodyArrived, cut: null, stall: null,
        };
        this.planCut(answer, request);
        this.planStall(answer, request);
        return answer;
    }

    planCut(answer, request) {
        const rule = this.claim('cut', request);
        if (rule) {
            answer.cut = { at: this.point(answer, rule.after), rule };
        } else if (this.options.resetShare > 0 && this.random() < this.options.resetShare) {
            answer.cut = { at: this.point(answer, this.random()), rule: null };
        }
    }

    planStall(answer, request) {
        const rule = this.claim('stall', request);
        if (rule) {
            answer.stall = { at: this.point(answer, rule.after), ms: rule.ms, rule };
        } else if (this.options.stallShare > 0 && this.random() < this.options.stallShare) {
            const [min, max] = this.options.stallMs;
            const ms = Math.round(min + this.random() * (max - min));
            answer.stall = { at: this.point(answer, this.random()), ms, rule: null };
        }
    }

    claim(kind, request) {
        const rule = this.rules.find((candidate) => candidate.kind === kind && candidate.left > 0 &&
            matches(candidate.pattern, request));
        if (rule) {
            rule.left -= 1;
        }
        return rule;
    }

    // Where in the answer, counted from its first byte, `after` bytes of its body end; before its last byte.
    point(answer, after) {
        const body = Number.isInteger(after) ? after : Math.floor(after * answer.knownBody);
        const at = answer.headLength + Math.max(0, body);
        return answer.total === null ? at : Math.min(at, answer.total - 1);
    }
}

// The path ends with the string, or the RegExp finds it; either in the path or in the path with its query.
function matches(pattern, request) {
    if (typeof pattern === 'string') {
        return request.path.endsWith(pattern) || request.target.endsWith(pattern);
    }
    return pattern.test(request.path) || pattern.test(request.target);
}

// One connection of the browser, and the one it leads to on the server, which is made once the browser's first
// bytes cross the link.
class Connection {
    constructor(link, client) {
        this.link = link;
        this.client = client;
        this.upstream = null;
        // Requests not yet answered, and answers begun but not yet wholly delivered.
        this.requests = [];
        this.answers = [];
        this.requestReader = new RequestReader((request) => this.requests.push(request));
        this.answerReader = new AnswerReader(this);
        this.toServer = new Flight(link);
        this.toBrowser = new Flight(link);
        // Pieces of answers that came from the server and have not gone out yet.
        this.pending = [];
        this.pendingBytes = 0;
        this.heldUntil = 0;
        this.cutting = false;
        this.cutTimer = null;
        this.serverHasEnded = false;
        this.closed = false;
        client.setNoDelay(true);
        client.on('data', (bytes) => {
            this.requestReader.read(bytes);
            this.toServer.send({ bytes });
        });
        client.on('end', () => this.toServer.send({ end: true }));
        client.on('error', () => this.close());
        client.on('close', () => this.close());
    }

    openUpstream() {
        const upstream = net.connect({ ...this.link.target, allowHalfOpen: true });
        upstream.setNoDelay(true);
        upstream.on('data', (bytes) => this.fromServer(bytes));
        upstream.on('end', () => this.serverEnded());
        // The server's reset reaches the browser as one, behind the bytes that came before it. Once the server has
        // ended, a failed write only means that the browser asked too late.
        upstream.on('error', () => {
            if (!this.serverHasEnded) {
                this.queue({ bytes: EMPTY, serverReset: true });
            }
        });
        this.upstream = upstream;
    }

    fromServer(bytes) {
        for (const piece of this.answerReader.read(bytes)) {
            this.queue(piece);
        }
        if (this.pendingBytes > QUEUE_LIMIT) {
            this.upstream.pause();
        }
    }

    serverEnded() {
        this.serverHasEnded = true;
        for (const piece of this.answerReader.finish()) {
            this.queue(piece);
        }
        this.queue({ bytes: EMPTY, end: true });
    }

    queue(piece) {
        this.pending.push(piece);
        this.pendingBytes += piece.bytes.length;
    }

    beginAnswer(request, status, headLength, bodyLength, bodyArrived) {
        const answer = this.link.beginAnswer(request, status, headLength, bodyLength, bodyArrived);
        this.answers.push(answer);
        return answer;
    }

    canTransmit(now) {
        return this.pending.length > 0 && !this.cutting && !this.closed && now >= this.heldUntil &&
            !this.client.writableNeedDrain;
    }

    // Sends at most `budget` bytes of the waiting answers on their way, stopping short of a stall or a cut. Gives
    // the bytes sent.
    transmit(budget, now) {
        while (this.pending.length > 0) {
            const piece = this.pending[0];
            const { answer } = piece;
            if (piece.bytes.length === 0) {
                // The end of an answer, where a stall or a cut not yet met begins.
                if (piece.done && this.untilEvent(answer, Infinity, now) === 0) {
                    return 0;
                }
                this.toBrowser.send(this.pending.shift());
                continue;
            }
            const room = answer ? this.untilEvent(answer, piece.offset, now) : Infinity;
            if (room === 0) {
                return 0;
            }
            const count = Math.min(piece.bytes.length, budget, room);
            this.toBrowser.send({ bytes: piece.bytes.subarray(0, count), answer, body: piece.body ? count : 0 });
            if (count === piece.bytes.length) {
                this.pending.shift();
            } else {
                piece.bytes = piece.bytes.subarray(count);
                piece.offset += count;
            }
            this.pendingBytes -= count;
            if (this.upstream?.isPaused() && this.pendingBytes < QUEUE_LIMIT / 2) {
                this.upstream.resume();
            }
            return count;
        }
        return 0;
    }

    // Bytes of the answer that may go out before its stall or its cut, or 0 when one of them begins here.
    untilEvent(answer, offset, now) {
        const { stall, cut } = answer;
        if (stall && !stall.begun && stall.at <= offset) {
            stall.begun = true;
            this.heldUntil = now + stall.ms;
            answer.record.stalledMs += stall.ms;
            stall.rule?.fire();
            return 0;
        }
        if (cut && !cut.begun && cut.at <= offset) {
            cut.begun = true;
            this.cutting = true;
            // The reset follows the bytes already on their way.
            this.toBrowser.send({ reset: true, answer });
            return 0;
        }
        return Math.min(stall && !stall.begun ? stall.at - offset : Infinity,
            cut && !cut.begun ? cut.at - offset : Infinity);
    }

    deliver(now) {
        this.deliverToServer(now);
        this.deliverToBrowser(now);
    }

    deliverToServer(now) {
        while (!this.closed && this.toServer.ready(now)) {
            const item = this.toServer.take();
            if (item.end) {
                // A browser that leaves before it asked anything has no connection to the server to end.
                if (this.upstream) {
                    this.upstream.end();
                } else {
                    this.client.end();
                }
            } else {
                if (!this.upstream) {
                    this.openUpstream();
                }
                this.upstream.write(item.bytes);
            }
        }
    }

    deliverToBrowser(now) {
        while (!this.closed && this.toBrowser.ready(now) && !this.client.writableNeedDrain) {
            const item = this.toBrowser.take();
            if (item.reset) {
                this.cutAfterFlush(item.answer);
            } else if (item.serverReset) {
                this.reset();
            } else if (item.end) {
                this.client.end();
            } else if (item.done) {
                item.answer.record.end = Date.now();
                this.answers.splice(this.answers.indexOf(item.answer), 1);
            } else {
                this.client.write(item.bytes);
                this.link.bytesSent += item.bytes.length;
                if (item.answer) {
                    item.answer.record.sentBytes += item.body;
                }
            }
        }
    }

    // The bytes before the cut are the browser's: the reset waits until they were written and it had a moment to
    // read them, since a reset drops what the browser had not yet read.
    cutAfterFlush(answer) {
        this.client.write(EMPTY, () => {
            if (this.closed) {
                return;
            }
            this.cutTimer = setTimeout(() => {
                answer.record.cut = true;
                answer.cut.fired = true;
                answer.cut.rule?.fire();
                this.reset();
            }, CUT_GRACE_MS);
        });
    }

    markOpenAnswersCut() {
        for (const answer of this.answers) {
            answer.record.cut = true;
        }
    }

    reset() {
        if (this.client.resetAndDestroy) {
            this.client.resetAndDestroy();
        } else {
            this.client.destroy();
        }
        this.close();
    }

    // Ends both sides; what a rule was to do to an answer that never got there goes to the next one.
    close() {
        if (this.closed) {
            return;
        }
        this.closed = true;
        clearTimeout(this.cutTimer);
        this.client.destroy();
        this.upstream?.destroy();
        for (const answer of this.answers) {
            answer.record.end ??= Date.now();
            if (answer.cut?.rule && !answer.cut.fired) {
                answer.cut.rule.left += 1;
            }
            if (answer.stall?.rule && !answer.stall.begun) {
                answer.stall.rule.left += 1;
            }
        }
        this.answers = [];
        this.link.forget(this);
    }
}

// Bytes of one direction of a connection on their way across the link, each slice due after its delay, in the
// order they were sent.
class Flight {
    constructor(link) {
        this.link = link;
        this.items = [];
        this.head = 0;
        this.lastDue = 0;
    }

    send(item) {
        this.lastDue = Math.max(this.lastDue, performance.now() + this.link.delay());
        item.due = this.lastDue;
        this.items.push(item);
    }

    ready(now) {
        return this.head < this.items.length && this.items[this.head].due <= now;
    }

    take() {
        const item = this.items[this.head];
        this.items[this.head] = undefined;
        this.head += 1;
        if (this.head === this.items.length) {
            this.items = [];
            this.head = 0;
        }
        return item;
    }
}

// The head's first line, and its fields by lower-case name.
function parseHead(text) {
    const [line, ...lines] = text.split('\r\n');
    const fields = {};
    for (const field of lines) {
        const colon = field.indexOf(':');
        if (colon > 0) {
            fields[field.slice(0, colon).trim().toLowerCase()] = field.slice(colon + 1).trim();
        }
    }
    return { line, fields };
}

function contentLength(fields) {
    const value = fields['content-length'];
    return value !== undefined && /^\d+$/.test(value) ? Number(value) : null;
}

// Finds the requests in what the browser sends, for the answers to be told apart. A request with a body of
// unknown length ends the reading: the link then carries that connection's bytes without knowing them.
class RequestReader {
    constructor(onRequest) {
        this.onRequest = onRequest;
        this.head = EMPTY;
        this.startedAt = 0;
        this.bodyLeft = 0;
        this.blind = false;
    }

    read(bytes) {
        while (bytes.length > 0 && !this.blind) {
            if (this.bodyLeft > 0) {
                const count = Math.min(this.bodyLeft, bytes.length);
                this.bodyLeft -= count;
                bytes = bytes.subarray(count);
                continue;
            }
            if (this.head.length === 0) {
                this.startedAt = Date.now();
            }
            const joined = Buffer.concat([this.head, bytes]);
            const end = joined.indexOf(HEAD_END);
            if (end < 0) {
                this.head = joined;
                this.blind = joined.length > HEAD_LIMIT;
                return;
            }
            this.readRequest(joined.subarray(0, end).toString('latin1'));
            this.head = EMPTY;
            bytes = joined.subarray(end + HEAD_END.length);
        }
    }

    readRequest(text) {
        const { line, fields } = parseHead(text.replace(/^(\r\n)+/, ''));
        const [method = '', rawTarget = ''] = line.split(' ');
        const target = rawTarget.replace(ABSOLUTE_FORM, '') || '/';
        this.onRequest({ method, target, path: decodedOr(targetPath(target)), time: this.startedAt });
        this.bodyLeft = contentLength(fields) ?? 0;
        this.blind = /chunked/i.test(fields['transfer-encoding'] ?? '');
    }
}

// Cuts what the server sends into pieces of answers: each head, the bytes of each body with their place in it,
// and a mark where each answer ends. After a switch of protocol, or what is not HTTP, bytes go as they are.
class AnswerReader {
    constructor(connection) {
        this.connection = connection;
        this.mode = 'head';
        this.head = EMPTY;
        this.answer = null;
        this.bodyOffset = 0;
        this.left = 0;
        this.chunks = null;
    }

    read(bytes) {
        const pieces = [];
        while (bytes.length > 0) {
            if (this.mode === 'plain') {
                pieces.push({ bytes });
                break;
            }
            bytes = this.mode === 'head' ? this.readHead(bytes, pieces) : this.readBody(bytes, pieces);
        }
        return pieces;
    }

    // The server went away: an answer that lasts until then ends here, and one cut short ends too.
    finish() {
        return this.mode === 'head' || this.mode === 'plain' ? [] : [this.ended()];
    }

    readHead(bytes, pieces) {
        const joined = Buffer.concat([this.head, bytes]);
        const end = joined.indexOf(HEAD_END);
        if (end < 0) {
            this.head = joined.length > HEAD_LIMIT ? EMPTY : joined;
            if (joined.length > HEAD_LIMIT) {
                this.mode = 'plain';
                pieces.push({ bytes: joined });
            }
            return EMPTY;
        }
        this.head = EMPTY;
        const head = joined.subarray(0, end + HEAD_END.length);
        const rest = joined.subarray(head.length);
        const { line, fields } = parseHead(head.toString('latin1'));
        const status = Number(line.split(' ')[1]);
        if (status >= 100 && status < 200 && status !== SWITCHING_PROTOCOLS) {
            // An interim answer: the request's own is still to come.
            pieces.push({ bytes: head });
            return rest;
        }
        this.beginBody(status, fields, head, rest, pieces);
        return rest;
    }

    beginBody(status, fields, head, rest, pieces) {
        const request = this.connection.requests.shift() ?? { method: 'GET', target: '', path: '', time: Date.now() };
        const bodyless = request.method === 'HEAD' || BODYLESS_STATUSES.includes(status) ||
            status === SWITCHING_PROTOCOLS;
        const chunked = /chunked/i.test(fields['transfer-encoding'] ?? '');
        const length = bodyless ? 0 : chunked ? null : contentLength(fields);
        this.answer = this.connection.beginAnswer(request, status, head.length, length, rest.length);
        this.bodyOffset = 0;
        pieces.push({ bytes: head, answer: this.answer, offset: 0, body: false });
        if (length === 0) {
            pieces.push(this.ended());
            this.mode = status === SWITCHING_PROTOCOLS ? 'plain' : 'head';
        } else if (chunked) {
            this.mode = 'chunked';
            this.chunks = new ChunkScanner();
        } else if (length !== null) {
            this.mode = 'length';
            this.left = length;
        } else {
            this.mode = 'close';
        }
    }

    readBody(bytes, pieces) {
        let count = bytes.length;
        let ends = false;
        if (this.mode === 'length') {
            count = Math.min(this.left, bytes.length);
            this.left -= count;
            ends = this.left === 0;
        } else if (this.mode === 'chunked') {
            ({ count, ends } = this.chunks.scan(bytes));
        }
        const { answer } = this;
        const offset = answer.headLength + this.bodyOffset;
        pieces.push({ bytes: bytes.subarray(0, count), answer, offset, body: true });
        this.bodyOffset += count;
        if (answer.total === null) {
            answer.record.bodyBytes = this.bodyOffset;
        }
        if (ends) {
            pieces.push(this.ended());
        }
        return bytes.subarray(count);
    }

    ended() {
        this.mode = this.mode === 'plain' ? 'plain' : 'head';
        return { bytes: EMPTY, answer: this.answer, done: true };
    }
}

// Follows a chunked body, framing and all, to find where it ends.
class ChunkScanner {
    constructor() {
        this.state = 'size';
        this.line = '';
        this.left = 0;
    }

    // How many of the bytes belong to the body, and whether it ends with them.
    scan(bytes) {
        let at = 0;
        while (at < bytes.length) {
            if (this.state === 'data') {
                const count = Math.min(this.left, bytes.length - at);
                at += count;
                this.left -= count;
                this.state = this.left === 0 ? 'size' : 'data';
                continue;
            }
            const byte = bytes[at++];
            if (byte !== 0x0a) {
                this.line += String.fromCharCode(byte);
                continue;
            }
            const line = this.line.replace(/\r$/, '');
            this.line = '';
            if (this.state === 'size') {
                const size = parseInt(line, 16) || 0;
                // A chunk's bytes, and the line end that follows them.
                this.state = size === 0 ? 'trailer' : 'data';
                this.left = size + 2;
            } else if (line === '') {
                return { count: at, ends: true };
            }
        }
        return { count: at, ends: false };
    }
}

// Small, fast and seeded, so that a run of random cuts and stalls can be played again.
function seededRandom(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let mixed = Math.imul(state ^ (state >>> 15), state | 1);
        mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
        return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
    };
}

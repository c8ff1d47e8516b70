// What the page's tests share: Debian's Chromium started headless through
// Playwright (no browser downloaded), the page opened with its request log,
// console and page errors watched, the scripted runner as the reference of
// the log and of the picture, and the comparison of the canvas's pixels
// with the runner's outside the text.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const zlib = require('zlib');

const SKIP = 77;
const CHROMIUM = process.env.VODOGLED_CHROMIUM || '/usr/lib/chromium/chromium';

function playwright() {
    try {
        return require('playwright-core');
    } catch (e) {
        skip('playwright-core is not installed: run `npm ci` in tests/web');
    }
    return null;
}

class Skip extends Error {}

function skip(why) {
    throw new Skip(why);
}

/**
 * Runs a test's main; a missing browser, page or package skips it, except in
 * CI (CI=true), where every test must run and a skip is a failure.
 */
function run(main) {
    main().then(() => process.exit(0), (e) => {
        if (e instanceof Skip) {
            if (process.env.CI === 'true') {
                console.error(`CI=true, and not run: ${e.message}`);
                process.exit(1);
            }
            console.log(`skipped: ${e.message}`);
            process.exit(SKIP);
        }
        console.error(e && e.stack ? e.stack : e);
        process.exit(1);
    });
}

/** The arguments every test gives: the page, the runner and a folder for artefacts. */
function argumentsOf(argv) {
    const [page, runner, artefacts, ...rest] = argv.slice(2);
    if (!page || !runner || !artefacts) {
        console.error('usage: TEST PAGE RUNNER ARTEFACT_DIR [...]');
        process.exit(2);
    }
    if (!fs.existsSync(page)) {
        skip(`${page} is not built: run scripts/web`);
    }
    fs.mkdirSync(artefacts, { recursive: true });
    return { page: path.resolve(page), runner, artefacts, rest };
}

/** Chromium as this machine has it: no network of its own, a fresh profile. */
async function launch(extra = []) {
    if (!fs.existsSync(CHROMIUM)) {
        skip(`${CHROMIUM} is not installed (Debian's package chromium)`);
    }
    const args = ['--disable-background-networking', '--disable-component-update',
        '--no-first-run', '--disable-sync', ...extra];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return playwright().chromium.launch({ executablePath: CHROMIUM, args });
}

const FIREFOX = process.env.VODOGLED_FIREFOX || '/usr/lib/firefox-esr/firefox-esr';

/** Debian's Firefox ESR, headless, through Playwright's WebDriver BiDi. */
async function launchFirefox() {
    if (!fs.existsSync(FIREFOX)) {
        skip(`${FIREFOX} is not installed (Debian's package firefox-esr)`);
    }
    return playwright()._bidiFirefox.launch({ executablePath: FIREFOX, headless: true });
}

/**
 * The page in a new browser context of the given viewport, watched: every
 * request, console error and page error is kept, to be checked by clean().
 */
async function open(browser, pageFile, options = {}) {
    const { width = 1024, height = 768, ratio = 1, touch = false, log = true, query = '',
        hash = log ? '#log' : '' } = options;
    const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch,
        isMobile: touch, acceptDownloads: true,
        // The network cut off, as in a classroom without one.
        offline: true,
    });
    const page = await context.newPage();
    const watch = { requests: [], errors: [] };
    page.on('request', (r) => watch.requests.push(r.url()));
    page.on('console', (m) => {
        if (m.type() === 'error') {
            watch.errors.push(`console: ${m.text().slice(0, 500)}`);
        }
    });
    page.on('pageerror', (e) => watch.errors.push(`page: ${e.message}`));
    const address = url.pathToFileURL(pageFile).href + query + hash;
    const opened = {
        context, page, watch, address,
        /** Opens the page afresh, as a reload does. */
        async load() {
            await (page.url() === address ? page.reload() : page.goto(address));
            await page.waitForSelector('html[data-vodogled=running]', { timeout: 30000 });
            // The first picture shown, as a person sees it before acting.
            await page.evaluate(() => new Promise((shown) => requestAnimationFrame(
                () => setTimeout(shown, 0))));
        },
        /** No request after the file itself, and no error, since it opened. */
        clean(what) {
            const file = url.pathToFileURL(pageFile).href;
            const others = watch.requests.filter((r) => r.split(/[?#]/)[0] !== file);
            assert.deepStrictEqual(others, [], `${what}: the page made requests`);
            assert.deepStrictEqual(watch.errors, [], `${what}: errors in the page`);
        },
        async close() {
            await context.close();
        },
    };
    await opened.load();
    return opened;
}

async function pageLog(page) {
    return page.evaluate(() => window.vodogledLog());
}

/** The echoed actions of a log, in the runner's words, `> start` left out. */
function echoes(log) {
    return log.split('\n').filter((l) => l.startsWith('> ') && l !== '> start')
        .map((l) => l.slice(2));
}

/**
 * The screen the page gives the program in a viewport `width` wide: the
 * design's pixels across it at the page's factor, the design's own where
 * the design fits, which it does at 0.375 from 384 pixels up.
 */
function screenOf(width) {
    return Math.min(1024, Math.floor(width / 0.375));
}

/**
 * The scripted runner replaying `lines` on the screen the page has in a
 * viewport `width` wide (screenOf), then listing
 * the controls and, given a file, drawing its picture: the log of the lines,
 * the controls by name, and the file. After "Konec" it lists nothing.
 */
function runRunner(binary, width, lines, png, scale = 1) {
    const extra = ['controls', ...(png ? [`png ${png}${scale === 1 ? '' : ` ${scale}`}`] : [])];
    const script = [`screen ${screenOf(width)}`, ...lines, ...extra].join('\n') + '\n';
    const out = childProcess.execFileSync(binary, {
        input: script, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        maxBuffer: 1 << 30,
    }).toString();
    if (out.endsWith('quit\n')) {
        return { log: out, controls: {} };
    }
    const at = out.lastIndexOf('> controls\n');
    assert(at >= 0, 'the runner listed no controls');
    const controls = {};
    for (const line of out.slice(at + '> controls\n'.length).split('\n')) {
        const m = line.match(/^(\w+) ([01]) (-?\d+) (-?\d+) (\d+) (\d+) "/);
        if (m) {
            controls[m[1]] = { visible: m[2] === '1', left: +m[3], top: +m[4], width: +m[5],
                height: +m[6] };
        }
    }
    return { log: out.slice(0, at), controls };
}

/** A PNG file as width, height and RGBA bytes (8-bit RGB or RGBA, as Qt writes them). */
function readPng(file) {
    const data = fs.readFileSync(file);
    let pos = 8;
    let width = 0;
    let height = 0;
    let type = 0;
    const idat = [];
    while (pos < data.length) {
        const length = data.readUInt32BE(pos);
        const kind = data.toString('latin1', pos + 4, pos + 8);
        const body = data.subarray(pos + 8, pos + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.strictEqual(body[8], 8, `${file}: not 8 bits a channel`);
            type = body[9];
            assert.strictEqual(body[12], 0, `${file}: interlaced`);
        } else if (kind === 'IDAT') {
            idat.push(body);
        }
        pos += 12 + length;
    }
    const channels = { 2: 3, 6: 4 }[type];
    assert(channels, `${file}: colour type ${type}`);
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? rows[y * stride + x - channels] : 0;
            const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            let v = line[x];
            if (filter === 1) {
                v += a;
            } else if (filter === 2) {
                v += b;
            } else if (filter === 3) {
                v += (a + b) >> 1;
            } else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a);
                const pb = Math.abs(p - b);
                const pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            rows[y * stride + x] = v & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        rgba[4 * i] = rows[channels * i];
        rgba[4 * i + 1] = rows[channels * i + 1];
        rgba[4 * i + 2] = rows[channels * i + 2];
        rgba[4 * i + 3] = channels === 4 ? rows[4 * i + 3] : 255;
    }
    return { width, height, rgba };
}

/** RGBA bytes as a PNG file, for the artefacts. */
function writePng(file, { width, height, rgba }) {
    const crcTable = [];
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) {
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        }
        crcTable.push(c >>> 0);
    }
    const crc = (buf) => {
        let c = 0xffffffff;
        for (const byte of buf) {
            c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
        }
        return (c ^ 0xffffffff) >>> 0;
    };
    const chunk = (kind, body) => {
        const out = Buffer.alloc(12 + body.length);
        out.writeUInt32BE(body.length, 0);
        out.write(kind, 4, 'latin1');
        body.copy(out, 8);
        out.writeUInt32BE(crc(out.subarray(4, 8 + body.length)), 8 + body.length);
        return out;
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;
    header[9] = 6;
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; ++y) {
        Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4)
            .copy(raw, y * (width * 4 + 1) + 1);
    }
    fs.writeFileSync(file, Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0)),
    ]));
}

/** The canvas's device pixels, read back with getImageData. */
async function canvasPixels(page) {
    const { width, height, data } = await page.evaluate(() => {
        const canvas = document.getElementById('picture');
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        const chunk = 0x8000;
        for (let i = 0; i < pixels.length; i += chunk) {
            text += String.fromCharCode.apply(null, pixels.subarray(i, i + chunk));
        }
        return { width: canvas.width, height: canvas.height, data: btoa(text) };
    });
    return { width, height, rgba: Buffer.from(data, 'base64') };
}

/** The page's label boxes in picture pixels, the visible ones, by name. */
async function pageLabels(page) {
    return page.evaluate(() => {
        const factor = Number(document.getElementById('window').dataset.factor);
        const boxes = {};
        for (const label of document.querySelectorAll('.label')) {
            if (label.hidden) {
                continue;
            }
            boxes[label.dataset.control] = {
                left: label.offsetLeft / factor, top: label.offsetTop / factor,
                width: label.offsetWidth / factor, height: label.offsetHeight / factor,
            };
        }
        return boxes;
    });
}

// Qt's hinted advances and the browser's differ by up to 4 % of a text's
// width (8 pixels over the 218 of the widest label where they differ most),
// so a text cell is masked this much wider than the page measures it.
const TEXT_SLACK = 0.05;
const TEXT_SLACK_PIXELS = 2;

/** The boxes that two text engines draw differently: labels and text cells. */
async function textBoxes(page, log, runnerControls) {
    const boxes = [];
    for (const labels of [await pageLabels(page), runnerControls]) {
        for (const [name, c] of Object.entries(labels)) {
            if (name.startsWith('Label') && c.visible !== false) {
                boxes.push([c.left, c.top, c.left + c.width, c.top + c.height]);
            }
        }
    }
    // The texts since the picture was last cleared, at the font then, and
    // those on the overlay since it was last cleared, at its own font.
    const picture = { texts: [], points: 8 };
    const overlay = { texts: [], points: 8 };
    for (const line of log.split('\n')) {
        const onOverlay = line.startsWith('overlay ');
        const layer = onOverlay ? overlay : picture;
        const words = (onOverlay ? line.slice('overlay '.length) : line).split(' ');
        if (words[0] === 'font') {
            layer.points = +words[1];
        } else if (words[0] === 'clear' && onOverlay) {
            overlay.texts.length = 0;
        } else if (words[0] === 'rect' && !onOverlay) {
            const [x1, y1, x2, y2] = words.slice(1, 5).map(Number);
            if (Math.min(x1, x2) <= 1 && Math.min(y1, y2) <= 95 && Math.max(x1, x2) >= 1024 &&
                Math.max(y1, y2) >= 800) {
                picture.texts.length = 0;
            }
        } else if (words[0] === 'text') {
            layer.texts.push({ x: +words[1], y: +words[2], text: words.slice(3).join(' '),
                pixels: Math.floor((layer.points * 96 + 36) / 72) });
        }
    }
    const texts = [...picture.texts, ...overlay.texts];
    const cells = await page.evaluate((list) => {
        const context = document.createElement('canvas').getContext('2d');
        return list.map((t) => {
            context.font = `${t.pixels}px "Vodogled Sans"`;
            return Math.round(context.measureText(t.text).width);
        });
    }, texts);
    texts.forEach((t, i) => {
        const width = Math.ceil(cells[i] * (1 + TEXT_SLACK)) + TEXT_SLACK_PIXELS;
        // As tall as the font's ascent and descent, with a row to spare each way.
        boxes.push([t.x - 1, t.y - 1, t.x + width, t.y + Math.ceil(t.pixels * 1.2) + 1]);
    });
    return boxes;
}

/**
 * Where the page's canvas and the runner's picture, both at `scale`, differ
 * outside the text boxes (in picture pixels), within the part both have;
 * null where they agree. On a difference both pictures and the difference
 * are written to the artefacts.
 */
function difference(canvas, runner, boxes, artefacts, name, scale = 1) {
    const width = Math.min(canvas.width, runner.width);
    const height = Math.min(canvas.height, runner.height);
    const mask = new Uint8Array(width * height);
    for (const [l, t, r, b] of boxes) {
        const top = Math.max(0, Math.floor(t * scale));
        const bottom = Math.min(height, Math.ceil(b * scale));
        const left = Math.max(0, Math.floor(l * scale));
        const right = Math.min(width, Math.ceil(r * scale));
        for (let y = top; y < bottom; ++y) {
            mask.fill(1, y * width + left, y * width + right);
        }
    }
    let first = null;
    let count = 0;
    const diff = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const c = (y * canvas.width + x) * 4;
            const r = (y * runner.width + x) * 4;
            const same = canvas.rgba[c] === runner.rgba[r] && canvas.rgba[c + 1] === runner.rgba[r + 1] &&
                canvas.rgba[c + 2] === runner.rgba[r + 2];
            const d = (y * width + x) * 4;
            diff[d + 3] = 255;
            if (mask[y * width + x]) {
                diff[d + 2] = 128;
            } else if (!same) {
                diff[d] = 255;
                ++count;
                first = first || `(${x}, ${y}): page ${canvas.rgba.subarray(c, c + 3).join(',')}, ` +
                    `runner ${runner.rgba.subarray(r, r + 3).join(',')}`;
            }
        }
    }
    if (first === null) {
        return null;
    }
    writePng(path.join(artefacts, `${name}-page.png`), canvas);
    writePng(path.join(artefacts, `${name}-diff.png`), { width, height, rgba: diff });
    return `${count} pixels differ outside the text, first at ${first}`;
}

/**
 * The page's log and picture against the runner's for the same actions, the
 * runner's picture drawn at the canvas's `scale`; the log alone once the
 * program has ended.
 */
async function compareWithRunner(opened, runner, width, artefacts, name, scale = 1) {
    const log = await pageLog(opened.page);
    const png = path.join(artefacts, `${name}-runner.png`);
    // On a screen narrower than the design the page's picture is still the
    // design's width, and the runner's only the screen's: the same drawing
    // cut at another edge, which is drawn by the runner given the design's
    // screen (the screen chooses nothing else that is drawn).
    const narrow = screenOf(width) < 1024;
    const reference = runRunner(runner, width, echoes(log), narrow ? null : png, scale);
    if (reference.log !== log) {
        fs.writeFileSync(path.join(artefacts, `${name}-page.log`), log);
        fs.writeFileSync(path.join(artefacts, `${name}-runner.log`), reference.log);
        const a = log.split('\n');
        const b = reference.log.split('\n');
        let i = 0;
        while (i < a.length && a[i] === b[i]) {
            ++i;
        }
        assert.fail(`${name}: the page's log differs from the runner's at line ${i + 1}: ` +
            `page "${a[i]}", runner "${b[i]}"`);
    }
    if (log.endsWith('quit\n')) {
        return { log, controls: {} };
    }
    const drawn = narrow ? runRunner(runner, 1024, echoes(log), png, scale) : reference;
    const boxes = await textBoxes(opened.page, log, drawn.controls);
    const found = difference(await canvasPixels(opened.page), readPng(png), boxes, artefacts,
                             name, scale);
    assert.strictEqual(found, null, `${name}: ${found}`);
    return { log, controls: reference.controls };
}

/** Pixels of two canvases equal over the part both have; a message where not. */
function samePixels(a, b, artefacts, name) {
    const width = Math.min(a.width, b.width);
    const height = Math.min(a.height, b.height);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const i = (y * a.width + x) * 4;
            const j = (y * b.width + x) * 4;
            if (a.rgba[i] !== b.rgba[j] || a.rgba[i + 1] !== b.rgba[j + 1] ||
                a.rgba[i + 2] !== b.rgba[j + 2]) {
                writePng(path.join(artefacts, `${name}-a.png`), a);
                writePng(path.join(artefacts, `${name}-b.png`), b);
                return `they differ first at (${x}, ${y})`;
            }
        }
    }
    return null;
}

function temporaryDirectory() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'vodogled-web-'));
}

module.exports = {
    argumentsOf, canvasPixels, compareWithRunner, difference, echoes, launch, launchFirefox, open,
    pageLog,
    readPng, run, runRunner, samePixels, screenOf, skip, temporaryDirectory, textBoxes, writePng,
};

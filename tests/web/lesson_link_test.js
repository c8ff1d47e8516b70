// "Kopiraj povezavo do lekcije" in the page. Served over http, each shipped
// lesson played from "Poskusi" gives the page's address without its
// fragment and `#log&lesson=` (the address's other words kept): inflated,
// the lesson's file byte for byte, and the very link that Python's zlib
// makes of the file (raw deflate, base64url without padding); that link
// plays the lesson again. From a file, the fragment alone is copied, and
// the page says to add it to the address where the school keeps it, in
// the language shown. A clipboard the browser refuses leaves the link
// selected for copying by hand, and while the message is open no key
// reaches the program. A lesson whose link would be too long offers its
// file, which is the file it was opened from.
//
//   lesson_link_test.js PAGE RUNNER ARTEFACT_DIR LESSONS_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const h = require('./harness');

const ITEM = 'Kopiraj povezavo do lekcije';

/**
 * Python's zlib on the test's side: `links` gives each file's fragment,
 * `inflate` each fragment's text, both in base64url without padding.
 */
function python(what, values) {
    const script = `
import base64, json, sys, zlib
values = json.load(sys.stdin)
def deflated(b):
    c = zlib.compressobj(wbits=-15)
    return base64.urlsafe_b64encode(c.compress(b) + c.flush()).rstrip(b"=").decode()
def inflated(s):
    return base64.b64encode(zlib.decompress(base64.urlsafe_b64decode(s + "=" * (-len(s) % 4)),
                                            wbits=-15)).decode()
json.dump([deflated(open(v, "rb").read()) if sys.argv[1] == "links" else inflated(v)
           for v in values], sys.stdout)
`;
    return JSON.parse(childProcess.execFileSync('python3', ['-c', script, what],
                                                { input: JSON.stringify(values) }).toString());
}

function inflated(encoded) {
    return Buffer.from(python('inflate', [encoded])[0], 'base64');
}

async function chooseItem(page, ...items) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    for (const item of items) {
        await page.getByRole('menuitem', { name: item, exact: true }).click();
    }
}

async function menuWords(page) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    const words = await page.locator('#menu button').allInnerTexts();
    await page.keyboard.press('Escape');
    return words;
}

/** The message the link's item shows: its words, the link it shows, and it closed. */
async function copyLink(page, item = ITEM) {
    await chooseItem(page, item);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    const said = await message.locator('p').allInnerTexts();
    const field = message.locator('textarea');
    const shown = await field.count() === 1 ? await field.inputValue() : null;
    return { message, said, shown };
}

/** The page served from a folder of the test's own, as a school's website would. */
async function serve(pageFile) {
    const folder = h.temporaryDirectory();
    fs.mkdirSync(path.join(folder, 'sola'));
    fs.copyFileSync(pageFile, path.join(folder, 'sola', 'vodogled.html'));
    const server = http.createServer((request, response) => {
        const file = path.join(folder, request.url.split(/[?#]/)[0]);
        if (file.startsWith(folder + path.sep) && fs.existsSync(file)) {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(fs.readFileSync(file));
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
    return {
        base: `http://127.0.0.1:${server.address().port}/sola/vodogled.html`,
        close: () => {
            server.close();
            fs.rmSync(folder, { recursive: true, force: true });
        },
    };
}

async function servedLinks(browser, args, folder) {
    const files = fs.readdirSync(folder).filter((f) => f.endsWith('.vodogled')).sort()
        .map((f) => path.join(folder, f));
    const pythonLinks = python('links', files);
    const server = await serve(args.page);
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    try {
        await page.goto(`${server.base}?kje=sola#log`);
        await page.waitForSelector('html[data-vodogled=running]');
        assert(!(await menuWords(page)).includes(ITEM), 'the link offered without a lesson');
        for (const [i, file] of files.entries()) {
            const name = path.basename(file, '.vodogled');
            const text = fs.readFileSync(file);
            const title = /^title (.*)$/m.exec(text.toString())[1];
            const sketch = `${Number(name[4]) / 2}. skica`;
            await chooseItem(page, 'Poskusi', sketch, title);
            await page.locator('[data-lesson=next]').waitFor({ state: 'attached' });
            const { message, said, shown } = await copyLink(page);
            assert.deepStrictEqual(said, ['Povezava do lekcije je v odložišču.'], name);
            const copied = await page.evaluate(() => navigator.clipboard.readText());
            assert.strictEqual(shown, copied, `${name}: the link shown is the one copied`);
            const start = `${server.base}?kje=sola#log&lesson=`;
            assert(copied.startsWith(start), `${name}: ${copied.slice(0, 100)}`);
            const encoded = copied.slice(start.length);
            assert(inflated(encoded).equals(text), `${name}: the link's lesson is not the file`);
            assert.strictEqual(encoded, pythonLinks[i], `${name}: not the link zlib makes`);
            await message.locator('button').click();
            await message.waitFor({ state: 'detached' });
        }
        // Python's link played again: the runner's log of its lesson, and
        // the link made of it is that link.
        const link = `${server.base}#log&lesson=${pythonLinks[0]}`;
        await page.goto('about:blank');
        await page.goto(link);
        await page.waitForSelector('html[data-vodogled=running]');
        const next = page.locator('[data-lesson=next]');
        await next.waitFor({ state: 'attached' });
        while (!(await next.isDisabled())) {
            await next.click();
        }
        const expected = childProcess.execFileSync(args.runner, ['--lesson', files[0]]).toString();
        assert.strictEqual(await h.pageLog(page), expected, "Python's link played another lesson");
        await copyLink(page);
        assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), link);
    } finally {
        await context.close();
        server.close();
    }
}

/** A lesson opened by "Odpri lekcijo …", from a file of that name and text. */
async function openFile(page, folder, name, text, item = 'Odpri lekcijo …') {
    const file = path.join(folder, name);
    fs.writeFileSync(file, text);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                         chooseItem(page, item)]);
    await chooser.setFiles(file);
    await page.locator('[data-lesson=next]').waitFor({ state: 'attached' });
    return file;
}

async function fromFile(browser, args, folder) {
    const opened = await h.open(browser, args.page, { hash: '#log&lang=en' });
    const page = opened.page;
    await opened.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const text = 'title.en A teacher\'s own\nclick Button12\nnote Prva.\nnote.en First.\nstep\n' +
        'key n 3\nnote Druga.\nnote.en Second.\n';
    await openFile(page, folder, 'own.vodogled', text, 'Open lesson …');
    const { message, said, shown } = await copyLink(page, 'Copy lesson link');
    assert.deepStrictEqual(said, ['The end of the lesson link is on the clipboard.',
        'This page is not opened from the web: add what is written below to the address ' +
        'where the school keeps the page.']);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.strictEqual(shown, copied);
    assert(copied.startsWith('#log&lang=en&lesson='), copied);
    assert.strictEqual(inflated(copied.slice('#log&lang=en&lesson='.length)).toString(), text);
    await page.keyboard.press('Escape');
    await message.waitFor({ state: 'detached' });
    opened.clean('from a file');
    await opened.close();
}

async function refused(browser, args, folder) {
    const opened = await h.open(browser, args.page, { hash: '#log' });
    const page = opened.page;
    await opened.context.addInitScript(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused'));
    });
    await opened.load();
    await openFile(page, folder, 'own.vodogled', 'click Button12\nnote Prva.\n');
    const logged = await h.pageLog(page);
    const { message, said, shown } = await copyLink(page);
    assert.strictEqual(said[0],
                       'Brskalnik ni dovolil kopiranja v odložišče: povezavo spodaj kopiraj sam.');
    const selected = await page.evaluate(() => {
        const field = document.activeElement;
        return field.value.slice(field.selectionStart, field.selectionEnd);
    });
    assert.strictEqual(selected, shown, 'the link is not selected for copying by hand');
    assert(shown.startsWith('#log&lesson='), shown);
    await page.keyboard.press('n');
    await page.keyboard.press('Tab');
    assert.strictEqual(await h.pageLog(page), logged, "the message's keys reached the program");
    await page.keyboard.press('Escape');
    await message.waitFor({ state: 'detached' });
    opened.clean('refused');
    await opened.close();
}

/** A note of letters that deflate little, so that the link is too long. */
function longLesson() {
    let seed = 1;
    let note = '';
    while (note.length < 60000) {
        seed = (seed * 48271) % 2147483647;
        note += 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ'[seed % 52];
    }
    return `click Button12\nnote ${note}\n`;
}

async function tooLong(browser, args, folder) {
    const opened = await h.open(browser, args.page, { hash: '#log' });
    const page = opened.page;
    const text = longLesson();
    await openFile(page, folder, 'dolga.vodogled', text);
    const { message, said, shown } = await copyLink(page);
    assert.strictEqual(shown, null, 'a link too long is shown');
    assert.match(said[0], /^Povezava do lekcije bi bila predolga za naslov v brskalniku \(znakov: \d{5}, največ 32 000\)\. Pošlji raje datoteko lekcije\.$/);
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        message.getByRole('button', { name: 'Shrani datoteko' }).click(),
    ]);
    assert.strictEqual(download.suggestedFilename(), 'dolga.vodogled');
    const saved = path.join(folder, 'saved.vodogled');
    await download.saveAs(saved);
    assert.strictEqual(fs.readFileSync(saved).toString(), text, 'the file offered');
    await message.waitFor({ state: 'detached' });
    opened.clean('too long');
    await opened.close();
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    const folder = h.temporaryDirectory();
    try {
        await servedLinks(browser, args, args.rest[0]);
        await fromFile(browser, args, folder);
        await refused(browser, args, folder);
        await tooLong(browser, args, folder);
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

h.run(main);

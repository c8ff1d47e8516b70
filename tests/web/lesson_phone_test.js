// A teacher's lesson from its recording to a pupil's phone. The runner's
// `record` … `record end` stands for the window's "Zapiši lekcijo …" /
// "Shrani lekcijo …" (e2e.record_lesson holds the window's file to be the
// runner's recording byte for byte). The teacher fills its title and notes
// in both languages as an editor saves them (a byte order mark, CRLF, a
// note of two lines); the runner plays it. The page, served over http,
// opens that file, and "Kopiraj povezavo do lekcije" gives the link; the
// link opened on a phone (touch, device pixel ratio 3), upright in Slovene
// and on its side in English, plays it by taps on "Naprej" and "Nazaj":
// at every step the note is the teacher's in the language shown, the strip
// is whole in the view, beside the drawing and never over it, "Nazaj" and
// "Naprej" are at least a finger's 24 × 24 pixels, and the canvas is the
// runner's picture of the same actions; played to its end upright, the
// page's log is the runner's log of the file, byte for byte.
//
//   lesson_phone_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const h = require('./harness');

// What the teacher does while recording: a sketch, N pressed, a setting
// changed, a second sketch, N again.
const DONE = ['click Button12', 'key n', 'key n', 'key n', 'up UpDown2', 'click Button4',
    'key n', 'key n'];
const TITLE = { sl: 'Slika dna – moja lekcija', en: 'The image of the bottom – my lesson' };
const NOTES = [
    { sl: 'Prva skica: točka P na dnu.', en: 'The first sketch: the point P on the bottom.' },
    { sl: 'Poglej „rdeče krožce“ … kje so?', en: 'Look at the "red dots" … where are they?' },
    { sl: 'Še dva žarka.\nKaj opaziš?', en: 'Two rays more.\nWhat do you see?' },
];
const HIT = 24;

/** The runner's recording of DONE, its notes and title filled as a teacher fills them. */
function teachersLesson(runner) {
    const script = ['record', ...DONE, 'record end'].join('\n') + '\n';
    const log = childProcess.execFileSync(runner, [], { input: script }).toString();
    const recorded = log.split('\n').filter((l) => l.startsWith('lesson ')).map((l) => l.slice(7));
    const lines = [];
    let step = 0;
    for (const line of recorded) {
        if (line === 'title ' || line === 'title.en ') {
            lines.push(line + TITLE[line === 'title ' ? 'sl' : 'en']);
        } else if (line === 'note ' || line === 'note.en ') {
            const words = NOTES[step][line === 'note ' ? 'sl' : 'en'];
            lines.push(...words.split('\n').map((w) => line + w));
        } else {
            step += line === 'step' ? 1 : 0;
            lines.push(line);
        }
    }
    assert.strictEqual(step, NOTES.length, `the recording's steps: ${recorded.join(' | ')}`);
    // As an editor on Windows saves it.
    return Buffer.from('\ufeff' + lines.join('\r\n') + '\r\n');
}

/** The page served from a folder of the test's own, as a school's website would. */
async function serve(pageFile) {
    const server = http.createServer((request, response) => {
        if (request.url.split(/[?#]/)[0] === '/sola/vodogled.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(fs.readFileSync(pageFile));
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
    return { base: `http://127.0.0.1:${server.address().port}/sola/vodogled.html`,
        close: () => server.close() };
}

async function chooseItem(page, ...items) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    for (const item of items) {
        await page.getByRole('menuitem', { name: item, exact: true }).click();
    }
}

/** The teacher's page opens the file and copies its link. */
async function copiedLink(browser, base, file) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await context.newPage();
    try {
        await page.goto(`${base}#log`);
        await page.waitForSelector('html[data-vodogled=running]');
        const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                             chooseItem(page, 'Odpri lekcijo …')]);
        await chooser.setFiles(file);
        await page.locator('[data-lesson=next]').waitFor({ state: 'visible' });
        await chooseItem(page, 'Kopiraj povezavo do lekcije');
        await page.locator('#message').waitFor({ state: 'visible' });
        return await page.evaluate(() => navigator.clipboard.readText());
    } finally {
        await context.close();
    }
}

function inside(inner, outer) {
    return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
        inner.x + inner.width <= outer.x + outer.width + 0.5 &&
        inner.y + inner.height <= outer.y + outer.height + 0.5;
}

function apart(a, b) {
    return a.x + a.width <= b.x + 0.5 || b.x + b.width <= a.x + 0.5 ||
        a.y + a.height <= b.y + 0.5 || b.y + b.height <= a.y + 0.5;
}

/** The step shown: its counter, its note, the strip's place, and the canvas the runner's. */
async function checkStep(page, args, phone, k, what) {
    const name = `${phone.name}-${what}`;
    await page.screenshot({ path: path.join(args.artefacts, `${name}.png`) });
    assert.strictEqual(await page.locator('.lesson-counter').innerText(), `${k} / ${NOTES.length}`,
                       `${name}: the step shown`);
    assert.strictEqual(await page.locator('.lesson-note').innerText(), NOTES[k - 1][phone.lang],
                       `${name}: the note`);
    const view = { x: 0, y: 0, width: phone.width, height: phone.height };
    const strip = await page.locator('#lesson').boundingBox();
    assert(inside(strip, view), `${name}: the strip ${JSON.stringify(strip)} not whole in the view`);
    const picture = await page.locator('#window').boundingBox();
    assert(apart(strip, picture), `${name}: the strip ${JSON.stringify(strip)} on the design, drawn small on a phone ` +
           JSON.stringify(picture));
    for (const id of ['back', 'next', 'end']) {
        const box = await page.locator(`[data-lesson=${id}]`).boundingBox();
        assert(inside(box, strip), `${name}: ${id} outside the strip`);
        assert(box.width >= HIT && box.height >= HIT,
               `${name}: ${id} is ${box.width} × ${box.height}, less than a finger's hit`);
        const fits = await page.locator(`[data-lesson=${id}]`).evaluate(
            (e) => e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight);
        assert(fits, `${name}: the words of ${id} cut`);
    }
    // The runner's picture of the actions since the lesson was last started
    // (Back starts it again, in the language shown).
    const log = await h.pageLog(page);
    const at = log.lastIndexOf('\nrestart\n');
    const lines = h.echoes(at < 0 ? log : log.slice(at));
    if (at >= 0 && phone.lang !== 'sl') {
        lines.unshift(`lang ${phone.lang}`);
    }
    const scale = phone.factor * 3;
    const png = path.join(args.artefacts, `${name}-runner.png`);
    const drawn = h.runRunner(args.runner, 1024, lines, png, scale);
    const boxes = await h.textBoxes(page, log, drawn.controls);
    const found = h.difference(await h.canvasPixels(page), h.readPng(png), boxes, args.artefacts,
                               name, scale);
    assert.strictEqual(found, null, `${name}: ${found}`);
}

async function playOnPhone(browser, args, link, phone, expectedLog) {
    const context = await browser.newContext({
        viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: 3,
        hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    try {
        await page.goto(phone.lang === 'sl' ? link : link.replace('#log&', `#log&lang=${phone.lang}&`));
        await page.waitForSelector('html[data-vodogled=running]');
        const next = page.locator('[data-lesson=next]');
        await next.waitFor({ state: 'visible' });
        phone.factor = Number(await page.locator('#window').getAttribute('data-factor'));
        await checkStep(page, args, phone, 1, 'step1');
        for (let k = 2; k <= NOTES.length; ++k) {
            await next.tap();
            await checkStep(page, args, phone, k, `step${k}`);
        }
        assert(await next.isDisabled(), `${phone.name}: "Naprej" is off at the last step`);
        if (expectedLog !== null) {
            assert.strictEqual(await h.pageLog(page), expectedLog, `${phone.name}: the page's log`);
        }
        await page.locator('[data-lesson=back]').tap();
        await checkStep(page, args, phone, NOTES.length - 1, 'back');
        assert.deepStrictEqual(errors, [], `${phone.name}: errors in the page`);
    } finally {
        await context.close();
    }
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const folder = h.temporaryDirectory();
    const file = path.join(folder, 'moja.vodogled');
    const lesson = teachersLesson(args.runner);
    fs.writeFileSync(file, lesson);
    const played = childProcess.spawnSync(args.runner, ['--lesson', file], { maxBuffer: 1 << 28 });
    assert.strictEqual(played.status, 0, `the runner refused the teacher's file: ${played.stderr}`);
    const browser = await h.launch();
    const server = await serve(args.page);
    try {
        const link = await copiedLink(browser, server.base, file);
        assert(link.startsWith(`${server.base}#log&lesson=`), link.slice(0, 100));
        assert(zlib.inflateRawSync(Buffer.from(link.split('&lesson=')[1], 'base64url')).equals(lesson),
               "the link's lesson is not the teacher's file");
        await playOnPhone(browser, args, link,
                          { name: 'upright', width: 390, height: 844, lang: 'sl' },
                          played.stdout.toString());
        await playOnPhone(browser, args, link,
                          { name: 'on-its-side', width: 844, height: 390, lang: 'en' }, null);
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

h.run(main);

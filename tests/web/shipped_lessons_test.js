// The shipped lessons in the page, each opened from its link (#log&lesson=
// and the lesson deflated raw in base64url) and played by "Naprej" to its
// last step: the page's log is the runner's for the lesson, byte for byte,
// and at every step the picture's words hold the lesson's expect lines.
// "Nazaj" goes back a step, and "Naprej" is off at the last. A lesson link
// that cannot be read says so in a message, and nothing of it plays.
//
//   shipped_lessons_test.js PAGE RUNNER ARTEFACT_DIR LESSONS_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const h = require('./harness');

/** The fragment of a lesson's link: its text deflated raw, in base64url without padding. */
function fragment(bytes) {
    return zlib.deflateRawSync(bytes).toString('base64url');
}

/** Each step's expect lines, as the lesson reader splits it. */
function expectsByStep(text) {
    const steps = [[]];
    let open = false;
    for (const raw of text.split('\n')) {
        const line = raw.replace(/\r$/, '').trim();
        if (line === '' || line.startsWith('#')) {
            continue;
        }
        if (line === 'step') {
            steps.push([]);
            open = false;
            continue;
        }
        open = true;
        if (line.startsWith('expect ')) {
            steps[steps.length - 1].push(line.slice('expect '.length).trim());
        }
    }
    if (!open) {
        steps.pop();
    }
    return steps;
}

async function playWhole(browser, args, file) {
    const name = path.basename(file, '.vodogled');
    const text = fs.readFileSync(file);
    const expected = childProcess.execFileSync(args.runner, ['--lesson', file],
                                               { maxBuffer: 1 << 28 }).toString();
    const opened = await h.open(browser, args.page, { hash: `#log&lesson=${fragment(text)}` });
    const page = opened.page;
    const next = page.locator('[data-lesson=next]');
    await next.waitFor({ state: 'attached' });
    const steps = expectsByStep(text.toString());
    for (let k = 1; k <= steps.length; ++k) {
        assert.strictEqual(await page.locator('.lesson-counter').innerText(),
                           `${k} / ${steps.length}`, `${name}: the step shown`);
        const words = await page.locator('#description').innerText();
        for (const expect of steps[k - 1]) {
            assert(words.includes(expect), `${name}, step ${k}: "${expect}" not in ${words}`);
        }
        if (k < steps.length) {
            await next.click();
        }
    }
    assert(await next.isDisabled(), `${name}: "Naprej" is off at the last step`);
    assert.strictEqual(await h.pageLog(page), expected, `${name}: the page's log`);
    if (steps.length > 1) {
        await page.locator('[data-lesson=back]').click();
        assert.strictEqual(await page.locator('.lesson-counter').innerText(),
                           `${steps.length - 1} / ${steps.length}`, `${name}: back a step`);
    }
    opened.clean(name);
    await opened.close();
}

// Links that hold no lesson the program can read, and what the message says.
const HOSTILE = [
    { what: 'not base64url', hash: '#lesson=%21%21', says: 'not base64url' },
    { what: 'not deflated', hash: `#lesson=${Buffer.from('plain text').toString('base64url')}`,
      says: '' },
    { what: 'binary', hash: `#lesson=${fragment(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 1]))}`,
      says: 'line 1: not UTF-8 text' },
    { what: 'an unknown verb', hash: `#lesson=${fragment(Buffer.from('click Button12\nfly away\n'))}`,
      says: 'line 2: unknown action: fly' },
    { what: 'a count too big', hash: `#lesson=${fragment(Buffer.from('key n 1000001\n'))}`,
      says: 'line 1: the count' },
    { what: 'a note of 1 MiB',
      hash: `#lesson=${fragment(Buffer.from(`note ${'a'.repeat(1 << 20)}\n`))}`,
      says: 'a lesson is at most 1048576 bytes' },
    { what: 'huge, deflated small',
      hash: `#lesson=${fragment(Buffer.alloc(64 << 20, 0x0a))}`,
      says: 'a lesson is at most 1048576 bytes' },
];

async function refuseHostile(browser, args) {
    for (const link of HOSTILE) {
        const opened = await h.open(browser, args.page, { hash: `#log&${link.hash.slice(1)}` });
        const page = opened.page;
        const message = page.locator('#message');
        await message.waitFor({ state: 'visible' });
        const said = await message.innerText();
        assert(said.includes('Lekcije iz povezave ni bilo mogoče odpreti.'), `${link.what}: ${said}`);
        assert(said.includes(link.says), `${link.what}: says ${said}`);
        assert.strictEqual(await page.locator('[data-lesson]').count(), 0,
                           `${link.what}: no strip`);
        assert.deepStrictEqual(h.echoes(await h.pageLog(page)), [], `${link.what}: nothing played`);
        await page.keyboard.press('Escape');
        await message.waitFor({ state: 'detached' });
        await opened.close();
    }
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const folder = args.rest[0];
    const browser = await h.launch();
    try {
        const files = fs.readdirSync(folder).filter((f) => f.endsWith('.vodogled')).sort();
        assert(files.length > 0, `no lessons in ${folder}`);
        for (const file of files) {
            await playWhole(browser, args, path.join(folder, file));
        }
        await refuseHostile(browser, args);
    } finally {
        await browser.close();
    }
}

h.run(main);

// The question before a recording is lost, in the page: "Konec" and a
// lesson opened (Poskusi, "Odpri lekcijo …", a file dropped) while a
// recording holds an action ask "Zapisana lekcija še ni shranjena. Jo
// shranim?" in the page's message, no key reaching the program meanwhile:
// "Shrani" downloads the lesson recorded and goes on, "Zavrzi" goes on
// without it, Escape stays and the recording goes on (the held "Konec" not
// in it). A lesson that cannot be read asks nothing and costs no recording.
// With nothing recorded "Konec" ends at once; the tab's closing has the
// browser ask only while the recording holds an action. The question is
// modal: a click or a tap on a control under it reaches nothing, Tab goes
// round its answers, and once answered the controls answer again.
//
//   recording_question_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

const QUESTION = 'Zapisana lekcija še ni shranjena. Jo shranim?';
const ANSWERS = ['Shrani', 'Zavrzi', 'Prekliči'];
const ENDED = 'Program je končan.\n\nZačni znova';
const LESSON = path.join(__dirname, '..', '..', 'data', 'lessons', 'memo2-1.vodogled');
// What is recorded before the question, as the runner's lines.
const DONE = ['click Button12', 'key n'];

async function chooseItem(page, ...items) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    for (const item of items) {
        await page.getByRole('menuitem', { name: item, exact: true }).click();
    }
}

/** The lesson the runner's `record` writes of DONE. */
function runnersRecording(runner) {
    const script = ['record', ...DONE, 'record end'].join('\n') + '\n';
    const log = childProcess.execFileSync(runner, [], { input: script }).toString();
    return log.split('\n').filter((l) => l.startsWith('lesson ')).map((l) => l.slice(7))
        .join('\n') + '\n';
}

/** The page recording DONE; its downloads, as they come, in `downloads`. */
async function recording(browser, args) {
    const opened = await h.open(browser, args.page);
    const page = opened.page;
    opened.downloads = [];
    page.on('download', (d) => opened.downloads.push(d));
    await chooseItem(page, 'Zapiši lekcijo …');
    await page.locator('#lesson').waitFor({ state: 'visible' });
    await page.locator('[data-control="Button12"]').click();
    await page.keyboard.press('n');
    return opened;
}

/** The question asked: its words and its buttons, each checked. */
async function asked(page, what) {
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.strictEqual(await message.locator('p').innerText(), QUESTION, `${what}: the question`);
    assert.deepStrictEqual(await message.locator('button').allInnerTexts(), ANSWERS,
                           `${what}: the answers`);
}

async function answer(page, chosen) {
    if (chosen === 'Escape') {
        await page.keyboard.press('Escape');
    } else {
        await page.locator('#message button', { hasText: chosen }).click();
    }
    await page.locator('#message').waitFor({ state: 'detached' });
}

async function stillRecording(page, what) {
    assert.match(await page.locator('#lesson').innerText(), /^Zapisujem lekcijo/,
                 `${what}: the recording ended`);
}

/** The one download there was, saved: its name and its text. */
async function downloaded(opened, folder, what) {
    await opened.page.waitForTimeout(100);
    assert.strictEqual(opened.downloads.length, 1, `${what}: the downloads`);
    const file = path.join(folder, `${what}.vodogled`);
    await opened.downloads[0].saveAs(file);
    return { name: opened.downloads[0].suggestedFilename(), text: fs.readFileSync(file, 'utf8') };
}

const KONEC = [
    { answer: 'Shrani', saved: true, ended: true },
    { answer: 'Zavrzi', saved: false, ended: true },
    { answer: 'Escape', saved: false, ended: false },
];

async function konec(browser, args, folder, expected) {
    for (const row of KONEC) {
        const what = `Konec, ${row.answer}`;
        const opened = await recording(browser, args);
        const page = opened.page;
        await page.locator('[data-control="Button3"]').click();
        await asked(page, what);
        assert.doesNotMatch(await page.locator('#announcement').innerText(), /končan/,
                            `${what}: the end told while it is held`);
        await page.screenshot({ path: path.join(args.artefacts, `konec-${row.answer}.png`) });
        const log = await h.pageLog(page);
        await page.keyboard.press('n');
        assert.strictEqual(await h.pageLog(page), log, `${what}: a key reached the program`);
        await answer(page, row.answer);
        if (row.ended) {
            await page.waitForSelector('html[data-vodogled=ended]');
            assert.strictEqual((await page.locator('body').innerText()).trim(), ENDED, what);
            const ended = await h.pageLog(page);
            assert.deepStrictEqual(h.echoes(ended), [...DONE, 'click Button3'], what);
            assert(ended.endsWith('> click Button3\nquit\n'), `${what}: the log ends with quit`);
        } else {
            assert.strictEqual(await page.locator('html').getAttribute('data-vodogled'),
                               'running', what);
            await stillRecording(page, what);
            // The held "Konec" is none of the lesson.
            await chooseItem(page, 'Shrani lekcijo …');
        }
        if (row.saved || !row.ended) {
            assert.deepStrictEqual(await downloaded(opened, folder, what),
                                   { name: 'lekcija.vodogled', text: expected }, what);
        } else {
            await page.waitForTimeout(100);
            assert.strictEqual(opened.downloads.length, 0, `${what}: downloaded`);
        }
        opened.clean(what);
        await opened.close();
    }
}

/** A file dropped on the page, as a file manager drops it. */
async function drop(page, name, text) {
    const transfer = await page.evaluateHandle(({ name, text }) => {
        const data = new DataTransfer();
        data.items.add(new File([text], name));
        return data;
    }, { name, text });
    await page.dispatchEvent('#picture', 'drop', { dataTransfer: transfer });
}

const OPENING = [
    {
        answer: 'Shrani', saved: true, opened: true,
        open: (page) => chooseItem(page, 'Poskusi', '1. skica', 'Poskus 1: začetni kot 45°'),
    },
    {
        answer: 'Zavrzi', saved: false, opened: true,
        open: async (page) => {
            const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                                 chooseItem(page, 'Odpri lekcijo …')]);
            await chooser.setFiles(LESSON);
        },
    },
    {
        answer: 'Escape', saved: false, opened: false,
        open: (page) => drop(page, 'druga.vodogled', fs.readFileSync(LESSON, 'utf8')),
    },
];

async function opening(browser, args, folder, expected) {
    for (const row of OPENING) {
        const what = `a lesson opened, ${row.answer}`;
        const opened = await recording(browser, args);
        const page = opened.page;
        if (!row.opened) {
            // A lesson that cannot be read is told at once, and asks nothing.
            await drop(page, 'slaba.vodogled', 'record\n');
            const message = page.locator('#message');
            await message.waitFor({ state: 'visible' });
            assert.match(await message.innerText(), /^Lekcije »slaba\.vodogled« ni bilo mogoče/);
            await page.keyboard.press('Escape');
            await stillRecording(page, 'a lesson not read');
        }
        await row.open(page);
        await asked(page, what);
        await answer(page, row.answer);
        const next = page.locator('[data-lesson=next]');
        if (row.opened) {
            await next.waitFor({ state: 'visible' });
            assert.doesNotMatch(await page.locator('#lesson').innerText(), /^Zapisujem/, what);
        } else {
            await page.waitForTimeout(200);
            await stillRecording(page, what);
        }
        if (row.saved) {
            assert.deepStrictEqual(await downloaded(opened, folder, what),
                                   { name: 'lekcija.vodogled', text: expected }, what);
        } else {
            assert.strictEqual(opened.downloads.length, 0, `${what}: downloaded`);
        }
        // The tab closing has the browser ask (in its own words) only while
        // the recording holds an action: its beforeunload is refused.
        const asks = await page.evaluate(() => {
            const leaving = new Event('beforeunload', { cancelable: true });
            window.dispatchEvent(leaving);
            return leaving.defaultPrevented;
        });
        assert.strictEqual(asks, !row.opened, `${what}: the tab's closing asks`);
        opened.clean(what);
        await opened.close();
    }
}

/** A click and a tap at the middle of `control`, whatever lies over it. */
async function pressed(page, control) {
    const box = await page.locator(`[data-control="${control}"]`).boundingBox();
    const x = box.x + box.width / 2;
    const y = box.y + box.height / 2;
    await page.mouse.click(x, y);
    await page.touchscreen.tap(x, y);
    await page.waitForTimeout(100);
}

async function modal(browser, args) {
    const what = 'the question open';
    const opened = await h.open(browser, args.page, { touch: true });
    const page = opened.page;
    await chooseItem(page, 'Zapiši lekcijo …');
    await page.locator('#lesson').waitFor({ state: 'visible' });
    await page.locator('[data-control="Button12"]').click();
    await page.locator('[data-control="Button3"]').click();
    await asked(page, what);
    const log = await h.pageLog(page);
    for (const control of ['Button1', 'Button3']) {
        await pressed(page, control);
        assert.strictEqual(await h.pageLog(page), log, `${what}: ${control} pressed`);
    }
    const focused = () => page.evaluate(() => document.activeElement.textContent);
    const round = [];
    for (let i = 0; i < ANSWERS.length + 1; i++) {
        round.push(await focused());
        await page.keyboard.press('Tab');
    }
    assert.deepStrictEqual(round, [...ANSWERS, ANSWERS[0]], `${what}: Tab`);
    await answer(page, 'Escape');
    await pressed(page, 'Button1');
    assert.deepStrictEqual(h.echoes(await h.pageLog(page)),
                           ['click Button12', 'click Button3', 'click Button1', 'click Button1'],
                           'the question answered');
    opened.clean(what);
    await opened.close();
}

/** "Konec" with nothing recorded, or a recording that holds nothing yet, ends at once. */
async function nothingToLose(browser, args) {
    for (const record of [false, true]) {
        const what = record ? 'an empty recording' : 'no recording';
        const opened = await h.open(browser, args.page);
        const page = opened.page;
        if (record) {
            await chooseItem(page, 'Zapiši lekcijo …');
            await page.locator('#lesson').waitFor({ state: 'visible' });
        }
        await page.locator('[data-control="Button3"]').click();
        await page.waitForSelector('html[data-vodogled=ended]');
        assert.strictEqual((await page.locator('body').innerText()).trim(), ENDED, what);
        assert(h.echoes(await h.pageLog(page)).join() === 'click Button3', what);
        opened.clean(what);
        await opened.close();
    }
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    const folder = h.temporaryDirectory();
    try {
        const expected = runnersRecording(args.runner);
        await konec(browser, args, folder, expected);
        await opening(browser, args, folder, expected);
        await nothingToLose(browser, args);
        await modal(browser, args);
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

h.run(main);

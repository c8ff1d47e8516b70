// A lesson recorded in the page: "Zapiši lekcijo …" ends the lesson played,
// makes the program anew and the strip says it records, with none of a
// lesson's buttons; clicks,
// keys, an arrow and a choice of "Pokaži" are recorded as the runner's
// `record` writes the same lines; its link while recording holds the
// lesson so far; "Shrani lekcijo …" downloads that lesson as
// "lekcija.vodogled" and ends the recording. Opened again in a fresh page
// and played to its end, it gives the runner's log of it, byte for byte.
// A file dropped while recording asks first, and Escape keeps the recording.
//
//   lesson_record_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const h = require('./harness');

// What is done while recording, as the runner's lines.
const DONE = ['click Button12', 'key n', 'key n', 'key n', 'click Button1', 'up UpDown1',
    'show caustic on', 'key n'];

async function chooseItem(page, ...items) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    for (const item of items) {
        await page.getByRole('menuitem', { name: item, exact: true }).click();
    }
}

async function menuItems(page) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    const items = await page.locator('#menu button').evaluateAll(
        (buttons) => buttons.map((b) => (b.disabled ? `(${b.textContent})` : b.textContent)));
    await page.keyboard.press('Escape');
    return items;
}

/** The lesson the runner's `record` writes of the same lines. */
function runnersRecording(runner) {
    const script = ['record', ...DONE, 'record end'].join('\n') + '\n';
    const log = childProcess.execFileSync(runner, [], { input: script }).toString();
    const lines = log.split('\n').filter((l) => l.startsWith('lesson ')).map((l) => l.slice(7));
    return lines.join('\n') + '\n';
}

/** A file of the lesson `name` dropped on the page, as a file manager drops it. */
async function drop(page, name, text) {
    const transfer = await page.evaluateHandle(({ name, text }) => {
        const data = new DataTransfer();
        data.items.add(new File([text], name));
        return data;
    }, { name, text });
    await page.dispatchEvent('#picture', 'drop', { dataTransfer: transfer });
}

async function record(browser, args, folder) {
    const opened = await h.open(browser, args.page, { hash: '#log' });
    const page = opened.page;
    await opened.context.grantPermissions(['clipboard-read', 'clipboard-write']);
    // From a lesson played, whose buttons the recording's strip hides.
    await chooseItem(page, 'Poskusi', '1. skica', 'Poskus 1: začetni kot 45°');
    await page.locator('[data-lesson=next]').waitFor({ state: 'visible' });
    await chooseItem(page, 'Zapiši lekcijo …');
    const strip = page.locator('#lesson');
    await strip.waitFor({ state: 'visible' });
    assert.match(await strip.innerText(), /^Zapisujem lekcijo/);
    await page.screenshot({ path: path.join(args.artefacts, 'recording.png') });
    assert.strictEqual(await page.locator('[data-lesson]:visible').count(), 0,
                       "a lesson's buttons on the recording's strip");
    await page.locator('[data-control="Button12"]').click();
    for (let i = 0; i < 3; ++i) {
        await page.keyboard.press('n');
    }
    await page.locator('[data-control="Button1"]').click();
    await page.locator('[data-control="UpDown1"] [data-arrow="up"]').click();
    await chooseItem(page, 'Pokaži', 'Kavstika');
    await page.keyboard.press('n');
    const items = await menuItems(page);
    for (const item of ['Poskusi', 'Odpri lekcijo …', 'Kopiraj povezavo do lekcije',
        'Shrani lekcijo …']) {
        assert(items.includes(item), `${item} not in the menu while recording: ${items}`);
    }
    // A file dropped meanwhile asks first; Escape keeps the recording.
    await drop(page, 'druga.vodogled', 'click Button12\n');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.strictEqual(await message.locator('p').innerText(),
                       'Zapisana lekcija še ni shranjena. Jo shranim?');
    await page.keyboard.press('Escape');
    await message.waitFor({ state: 'detached' });
    assert.match(await strip.innerText(), /^Zapisujem lekcijo/, 'the drop ended the recording');

    const expected = runnersRecording(args.runner);
    await chooseItem(page, 'Kopiraj povezavo do lekcije');
    await page.locator('#message').waitFor({ state: 'visible' });
    const fragment = await page.evaluate(() => navigator.clipboard.readText());
    assert(fragment.startsWith('#log&lesson='), fragment);
    assert.strictEqual(zlib.inflateRawSync(Buffer.from(fragment.slice(12), 'base64url')).toString(),
                       expected, "the recording's link is not the lesson recorded");
    await page.keyboard.press('Escape');

    const [download] = await Promise.all([page.waitForEvent('download'),
                                          chooseItem(page, 'Shrani lekcijo …')]);
    assert.strictEqual(download.suggestedFilename(), 'lekcija.vodogled');
    const file = path.join(folder, 'lekcija.vodogled');
    await download.saveAs(file);
    assert.strictEqual(fs.readFileSync(file).toString(), expected,
                       "the page's recording is not the runner's");
    await strip.waitFor({ state: 'hidden' });
    assert((await menuItems(page)).includes('Zapiši lekcijo …'), 'still recording once saved');
    opened.clean('recording');
    await opened.close();
    return file;
}

async function playAgain(browser, args, file) {
    const opened = await h.open(browser, args.page, { hash: '#log' });
    const page = opened.page;
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                         chooseItem(page, 'Odpri lekcijo …')]);
    await chooser.setFiles(file);
    const next = page.locator('[data-lesson=next]');
    await next.waitFor({ state: 'visible' });
    while (!(await next.isDisabled())) {
        await next.click();
    }
    const expected = childProcess.execFileSync(args.runner, ['--lesson', file]).toString();
    assert.strictEqual(await h.pageLog(page), expected, 'the recorded lesson played again');
    opened.clean('played again');
    await opened.close();
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    const folder = h.temporaryDirectory();
    try {
        await playAgain(browser, args, await record(browser, args, folder));
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

h.run(main);

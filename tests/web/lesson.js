// The desktop's lesson (the stages of tests/e2e/lesson_test.py) as a
// person takes it in the page, through a browser's own mouse and keyboard:
// shared by the lesson in Chromium and the lesson in the other engines.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const path = require('path');

const h = require('./harness');

const KEYS = { space: 'Space', enter: 'Enter', backspace: 'Backspace', escape: 'Escape' };

/** The stages as the desktop's lesson test names them. */
function stages() {
    const folder = path.join(__dirname, '..', 'e2e');
    const out = childProcess.execFileSync('python3', ['-c',
        'import json, sys; sys.path.insert(0, sys.argv[1]); import lesson_test; ' +
        'print(json.dumps(lesson_test.STAGES))', folder]);
    return JSON.parse(out.toString());
}

function keyOf(word) {
    return KEYS[word] || word;
}

function arrowOf(page, name, direction) {
    return page.locator(`[data-control="${name}"] [data-arrow="${direction}"]`);
}

/** Does one action of a stage as a person would; returns the echoes it must give. */
async function perform(page, action, echoed) {
    const [kind, what] = action;
    if (kind === 'click') {
        await page.locator(`[data-control="${what}"]`).click();
        return [`click ${what}`];
    }
    if (kind === 'key' || kind === 'hold') {
        const count = kind === 'key' ? action[2] : action[3];
        for (let i = 0; i < count; ++i) {
            // A held key repeats its key-down, each a press of its own.
            await (kind === 'key' ? page.keyboard.press(keyOf(what))
                                  : page.keyboard.down(keyOf(what)));
        }
        if (kind === 'hold') {
            await page.keyboard.up(keyOf(what));
        }
        return Array(count).fill(`key ${what}`);
    }
    if (kind === 'up' || kind === 'down') {
        const count = action[2] || 1;
        for (let i = 0; i < count; ++i) {
            await arrowOf(page, what, kind).click();
        }
        return Array(count).fill(`${kind} ${what}`);
    }
    if (kind === 'tab') {
        for (let i = 0; i < what; ++i) {
            await page.keyboard.press('Tab');
        }
        return Array(what).fill('tab');
    }
    if (kind === 'hold-up') {
        const box = await arrowOf(page, what, 'up').boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.down();
        await page.waitForTimeout(action[2] * 1000);
        await page.mouse.up();
        // The design repeats after 400 ms every 60 ms: the log tells how
        // many clicks the browser's timers gave.
        const clicks = h.echoes(await h.pageLog(page)).length - echoed;
        const expected = 2 + Math.floor((action[2] * 1000 - 400) / 60);
        assert(clicks >= 3 && clicks <= expected + 2,
               `a held arrow gave ${clicks} clicks, about ${expected} expected`);
        return Array(clicks).fill(`up ${what}`);
    }
    throw new Error(`no such action: ${kind}`);
}

module.exports = { perform, stages };

// The page as a screen reader and a keyboard user meet it: axe-core finds no
// violation of any impact on the title screen, each of the four sketches
// and an open panel; the polite live region tells the runner's words of the
// picture, once an action; a lesson by the keyboard alone writes the
// runner's log of the same keys; and in English the spoken words are
// English.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const LESSON = path.join(__dirname, '..', 'unit', 'scripts', 'keyboard_lesson.txt');

function axeSource() {
    try {
        return fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    } catch (e) {
        h.skip('axe-core is not installed: run `npm ci` in tests/web');
    }
    return null;
}

/** axe-core's violations on the page as it is, every impact level. */
async function violations(page, source) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
        await page.evaluate(source);
    }
    return page.evaluate(async () => {
        const result = await window.axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((v) => ({
            id: v.id, impact: v.impact, nodes: v.nodes.slice(0, 5).map((n) => n.target.join(' ')),
        }));
    });
}

/** What the runner says of the picture after the page's actions so far. */
function runnerWords(runner, log) {
    const script = ['screen 1024', ...h.echoes(log), 'describe'].join('\n') + '\n';
    const out = childProcess.execFileSync(runner, {
        input: script, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        maxBuffer: 1 << 30,
    }).toString();
    const line = out.split('\n').reverse().find((l) => l.startsWith('describe '));
    return line.slice('describe '.length);
}

async function spoken(page) {
    return page.evaluate(() => document.getElementById('description').textContent);
}

/** How many times the live region's words change during `act`. */
async function announcements(page, act) {
    await page.evaluate(() => {
        window.told = 0;
        window.watcher = new MutationObserver(() => ++window.told);
        window.watcher.observe(document.getElementById('description'),
                               { childList: true, characterData: true, subtree: true });
    });
    await act();
    return page.evaluate(() => new Promise((done) => setTimeout(() => {
        window.watcher.disconnect();
        done(window.told);
    }, 50)));
}

const KEYS = {
    tab: 'Tab', backtab: 'Shift+Tab', space: ' ', n: 'n', up: 'ArrowUp', down: 'ArrowDown',
    left: 'ArrowLeft', right: 'ArrowRight', pageup: 'PageUp', pagedown: 'PageDown',
};

/** The lesson's lines as keys of the page's keyboard; `focus` asks nothing. */
async function pressLesson(page, lines) {
    for (const line of lines) {
        const [verb, what, count] = line.split(' ');
        const key = verb === 'key' ? KEYS[what] : KEYS[verb];
        const times = Number(verb === 'key' ? count || 1 : what || 1);
        for (let i = 0; i < times; ++i) {
            await page.keyboard.press(key === ' ' ? 'Space' : key);
        }
    }
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const source = axeSource();
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, args.page);
        const { page } = opened;
        const click = async (name) => {
            await page.click(`[data-control=${name}]`);
        };
        const stages = [
            ['title', async () => {}],
            ['sketch1', async () => {
                await click('Button12');
                await click('Button1');
                await page.keyboard.press('n');
                await page.keyboard.press('n');
            }],
            ['sketch2', async () => click('Button4')],
            ['sketch3', async () => {
                await click('Button5');
                await click('Button1');
                await page.keyboard.press('n');
            }],
            ['sketch4', async () => click('Button4')],
            ['panel', async () => click('Button10')],
        ];
        for (const [name, act] of stages) {
            await act();
            const log = await h.pageLog(page);
            assert.strictEqual(await spoken(page), runnerWords(args.runner, log),
                               `${name}: the live region's words`);
            const found = await violations(page, source);
            await page.screenshot({ path: path.join(args.artefacts, `${name}.png`) });
            assert.deepStrictEqual(found, [], `${name}: axe-core's violations`);
        }
        // A sweep of some ninety pairs is one announcement, a key one, Tab
        // (which changes no words) none.
        await click('Button10');
        assert.strictEqual(await announcements(page, () => click('Button4')), 1,
                           'a sweep is told once');
        assert.strictEqual(await announcements(page, () => click('Button1')), 1,
                           'a new point run is told once');
        assert.strictEqual(await announcements(page, () => page.keyboard.press('n')), 1,
                           'a pair is told once');
        assert.strictEqual(await announcements(page, () => page.keyboard.press('Tab')), 0,
                           'Tab tells nothing');
        opened.clean('the screens');
        await opened.close();

        // The keyboard alone: the lesson's keys give the runner's log of the
        // same lesson.
        const lines = fs.readFileSync(LESSON, 'utf8').split('\n')
            .filter((l) => l.trim() !== '' && !l.startsWith('#') && l !== 'focus');
        const keyboard = await h.open(browser, args.page);
        await pressLesson(keyboard.page, lines);
        const log = await h.pageLog(keyboard.page);
        // The page echoes each key once: the lesson's counts spelt out.
        const once = lines.flatMap((line) => {
            const words = line.split(' ');
            const counted = words[0] === 'key' ? 3 : 2;
            return words.length === counted
                ? Array(Number(words.pop())).fill(words.join(' ')) : [line];
        });
        assert.deepStrictEqual(h.echoes(log), once, 'the keyboard lesson: the keys echoed');
        const reference = childProcess.execFileSync(args.runner, {
            input: ['screen 1024', ...once].join('\n') + '\n',
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, maxBuffer: 1 << 30,
        }).toString();
        if (log !== reference) {
            fs.writeFileSync(path.join(args.artefacts, 'keyboard-page.log'), log);
            fs.writeFileSync(path.join(args.artefacts, 'keyboard-runner.log'), reference);
        }
        assert.ok(log === reference, 'the keyboard lesson: the page\'s log is the runner\'s');
        keyboard.clean('the keyboard lesson');
        await keyboard.close();

        // In English every spoken word is English, named again as the
        // language changes on the title screen.
        const english = await h.open(browser, args.page);
        const ep = english.page;
        await ep.click('[data-control=LanguageButton]');
        await ep.click('[data-control=Button12]');
        const labels = await ep.evaluate(() => ({
            picture: document.querySelector('canvas[role=img]').getAttribute('aria-label'),
            toolbar: document.querySelector('[role=toolbar]').getAttribute('aria-label'),
            upDown: document.querySelector('[data-control=UpDown4]').getAttribute('aria-label'),
            arrows: [...document.querySelectorAll('[data-control=UpDown4] [aria-label]')]
                .map((e) => e.getAttribute('aria-label')).sort(),
            button: document.querySelector('[data-control=Button3]')
                .getAttribute('aria-description'),
        }));
        assert.deepStrictEqual(labels, {
            picture: 'Picture', toolbar: 'Settings and buttons', upDown: 'distance surface - P',
            arrows: ['Decrease the distance surface - P', 'Increase the distance surface - P'],
            button: 'Ends the program.',
        }, 'in English: the spoken names');
        assert.strictEqual(await spoken(ep), runnerWords(args.runner, await h.pageLog(ep)),
                           'in English: the live region\'s words');
        assert.ok((await spoken(ep)).startsWith('Sketch 1: '), 'in English: the picture told');
        english.clean('in English');
        await english.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

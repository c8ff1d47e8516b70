// The page as a screen reader and a keyboard user meet it: axe-core finds no
// violation of any impact on the title screen, each of the four sketches
// and an open panel; the polite live region tells the runner's words of
// each action once (`spoken`), the same words again too, and F2 the
// picture's words whole (`describe`), which their own region holds; where
// no control has the focus, the picture has it; a lesson by the keyboard
// alone writes the runner's log of the same keys; and in English the
// spoken words are English, the language button's in its own language.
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

/**
 * What the runner says after the page's actions so far: the picture's words
 * (`describe`) or what the last action that had something spoken spoke
 * (`spoken`).
 */
function runnerWords(runner, log, ask = 'describe') {
    const script = ['screen 1024', ...h.echoes(log), ask].join('\n') + '\n';
    const out = childProcess.execFileSync(runner, {
        input: script, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        maxBuffer: 1 << 30,
    }).toString();
    const line = out.split('\n').reverse().find((l) => l.startsWith(`${ask} `));
    return line.slice(`${ask} `.length);
}

/** The picture's words in their region. */
async function spoken(page) {
    return page.evaluate(() => document.getElementById('description').textContent);
}

/** What the live region says now, without the blank that tells the same words again. */
async function announced(page) {
    return page.evaluate(() => document.getElementById('announcement').textContent.trim());
}

/** How many times the words of the region `id` change during `act`. */
async function announcements(page, act, id = 'description') {
    await page.evaluate((region) => {
        window.told = 0;
        window.watcher = new MutationObserver(() => ++window.told);
        window.watcher.observe(document.getElementById(region),
                               { childList: true, characterData: true, subtree: true });
    }, id);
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
                               `${name}: the picture's words`);
            assert.strictEqual(await announced(page), runnerWords(args.runner, log, 'spoken'),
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
        // The live region says each action that has something to say once,
        // the same words again too: after a sweep, two keys draw nothing.
        await click('Button4');
        for (const key of ['n', 'n']) {
            assert.strictEqual(
                await announcements(page, () => page.keyboard.press(key), 'announcement'), 1,
                'a key that draws nothing is told, each time');
            assert.strictEqual(await announced(page), 'Nič novega ni narisano.');
        }
        assert.strictEqual(
            await announcements(page, () => page.keyboard.press('Tab'), 'announcement'), 0,
            'Tab has nothing spoken');
        // F2 has the picture's words spoken whole, and changes nothing else.
        const beforeF2 = await h.pageLog(page);
        await page.keyboard.press('F2');
        assert.strictEqual(await announced(page), runnerWords(args.runner, beforeF2));
        assert.strictEqual(await h.pageLog(page), beforeF2, 'F2 writes nothing in the log');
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
        // language changes on the title screen; the language button's words
        // are in the language they name. No control has the focus on the
        // title screen, nor once Start has hidden its own button: the
        // picture has it.
        const english = await h.open(browser, args.page);
        const ep = english.page;
        const focusedAndButton = () => ep.evaluate(() => ({
            picture: document.activeElement === document.getElementById('picture'),
            lang: document.querySelector('[data-control=LanguageButton]').lang,
        }));
        assert.deepStrictEqual(await focusedAndButton(), { picture: true, lang: 'en' });
        await ep.click('[data-control=LanguageButton]');
        assert.deepStrictEqual(await focusedAndButton(), { picture: true, lang: 'sl' });
        await ep.click('[data-control=Button12]');
        assert.ok((await focusedAndButton()).picture, 'the picture has the focus after Start');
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
                           'in English: the picture\'s words');
        assert.ok((await spoken(ep)).startsWith('Sketch 1: '), 'in English: the picture told');
        assert.ok((await announced(ep)).startsWith('Sketch 1: '), 'in English: Start told');
        english.clean('in English');
        await english.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

// The desktop's whole lesson (the stages of tests/e2e/lesson_test.py) taken
// in the page in headless Chromium, through the browser's own mouse and
// keyboard: after every stage the page's log must be the runner's for the
// same actions, its canvas the runner's picture outside the text, and the
// control it frames the runner's focus. "Konec" ends it, "Začni znova"
// starts it again, for a run of the point from under the water; no request
// and no error on the way.
//
//   lesson_test.js PAGE RUNNER ARTEFACT_DIR WIDTH HEIGHT RATIO [LANGUAGE]
//
// With a LANGUAGE ("en") the page is opened with ?lang=LANGUAGE, which the
// log has as the runner's `lang` before the lesson.
//
// The design is fitted to the viewport by a factor and drawn at the factor
// times RATIO, the device pixel ratio: the runner draws its picture at that
// scale too.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const h = require('./harness');
const { perform, stages } = require('./lesson');

/** One file, small, in Slovene, with its icon and a policy that allows only what it holds. */
async function checkPage(page, file, language) {
    assert(fs.statSync(file).size <= 1 << 20, 'the page is at most 1 MiB');
    const facts = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        icon: document.querySelector('link[rel=icon]').href.slice(0, 22),
        policy: document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
    }));
    assert.deepStrictEqual([facts.lang, facts.title, facts.icon],
                           [language || 'sl', 'VODOGLED', 'data:image/png;base64,']);
    const policy = facts.policy.split('; ').map((d) => d.replace(/'sha256-[^']+'/g, 'HASH'));
    assert.deepStrictEqual(policy, ["default-src 'none'", "script-src HASH 'wasm-unsafe-eval'",
                                    'style-src HASH', 'img-src data:', "form-action 'none'",
                                    "base-uri 'none'"]);
}

/**
 * From under the water the images of the later pairs lie far above the
 * picture: their rays, and the strokes that take them off again, end at the
 * picture's top edge. 65 presses leave the strip of controls and labels
 * above it and the frame's column at its left exactly as "Slika točke P"
 * left them, and the rest the runner's.
 */
async function pointRunFromTheWater(opened, args, width, scale, language) {
    const page = opened.page;
    const actions = [['click', 'Button12'], ['click', 'Button5'], ['click', 'Button1']];
    // Started again, the page keeps the language it was opened in.
    const expected = language ? [`lang ${language}`] : [];
    for (const action of actions) {
        expected.push(...await perform(page, action, expected.length));
    }
    const before = await h.canvasPixels(page);
    expected.push(...await perform(page, ['key', 'n', 65], expected.length));
    const after = await h.canvasPixels(page);
    assert.notDeepStrictEqual(after.rgba, before.rgba, 'the run drew nothing');
    // Device pixels wholly outside the picture area (x 1 …, y 95 …).
    const rows = Math.floor(95 * scale);
    const columns = Math.floor(scale);
    const changed = [];
    for (let y = 0; y < after.height && changed.length < 5; ++y) {
        for (let x = 0; x < (y < rows ? after.width : columns); ++x) {
            const i = 4 * (y * after.width + x);
            if (after.rgba.readUInt32BE(i) !== before.rgba.readUInt32BE(i)) {
                changed.push(`(${x}, ${y})`);
                break;
            }
        }
    }
    if (changed.length > 0) {
        h.writePng(path.join(args.artefacts, `${width}-water-before.png`), before);
        h.writePng(path.join(args.artefacts, `${width}-water-after.png`), after);
    }
    assert.deepStrictEqual(changed, [], 'the run drew outside the picture');
    const { log } = await h.compareWithRunner(opened, args.runner, width, args.artefacts,
                                              `${width}-water`, scale);
    assert.deepStrictEqual(h.echoes(log), expected, "the run's echoes");
    await page.screenshot({ path: path.join(args.artefacts, `${width}-water-screen.png`) });
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const [width, height, ratio] = args.rest.slice(0, 3).map(Number);
    const language = args.rest[3];
    const words = language === 'en' ? ['The program has ended.', 'Start again']
                                     : ['Program je končan.', 'Začni znova'];
    const browser = await h.launch();
    try {
        const query = language ? `?lang=${language}` : '';
        const opened = await h.open(browser, args.page, { width, height, ratio, query });
        const page = opened.page;
        await checkPage(page, args.page, language);
        const factor = Number(await page.locator('#window').getAttribute('data-factor'));
        const scale = factor * ratio;
        const expected = language ? [`lang ${language}`] : [];
        for (const [stage, actions] of stages()) {
            for (const action of actions) {
                expected.push(...await perform(page, action, expected.length));
            }
            const name = `${width}x${height}-${stage}`;
            const { log } = await h.compareWithRunner(opened, args.runner, width, args.artefacts,
                                                      name, scale);
            assert.deepStrictEqual(h.echoes(log), expected, `${stage}: the page's echoes`);
            const focus = h.runRunner(args.runner, width, [...expected, 'focus']).log
                .split('\n').filter((l) => l.startsWith('focus ')).pop().slice(6);
            const framed = await page.locator('.focused').evaluateAll(
                (elements) => elements.map((e) => e.dataset.control));
            assert.deepStrictEqual(framed, focus === 'none' ? [] : [focus],
                                   `${stage}: the framed control is the runner's focus`);
            await page.screenshot({ path: path.join(args.artefacts, `${name}-screen.png`) });
        }

        // "Konec" ends the program, as the runner ends with `quit`.
        await page.locator('[data-control="Button3"]').click();
        await page.waitForSelector('html[data-vodogled=ended]');
        expected.push('click Button3');
        const endLog = await h.pageLog(page);
        assert.deepStrictEqual(h.echoes(endLog), expected);
        assert(endLog.endsWith('> click Button3\nquit\n'), 'the log ends with quit');
        const out = childProcess.execFileSync(args.runner, {
            input: [`screen ${h.screenOf(width)}`, ...expected].join('\n') + '\n',
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, maxBuffer: 1 << 30,
        }).toString();
        assert.strictEqual(endLog, out, "the ended log is the runner's");
        assert.strictEqual((await page.locator('body').innerText()).trim(),
                           `${words[0]}\n\n${words[1]}`);
        await page.screenshot({ path: path.join(args.artefacts, `${width}x${height}-ended.png`) });
        await page.getByText(words[1]).click();
        await page.waitForSelector('html[data-vodogled=running]');
        assert.strictEqual(await h.pageLog(page),
                           h.runRunner(args.runner, width, language ? [`lang ${language}`] : []).log,
                           'started again, the page shows the title screen afresh');
        await pointRunFromTheWater(opened, args, width, scale, language);
        opened.clean('the lesson');
        await opened.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

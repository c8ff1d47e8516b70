// The desktop's lesson in the page in another browser engine than
// Chromium's: Debian's Firefox ESR, headless, through Playwright's WebDriver
// BiDi, or WebKitGTK's MiniBrowser (the engine of Safari) through its
// WebDriver under an Xvfb of its own. After every stage the page's log
// must be the runner's for the same actions, and its canvas the runner's
// picture outside the words, which each engine draws in its own way.
//
//   engines_test.js PAGE RUNNER ARTEFACT_DIR firefox|webkit
'use strict';

const assert = require('assert');
const path = require('path');
const url = require('url');

const h = require('./harness');
const { perform, stages } = require('./lesson');
const { webkit } = require('./webdriver');

const WIDTH = 1024;
const HEIGHT = 768;

/** Firefox ESR through Playwright's WebDriver BiDi, headless. */
async function firefox() {
    const browser = await h.launchFirefox();
    const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    page.on('console', (m) => m.type() === 'error' && errors.push(`console: ${m.text()}`));
    return {
        page, errors,
        // This Firefox refuses Playwright's screenshot options; the canvas
        // is what the test compares.
        screenshot: async () => {},
        close: () => browser.close(),
    };
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const engine = args.rest[0];
    let session = null;
    if (engine === 'firefox') {
        session = await firefox();
    } else if (engine === 'webkit') {
        session = await webkit(WIDTH, HEIGHT);
        if (!session) {
            h.skip('WebKitWebDriver, MiniBrowser or Xvfb is not installed ' +
                   "(Debian's packages webkit2gtk-driver and xvfb)");
        }
        session.errors = [];
        session.screenshot = (file) => session.page.screenshot({ path: file });
        // The lines the page's log echoes, counted in the page.
        session.page.counted = () => session.page.evaluate(
            () => window.vodogledLog().split('\n> ').length);
    } else {
        throw new Error(`no such engine: ${engine}`);
    }
    try {
        const page = session.page;
        await page.goto(url.pathToFileURL(args.page).href + '#log');
        for (let tries = 0; ; ++tries) {
            const state = await page.evaluate(() => document.documentElement.dataset.vodogled);
            if (state === 'running') {
                break;
            }
            assert(tries < 300, `${engine}: the page did not start`);
            await page.waitForTimeout(100);
        }
        const [width, factor, ratio] = await page.evaluate(() => [innerWidth,
            Number(document.getElementById('window').dataset.factor), devicePixelRatio]);
        const scale = factor * ratio;
        console.log(`${engine}: a view ${width} wide, the design at ${factor}, the picture at ${scale}`);
        const opened = { page };
        const expected = [];
        for (const [stage, actions] of stages()) {
            for (const action of actions) {
                expected.push(...await perform(page, action, expected.length));
            }
            const name = `${engine}-${stage}`;
            const { log } = await h.compareWithRunner(opened, args.runner, width, args.artefacts,
                                                      name, scale);
            assert.deepStrictEqual(h.echoes(log), expected, `${stage}: the page's echoes`);
            await session.screenshot(path.join(args.artefacts, `${name}-screen.png`));
        }
        assert.deepStrictEqual(session.errors, [], `${engine}: errors in the page`);
    } finally {
        await session.close();
    }
}

h.run(main);

// The page that cannot start says so in its own words, in the language its
// address asks for (Slovene where it asks for none, or for one the page does
// not know), and without JavaScript it says that it needs it, in both.
//
//   start_failed_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const url = require('url');

const h = require('./harness');

// What goes wrong as the page starts: its WebAssembly does not compile, or
// the browser is older than the page (no DecompressionStream).
const NO_PROGRAM = () => {
    const fails = () => Promise.reject(new Error('no program here'));
    WebAssembly.compile = fails;
    WebAssembly.compileStreaming = fails;
};
const TOO_OLD = () => {
    delete window.DecompressionStream;
};

// The address's words, what goes wrong, and what the page then says, in
// which language.
const SLOVENE = 'VODOGLED se ni mogel zagnati: ';
const ENGLISH = 'VODOGLED could not start: ';
const CASES = [
    { words: '', fault: NO_PROGRAM, lang: 'sl', said: SLOVENE + 'no program here' },
    { words: '?lang=en', fault: NO_PROGRAM, lang: 'en', said: ENGLISH + 'no program here' },
    { words: '#log&lang=en', fault: NO_PROGRAM, lang: 'en', said: ENGLISH + 'no program here' },
    // A language the page does not know, and a known one after it, in any case.
    { words: '?lang=de', fault: NO_PROGRAM, lang: 'sl', said: SLOVENE + 'no program here' },
    { words: '?lang=de#lang=EN', fault: NO_PROGRAM, lang: 'en', said: ENGLISH + 'no program here' },
    { words: '?lang=en', fault: TOO_OLD, lang: 'en', said: ENGLISH },
];

async function main() {
    const { page: pageFile } = h.argumentsOf(process.argv);
    const address = url.pathToFileURL(pageFile).href;
    const browser = await h.launch();
    try {
        for (const c of CASES) {
            const context = await browser.newContext({ offline: true });
            await context.addInitScript(c.fault);
            const page = await context.newPage();
            await page.goto(address + c.words);
            // The page's policy forbids the evaluated strings of waitForFunction.
            let shown = null;
            for (let tries = 0; tries < 300; ++tries) {
                shown = await page.evaluate(() => ({
                    said: document.body.textContent, lang: document.documentElement.lang,
                }));
                if (shown.said.startsWith('VODOGLED')) {
                    break;
                }
                await new Promise((later) => setTimeout(later, 100));
            }
            const what = `the page at ${c.words || 'its address'}`;
            assert(shown.said.startsWith(c.said), `${what} says ${shown.said.slice(0, 100)}`);
            assert.strictEqual(shown.lang, c.lang, `${what}: its language`);
            await context.close();
        }
        const context = await browser.newContext({ offline: true, javaScriptEnabled: false });
        const page = await context.newPage();
        await page.goto(address + '?lang=en');
        assert.deepStrictEqual(
            await page.locator('noscript p').allTextContents(),
            ['VODOGLED potrebuje JavaScript.', 'VODOGLED needs JavaScript.'],
            'without JavaScript');
        await context.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

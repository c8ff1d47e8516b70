// The page's address: the language it starts in from ?lang= and #lang= (a
// tag in any case; the first of the two that names a language the program
// has), #log with it, and a tag from the address never copied whole into
// a console message, however long.
//
//   address_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');

const h = require('./harness');

// The longest a console message may be: a tag from the address is cut.
const MESSAGE = 200;
const LONG = 'x'.repeat(1900000);

// The query and the fragment, and the language the page must start in.
const ADDRESSES = [
    { query: '', hash: '#lang=EN', language: 'en' },
    { query: '?lang=En', hash: '', language: 'en' },
    { query: '?lang=xx', hash: '#lang=en', language: 'en' },
    { query: '?lang=en', hash: '#lang=xx', language: 'en' },
    { query: '?lang=xx', hash: '', language: 'sl' },
    { query: '', hash: '#log&lang=EN', language: 'en', logged: true },
    { query: '', hash: `#lang=${LONG}`, language: 'sl' },
    { query: '', hash: '#lang=', language: 'sl' },
];

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        for (const address of ADDRESSES) {
            const what = `${address.query}${address.hash}`.slice(0, 60);
            const messages = [];
            const opened = await h.open(browser, args.page, {
                query: address.query, hash: address.hash, log: false,
            });
            opened.page.on('console', (m) => messages.push(m.text()));
            // The messages of the start, which came before the listener.
            await opened.load();
            const shown = await opened.page.evaluate(() => ({
                language: document.documentElement.lang,
                logged: typeof window.vodogledLog === 'function',
                log: typeof window.vodogledLog === 'function' ? window.vodogledLog() : '',
            }));
            assert.strictEqual(shown.language, address.language, `${what}: the language`);
            assert.strictEqual(shown.logged, Boolean(address.logged), `${what}: the log kept`);
            if (address.logged) {
                assert.deepStrictEqual(h.echoes(shown.log), [`lang ${address.language}`],
                                       `${what}: the log`);
            }
            const long = messages.filter((m) => m.length > MESSAGE);
            assert.deepStrictEqual(long.map((m) => m.length), [], `${what}: long console messages`);
            opened.clean(what);
            await opened.close();
        }
    } finally {
        await browser.close();
    }
    console.log(`${ADDRESSES.length} addresses: each starts in its language`);
}

h.run(main);

// The page served by a plain static web server, as a school's website
// would serve it: it asks the server for nothing but itself, and starts,
// takes a point run and ends as from a file.
//
//   served_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');

const h = require('./harness');

async function main() {
    const args = h.argumentsOf(process.argv);
    const asked = [];
    const server = http.createServer((request, response) => {
        asked.push(request.url);
        if (request.url.split('#')[0] === '/vodogled.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(fs.readFileSync(args.page));
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
    const address = `http://127.0.0.1:${server.address().port}/vodogled.html#log`;
    const browser = await h.launch();
    try {
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
        const page = await context.newPage();
        const errors = [];
        page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
        page.on('pageerror', (e) => errors.push(e.message));
        await page.goto(address);
        await page.waitForSelector('html[data-vodogled=running]');
        await page.locator('[data-control="Button12"]').click();
        await page.locator('[data-control="Button1"]').click();
        for (let i = 0; i < 20; ++i) {
            await page.keyboard.press('n');
        }
        await page.locator('[data-control="Button3"]').click();
        await page.waitForSelector('html[data-vodogled=ended]');
        const lines = [...Array(20).fill('key n')];
        const expected = h.runRunner(args.runner, 1024,
                                     ['click Button12', 'click Button1', ...lines,
                                      'click Button3']).log;
        assert.strictEqual(await h.pageLog(page), expected, "the served page's log is the runner's");
        assert.deepStrictEqual(asked, ['/vodogled.html'], 'the page asked the server for itself alone');
        assert.deepStrictEqual(errors, [], 'errors in the served page');
        await context.close();
    } finally {
        await browser.close();
        server.close();
    }
    fs.writeFileSync(path.join(args.artefacts, 'asked.txt'), asked.join('\n') + '\n');
}

h.run(main);

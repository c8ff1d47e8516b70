// The page served by a plain static web server, as a school's website
// would serve it: it asks the server for nothing but itself, and starts,
// takes a point run and ends as from a file. Markup injected into it can
// neither send a form (to the same server, which would see the request) nor
// move the page's relative addresses with a <base>.
//
//   served_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');

const h = require('./harness');

/** A form and a <base> put into the page as an attacker's markup would be. */
async function checkInjected(page, origin, asked) {
    await page.evaluate((origin) => {
        window.violations = [];
        window.formRefused = new Promise((refused) => {
            document.addEventListener('securitypolicyviolation', (e) => {
                window.violations.push(e.effectiveDirective);
                if (e.effectiveDirective === 'form-action') {
                    refused();
                }
            });
        });
        const base = document.createElement('base');
        base.href = `${origin}/elsewhere/`;
        document.head.prepend(base);
        document.body.insertAdjacentHTML('beforeend',
            `<form action="${origin}/sent" method="post"><input name="q" value="typed">` +
            '<button id="injected">Pošlji</button></form><a id="relative" href="next.html">x</a>');
    }, origin);
    // The blocked submission is a navigation that never ends: no waiting for it.
    await page.locator('#injected').click({ noWaitAfter: true });
    // The page's policy forbids the evaluated strings that waitForFunction uses.
    // A form that is sent takes the page away, and the evaluation with it.
    await page.evaluate(() => Promise.race([window.formRefused, new Promise((_, late) =>
        setTimeout(() => late(new Error('the injected form was not refused')), 5000))]))
        .catch((e) => assert.fail(`the injected form was not refused: ${e.message}`));
    const after = await page.evaluate(() => ({
        address: location.href, base: document.baseURI,
        link: document.getElementById('relative').href, violations: window.violations,
    }));
    const own = `${origin}/vodogled.html#log`;
    assert.deepStrictEqual([after.address, after.base], [own, own],
                           'the form navigated or the <base> was taken');
    assert.strictEqual(after.link, `${origin}/next.html`, "a relative link follows the <base>");
    assert.deepStrictEqual([...new Set(after.violations)].sort(), ['base-uri', 'form-action']);
    assert.deepStrictEqual(asked, ['/vodogled.html'], 'the injected form reached the server');
}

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
        await checkInjected(page, `http://127.0.0.1:${server.address().port}`, asked);
        await context.close();
    } finally {
        await browser.close();
        server.close();
    }
    fs.writeFileSync(path.join(args.artefacts, 'asked.txt'), asked.join('\n') + '\n');
}

h.run(main);

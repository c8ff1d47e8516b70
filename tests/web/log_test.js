// The page's #log over a long lesson: "Slika dna" clicked 5 000 times, the
// log read on in parts as it grows. The WebAssembly memory stays as it was
// after the first clicks, the parts read back whole (the runner's log of
// the same clicks, byte for byte), and once the log's start is no longer
// kept, asking for it is an error, never an empty log.
//
//   log_test.js PAGE RUNNER ARTEFACT_DIR [CLICKS]
'use strict';

const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

// Clicks between two reads: well within what the page keeps.
const BATCH = 100;

async function main() {
    const args = h.argumentsOf(process.argv);
    const clicks = Number(args.rest[0] || 5000);
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, args.page, { width: 1024, height: 768 });
        const page = opened.page;
        await page.locator('[data-control="Button12"]').click();
        const parts = [];
        let next = 0;
        const read = async () => {
            const part = await page.evaluate((point) => window.vodogledLogFrom(point), next);
            assert(part.next >= next, 'the log reads on from where it stopped');
            parts.push(part.text);
            next = part.next;
        };
        await read();
        let memory = 0;
        for (let done = 0; done < clicks; done += BATCH) {
            await page.evaluate((n) => {
                const bottom = document.querySelector('[data-control="Button4"]');
                for (let i = 0; i < n; ++i) {
                    bottom.click();
                }
            }, Math.min(BATCH, clicks - done));
            await read();
            const bytes = await page.evaluate(() => window.vodogledBench.memoryBytes());
            if (done === 0) {
                memory = bytes;
            }
            assert.strictEqual(bytes, memory, `the memory after ${done + BATCH} clicks`);
        }
        const log = parts.join('');
        console.log(`${clicks} clicks: ${log.length} characters of log read in ${parts.length} ` +
                    `parts, the memory ${memory / 2 ** 20} MiB throughout`);
        // The start is long gone: an error that says so, not an empty log.
        const whole = await page.evaluate(() => {
            try {
                return `returned ${window.vodogledLog().length} characters`;
            } catch (e) {
                return e.message;
            }
        });
        assert.match(whole, /no longer kept/, 'the whole log asked for after it was dropped');
        const reference = h.runRunner(args.runner, 1024, h.echoes(log), null).log;
        const digest = (text) => crypto.createHash('sha256').update(text).digest('hex');
        if (digest(reference) !== digest(log)) {
            fs.writeFileSync(path.join(args.artefacts, 'page.log'), log);
            fs.writeFileSync(path.join(args.artefacts, 'runner.log'), reference);
            assert.fail('the parts read are not the runner\'s log of the same clicks');
        }
        opened.clean('the long lesson');
        await opened.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

// The README's picture of the page: sketch 1 after its run of 97 pairs, at
// the design's size, in headless Chromium.
//
//   readme_picture.js PAGE OUT.png
'use strict';

const h = require('./harness');

async function main() {
    const [page, out] = process.argv.slice(2);
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, page, { log: false });
        await opened.page.locator('[data-control="Button12"]').click();
        await opened.page.locator('[data-control="Button1"]').click();
        for (let i = 0; i < 97; ++i) {
            await opened.page.keyboard.press('n');
        }
        await opened.page.screenshot({ path: out });
        opened.clean('the README picture');
    } finally {
        await browser.close();
    }
}

h.run(main);

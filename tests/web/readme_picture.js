// The README's pictures of the page: sketch 1 after its run of 97 pairs,
// in headless Chromium, at the design's size or in the viewport given (a
// phone: touch, as a phone's browser has it).
//
//   readme_picture.js PAGE OUT.png [WIDTH HEIGHT]
'use strict';

const h = require('./harness');

async function main() {
    const [page, out, width = 1024, height = 768] = process.argv.slice(2);
    const browser = await h.launch();
    try {
        const touch = Number(width) < 1024;
        const opened = await h.open(browser, page, { log: false, width: Number(width),
            height: Number(height), touch });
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

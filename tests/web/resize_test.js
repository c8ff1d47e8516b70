// A window made larger and a tablet turned keep the picture: after a point
// run, the page fitted again to a larger viewport (factor 1.25) shows
// exactly the picture that a page drawn at that scale from the start shows,
// turned to portrait (factor 0.75) the same, and back at the first size
// exactly the picture it had; moved to a screen of twice the density, the
// runner's picture at 2. The controls move with the factor; a tap on the
// picture is a press of "n".
//
//   resize_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');

const h = require('./harness');

async function pointRun(page) {
    await page.locator('[data-control="Button12"]').click();
    await page.locator('[data-control="Button1"]').click();
    for (let i = 0; i < 97; ++i) {
        await page.keyboard.press('n');
    }
}

async function resize(page, width, height, factor) {
    await page.setViewportSize({ width, height });
    // Polled from here: the page's policy forbids what waitForFunction evaluates in it.
    const fitted = page.locator(`#window[data-factor="${factor}"]`);
    await fitted.waitFor({ state: 'attached' });
}

/** The picture drawn at `ratio` from the start, after the same point run. */
async function drawnAt(browser, file, ratio, touch) {
    const opened = await h.open(browser, file, { width: 1024, height: 768, ratio, touch });
    await pointRun(opened.page);
    const pixels = await h.canvasPixels(opened.page);
    opened.clean(`the page drawn at ${ratio}`);
    await opened.close();
    return pixels;
}

function same(a, b, artefacts, what) {
    const found = h.samePixels(a, b, artefacts, what.replace(/\W+/g, '-'));
    assert.strictEqual(found, null, `${what}: ${found}`);
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        // A desktop window made larger and back.
        const opened = await h.open(browser, args.page);
        const page = opened.page;
        await pointRun(page);
        const first = await h.canvasPixels(page);
        await resize(page, 1920, 1080, 1.25);
        const larger = await h.canvasPixels(page);
        assert.deepStrictEqual([larger.width, larger.height], [1024 * 1.25, 800 * 1.25],
                               'the picture of the design at the factor');
        // The design centred: 1280 x 960 in 1920 x 1080.
        const button = await page.locator('[data-control="Button1"]').boundingBox();
        assert.deepStrictEqual([button.x, button.y, button.width, button.height],
                               [320 + 112 * 1.25, 60 + 8 * 1.25, 75 * 1.25, 25 * 1.25],
                               'the controls are placed at the factor, centred');
        same(larger, await drawnAt(browser, args.page, 1.25, false), args.artefacts,
             'made larger, the picture at 1.25');
        await resize(page, 1024, 768, 1);
        same(await h.canvasPixels(page), first, args.artefacts, 'back at 1024 x 768');
        await h.compareWithRunner(opened, args.runner, 1024, args.artefacts, 'resized');
        // Moved to a screen of twice the density, a little wider: the
        // picture drawn at 2.
        const cdp = await opened.context.newCDPSession(page);
        await cdp.send('Emulation.setDeviceMetricsOverride',
                       { width: 1100, height: 768, deviceScaleFactor: 2, mobile: false });
        await page.locator('#picture[width="2048"]').waitFor({ state: 'attached' });
        await h.compareWithRunner(opened, args.runner, 1024, args.artefacts, 'denser', 2);
        opened.clean('the resized page');
        await opened.close();

        // A tablet turned to portrait and back, and tapped.
        const tablet = await h.open(browser, args.page, { touch: true });
        await pointRun(tablet.page);
        const landscape = await h.canvasPixels(tablet.page);
        await resize(tablet.page, 768, 1024, 0.75);
        same(await h.canvasPixels(tablet.page), await drawnAt(browser, args.page, 0.75, true),
             args.artefacts, 'turned, the picture at 0.75');
        await resize(tablet.page, 1024, 768, 1);
        same(await h.canvasPixels(tablet.page), landscape, args.artefacts, 'turned back');
        await tablet.page.touchscreen.tap(500, 600);
        const log = await h.pageLog(tablet.page);
        assert.strictEqual(h.echoes(log).pop(), 'key n', 'a tap on the picture is a press of n');
        await h.compareWithRunner(tablet, args.runner, 1024, args.artefacts, 'tablet');
        tablet.clean('the tablet');
        await tablet.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

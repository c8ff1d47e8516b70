// The browser's own Print (Ctrl+P, the browser's menu), never the menu's
// "Natisni …": in Chromium as the page is printed to a PDF (print media),
// in Firefox ESR by WebDriver BiDi's print. Each sheet is one landscape
// page with the picture on it: drawn again on white (no window colour, not
// even a tint of it), fitted across the page at the picture's own
// proportions, its water where the runner's picture has it, and the choices
// shown beside the sketches on it as on the screen.
//
//   print_test.js PAGE RUNNER ARTEFACT_DIR chromium|firefox
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const url = require('url');

const h = require('./harness');

// The first sketch with its rays, drawn on, and the choices beside it shown
// from the page's address.
const SHOWN = ['sagittal', 'caustic', 'critical', 'readout'];
const ACTIONS = ['click Button12', 'click Button1', ...Array(12).fill('key n')];

function windowTint(r, g, b) {
    return r > g && g > b;
}

function water(r, g, b) {
    return r < 100 && g > 200 && b > 200;
}

// The overlay's colours on paper, as a sheet at a low resolution blends
// them into what lies beside: the ring's blue, the caustic's purple, the
// critical rays' green.
const OVERLAY_COLOURS = {
    blue: (r, g, b) => b > 150 && r < 0.6 * b && g < 0.6 * b,
    purple: (r, g, b) => r > 80 && b > 80 && g < 0.7 * Math.min(r, b),
    green: (r, g, b) => g > 70 && r < 0.6 * g && b < 0.6 * g,
};

/** How many of the sheet's pixels in the box each overlay colour takes. */
function overlayCounts(image, box) {
    const counts = {};
    for (const [name, is] of Object.entries(OVERLAY_COLOURS)) {
        let count = 0;
        for (let y = box.top; y <= box.bottom; ++y) {
            for (let x = box.left; x <= box.right; ++x) {
                const at = 4 * (y * image.width + x);
                count += is(...image.rgba.subarray(at, at + 3)) ? 1 : 0;
            }
        }
        counts[name] = count;
    }
    return counts;
}

/** The box of a picture's pixels that `drawn` takes. */
function drawnBox(image, drawn) {
    const box = { left: image.width, top: image.height, right: -1, bottom: -1 };
    for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
            const at = 4 * (y * image.width + x);
            if (drawn(...image.rgba.subarray(at, at + 3))) {
                box.left = Math.min(box.left, x);
                box.right = Math.max(box.right, x);
                box.top = Math.min(box.top, y);
                box.bottom = Math.max(box.bottom, y);
            }
        }
    }
    return box;
}

const aspectOf = (box) => (box.right - box.left + 1) / (box.bottom - box.top + 1);

/** The water's share of a picture's pixels in the box. */
function waterShare(image, box) {
    let count = 0;
    for (let y = box.top; y <= box.bottom; ++y) {
        for (let x = box.left; x <= box.right; ++x) {
            const [r, g, b] = image.rgba.subarray(4 * (y * image.width + x));
            count += water(r, g, b) ? 1 : 0;
        }
    }
    return count / ((box.right - box.left + 1) * (box.bottom - box.top + 1));
}

/** The sheet of a PDF at 50 dots an inch, checked; its picture's box and water. */
function readSheet(pdf, artefacts, name) {
    const pages = childProcess.execFileSync('pdfinfo', [pdf]).toString().match(/Pages:\s+(\d+)/)[1];
    assert.strictEqual(pages, '1', `${name}: one page`);
    childProcess.execFileSync('pdftoppm', ['-r', '50', '-png', '-singlefile', pdf,
                                           path.join(artefacts, name)]);
    const sheet = h.readPng(path.join(artefacts, `${name}.png`));
    assert(sheet.width > sheet.height, `${name}: landscape, ${sheet.width} x ${sheet.height}`);
    let tints = 0;
    for (let i = 0; i < sheet.rgba.length; i += 4) {
        tints += windowTint(...sheet.rgba.subarray(i, i + 3)) ? 1 : 0;
    }
    assert.strictEqual(tints, 0, `${name}: no window colour, nor a tint of it, on the paper`);
    const box = drawnBox(sheet, (r, g, b) => r < 250 || g < 250 || b < 250);
    assert(box.right - box.left > 0.85 * sheet.width,
           `${name}: the picture across the page, ${box.left} … ${box.right} of ${sheet.width}`);
    return { sheet, box };
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const engine = args.rest[0];
    const browser = engine === 'firefox' ? await h.launchFirefox()
        : engine === 'chromium' ? await h.launch() : null;
    assert(browser, `no such engine: ${engine}`);
    try {
        const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
        page.on('console', (m) => m.type() === 'error' && errors.push(`console: ${m.text()}`));
        await page.goto(url.pathToFileURL(args.page).href + `#log&show=${SHOWN.join(',')}`);
        for (let tries = 0; ; ++tries) {
            if (await page.evaluate(() => document.documentElement.dataset.vodogled) === 'running') {
                break;
            }
            assert(tries < 300, `${engine}: the page did not start`);
            await page.waitForTimeout(100);
        }
        await page.evaluate((actions) => {
            for (const action of actions) {
                const [verb, what] = action.split(' ');
                if (verb === 'click') {
                    document.querySelector(`[data-control="${what}"]`).click();
                } else {
                    window.dispatchEvent(new KeyboardEvent('keydown', { key: what, bubbles: true,
                        cancelable: true }));
                }
            }
        }, ACTIONS);
        const log = await page.evaluate(() => window.vodogledLog());
        const lines = [...SHOWN.map((name) => `show ${name} on`), ...ACTIONS];
        assert.deepStrictEqual(h.echoes(log), lines, `${engine}: the lesson's actions`);

        const pdf = path.join(args.artefacts, `${engine}.pdf`);
        // A4, as a browser in Europe prints; the page's own styles turn it.
        // Playwright 1.49 hands WebDriver BiDi's print inches where BiDi
        // takes centimetres: for Firefox, the centimetres are given as inches.
        const a4 = engine === 'firefox' ? { width: '21in', height: '29.7in' }
            : { width: '21cm', height: '29.7cm' };
        const printed = await page.pdf({ ...a4, preferCSSPageSize: true, printBackground: true });
        fs.writeFileSync(pdf, printed);
        const { sheet, box } = readSheet(pdf, args.artefacts, engine);
        // What the runner saves of the same lesson ("Shrani sliko", the
        // area printed), the window colour left out (on paper it is white):
        // its proportions and its water.
        const png = path.join(args.artefacts, `${engine}-runner.png`);
        h.runRunner(args.runner, 1024, [...lines, `save ${png}`], null);
        const runner = h.readPng(png);
        const drawn = drawnBox(runner, (r, g, b) => !(r === 212 && g === 208 && b === 200) &&
                                                      (r < 250 || g < 250 || b < 250));
        assert(Math.abs(aspectOf(box) / aspectOf(drawn) - 1) < 0.03,
               `${engine}: the picture's proportions, ${aspectOf(box)} against ` +
               `the runner's ${aspectOf(drawn)}`);
        const expected = waterShare(runner, drawn);
        const found = waterShare(sheet, box);
        assert(expected > 0.1 && Math.abs(found - expected) < 0.02,
               `${engine}: the water on the sheet, ${found} of it against the runner's ${expected}`);
        // The choices shown are on the sheet as on the screen: each colour
        // of the overlay where the runner's picture has it.
        const printedColours = overlayCounts(sheet, box);
        const savedColours = overlayCounts(runner, drawn);
        for (const name of Object.keys(OVERLAY_COLOURS)) {
            assert(savedColours[name] > 0 && printedColours[name] > 0,
                   `${engine}: the overlay's ${name} on the sheet, ${printedColours[name]} ` +
                   `pixels (the runner's ${savedColours[name]})`);
        }
        // Printing over, the sheet is gone and the page goes on.
        assert.strictEqual(await page.evaluate(() => document.getElementById('printed')), null,
                           `${engine}: the sheet left in the page after printing`);
        assert.deepStrictEqual(errors, [], `${engine}: errors in the page`);
        console.log(`${engine}: the sheet ${sheet.width} x ${sheet.height}, the picture ` +
                    `${box.right - box.left + 1} x ${box.bottom - box.top + 1}, water ${found}`);
    } finally {
        await browser.close();
    }
}

h.run(main);

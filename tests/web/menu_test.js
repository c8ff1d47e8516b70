// The picture's right-click menu in the page, in the desktop's words:
// "Shrani sliko …" and its four types download what the runner's `save`
// writes (the PNGs pixel for pixel outside the text, the SVG shape for
// shape), "Shrani obrezano" what its `save FILE 2 cropped` writes, "Kopiraj
// sliko" puts the 2× picture on the clipboard, "Natisni …"
// prints the picture alone on white, fitted to one landscape page, the size
// switch fits and unfits the design, and while the menu is open no key
// reaches the program.
//
//   menu_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

const WIDTH = 1920;
const HEIGHT = 1080;
// What is saved: x 1 … 1023, y 70 … 799 of the picture.
const SAVED = { left: 1, top: 70 };

/**
 * The window colour (212, 208, 200) or a blend of it with another: its
 * channels fall as the window colour's do. The program's colours, and
 * their blends with white, have two channels alike.
 */
function windowTint(r, g, b) {
    return r > g && g > b;
}

async function openMenu(page) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    return page.locator('#menu button').allInnerTexts();
}

/** Chooses a type of "Shrani sliko …" (or of `item`) and keeps the download. */
async function save(page, type, file, item = 'Shrani sliko …') {
    await openMenu(page);
    const chosen = await page.getByRole('menuitem', { name: item }).boundingBox();
    const [x, y] = [chosen.x + chosen.width / 2, chosen.y + chosen.height / 2];
    await page.mouse.click(x, y);
    // The pointer moves over the item of the types that opened under it:
    // one item is highlighted, never the keyboard's and the pointer's both.
    await page.mouse.move(x, y + 1);
    const lit = await page.locator('#menu button').evaluateAll((buttons) => buttons.filter(
        (b) => getComputedStyle(b).backgroundColor !== 'rgba(0, 0, 0, 0)').length);
    assert.strictEqual(lit, 1, `${item}: ${lit} items highlighted`);
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.getByRole('menuitem', { name: type }).click(),
    ]);
    await download.saveAs(file);
    return download.suggestedFilename();
}

/**
 * The SVG's elements, with what the text engines measure left out: the
 * widths of words and their cells, and the cells' heights and baselines
 * (the page's cells hold the font's whole ascent and descent).
 */
function shapes(svg) {
    const elements = Array.from(svg.matchAll(/<(\w+)([^>]*)>([^<]*)/g),
                                (m) => ({ tag: m[1], attributes: m[2], text: m[3] }));
    return elements.map((e, i) => {
        let attributes = e.attributes.replace(/ textLength="[^"]*"/, '');
        const next = elements[i + 1];
        if (e.tag === 'rect' && next && next.tag === 'text') {
            attributes = attributes.replace(/ width="[^"]*"/, '').replace(/ height="[^"]*"/, '');
        }
        if (e.tag === 'text') {
            attributes = attributes.replace(/ y="[^"]*"/, '');
        }
        return `${e.tag}${attributes}${e.tag === 'text' ? e.text : ''}`;
    });
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, args.page, { width: WIDTH, height: HEIGHT });
        const page = opened.page;
        await opened.context.grantPermissions(['clipboard-read', 'clipboard-write']);
        await page.locator('[data-control="Button12"]').click();
        await page.locator('[data-control="Button1"]').click();
        for (let i = 0; i < 30; ++i) {
            await page.keyboard.press('n');
        }

        assert.deepStrictEqual(await openMenu(page), ['Shrani sliko …', 'Shrani obrezano',
            'Kopiraj sliko', 'Natisni …', 'Opiši sliko', '• Prilagodi zaslonu',
            'Dejanska velikost', 'Poskusi', 'Odpri lekcijo …', 'Zapiši lekcijo …', 'Pokaži',
            'Jezik / Language']);
        const before = await h.pageLog(page);
        await page.keyboard.press('n');
        await page.keyboard.press('Escape');
        assert(await page.locator('#menu').isHidden(), 'Escape closes the menu');
        assert.strictEqual(await h.pageLog(page), before, 'no key reached the program');

        const log = await h.pageLog(page);
        const lines = h.echoes(log);
        for (const [type, scale] of [['PNG, 1× (*.png)', 1], ['PNG, 2× (*.png)', 2],
            ['PNG, 4× (*.png)', 4]]) {
            const file = path.join(args.artefacts, `saved-${scale}.png`);
            assert.strictEqual(await save(page, type, file), 'vodogled-skica-1.png');
            const reference = path.join(args.artefacts, `runner-saved-${scale}.png`);
            const { controls } = h.runRunner(args.runner, WIDTH, [...lines, `save ${reference} ${scale}`]);
            // The text boxes of the picture, moved to the saved area's corner.
            const boxes = (await h.textBoxes(page, log, controls)).map(([l, t, r, b]) =>
                [l - SAVED.left, t - SAVED.top, r - SAVED.left, b - SAVED.top]);
            const found = h.difference(h.readPng(file), h.readPng(reference), boxes, args.artefacts,
                                       `saved-${scale}`, scale);
            assert.strictEqual(found, null, `the saved PNG at ${scale}×: ${found}`);
        }

        // "Shrani obrezano": the runner's `save FILE 2 cropped`, of the
        // area drawn on, its lower half gone.
        const croppedFile = path.join(args.artefacts, 'saved-cropped-2.png');
        assert.strictEqual(await save(page, 'PNG, 2× (*.png)', croppedFile, 'Shrani obrezano'),
                           'vodogled-skica-1.png');
        const croppedReference = path.join(args.artefacts, 'runner-saved-cropped-2.png');
        const cropRun = h.runRunner(args.runner, WIDTH,
                                    [...lines, `save ${croppedReference} 2 cropped`]);
        const croppedPng = h.readPng(croppedFile);
        assert(croppedPng.height < 0.6 * 730 * 2, `the cropped PNG is ${croppedPng.height} high`);
        const cropBoxes = (await h.textBoxes(page, log, cropRun.controls)).map(([l, t, r, b]) =>
            [l - SAVED.left, t - SAVED.top, r - SAVED.left, b - SAVED.top]);
        const cropFound = h.difference(croppedPng, h.readPng(croppedReference), cropBoxes,
                                       args.artefacts, 'saved-cropped-2', 2);
        assert.strictEqual(cropFound, null, `the cropped PNG at 2×: ${cropFound}`);

        const svgFile = path.join(args.artefacts, 'saved.svg');
        assert.strictEqual(await save(page, 'SVG (*.svg)', svgFile), 'vodogled-skica-1.svg');
        const svgReference = path.join(args.artefacts, 'runner-saved.svg');
        h.runRunner(args.runner, WIDTH, [...lines, `save ${svgReference}`]);
        assert.deepStrictEqual(shapes(fs.readFileSync(svgFile, 'utf8')),
                               shapes(fs.readFileSync(svgReference, 'utf8')),
                               'the saved SVG holds the runner\'s shapes');

        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Kopiraj sliko' }).click();
        const copied = await page.evaluate(async () => {
            for (;;) {
                const items = await navigator.clipboard.read();
                if (items.length && items[0].types.includes('image/png')) {
                    const bytes = new Uint8Array(await (await items[0].getType('image/png'))
                        .arrayBuffer());
                    let text = '';
                    for (const byte of bytes) {
                        text += String.fromCharCode(byte);
                    }
                    return btoa(text);
                }
                await new Promise((later) => setTimeout(later, 20));
            }
        });
        const copyFile = path.join(args.artefacts, 'copied.png');
        fs.writeFileSync(copyFile, Buffer.from(copied, 'base64'));
        assert.strictEqual(h.samePixels(h.readPng(copyFile),
                                        h.readPng(path.join(args.artefacts, 'saved-2.png')),
                                        args.artefacts, 'copied'), null,
                           'the copy is the picture saved at 2×');

        // The print, as the browser would print it (its dialog left out): one
        // landscape page, on white, with no window colour left, not even at
        // the edges of words, the picture across the page's width less its
        // margins.
        await page.evaluate(() => {
            window.print = () => {};
        });
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Natisni …' }).click();
        // The printed canvas, device pixel for device pixel (windowTint, in the page).
        const printed = await page.evaluate(() => {
            const c = document.getElementById('printed');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let tints = 0;
            for (let i = 0; i < data.length; i += 4) {
                tints += data[i] > data[i + 1] && data[i + 1] > data[i + 2] ? 1 : 0;
            }
            return { tints, width: c.width, height: c.height };
        });
        assert.deepStrictEqual(printed, { tints: 0, width: 4 * 1023, height: 4 * 730 },
                               'the print drawn at 4× on white, its words blended into white');
        const pdf = path.join(args.artefacts, 'printed.pdf');
        await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
        childProcess.execFileSync('pdftoppm', ['-r', '50', '-png', '-singlefile', pdf,
                                               path.join(args.artefacts, 'printed')]);
        const paper = h.readPng(path.join(args.artefacts, 'printed.png'));
        assert(paper.width > paper.height, `the print is landscape: ${paper.width} x ${paper.height}`);
        assert.strictEqual(childProcess.execFileSync('pdfinfo', [pdf]).toString()
            .match(/Pages:\s+(\d+)/)[1], '1', 'the print is one page');
        let tints = 0;
        let [left, right] = [paper.width, -1];
        for (let y = 0; y < paper.height; ++y) {
            for (let x = 0; x < paper.width; ++x) {
                const [r, g, b] = paper.rgba.subarray(4 * (y * paper.width + x));
                tints += windowTint(r, g, b) ? 1 : 0;
                if (r !== 255 || g !== 255 || b !== 255) {
                    [left, right] = [Math.min(left, x), Math.max(right, x)];
                }
            }
        }
        assert.strictEqual(tints, 0, 'no window colour, nor a tint of it, on the paper');
        // 10 mm margins on a page some 280 mm wide.
        assert(right - left > 0.85 * paper.width, `the picture fitted: ${left} … ${right}`);
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));

        // The size switch: the design's own size, then fitted again.
        assert.strictEqual(await page.locator('#window').getAttribute('data-factor'), '1.25');
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Dejanska velikost' }).click();
        await page.locator('#window[data-factor="1"]').waitFor({ state: 'attached' });
        assert.deepStrictEqual(await openMenu(page), ['Shrani sliko …', 'Shrani obrezano',
            'Kopiraj sliko', 'Natisni …', 'Opiši sliko', 'Prilagodi zaslonu',
            '• Dejanska velikost', 'Poskusi', 'Odpri lekcijo …', 'Zapiši lekcijo …', 'Pokaži',
            'Jezik / Language']);
        await page.keyboard.press('Escape');
        await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts, 'actual-size');
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Prilagodi zaslonu' }).click();
        await page.locator('#window[data-factor="1.25"]').waitFor({ state: 'attached' });
        await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts, 'fitted', 1.25);

        // The language: the captions change at once, the menu speaks English
        // after it, and the log has the runner's `lang en`.
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Jezik / Language' }).click();
        await page.getByRole('menuitem', { name: 'English' }).click();
        assert.strictEqual(await page.locator('[data-control="Button1"]').innerText(),
                           'Image of P');
        assert.deepStrictEqual(await openMenu(page), ['Save picture…', 'Save cropped',
            'Copy picture', 'Print…', 'Describe picture', '• Fit to screen', 'Actual size',
            'Experiments', 'Open lesson …', 'Record lesson …', 'Show', 'Jezik / Language']);
        await page.keyboard.press('Escape');
        assert(h.echoes(await h.pageLog(page)).includes('lang en'), 'the log has lang en');
        await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts, 'english', 1.25);
        opened.clean('the menu');
        await opened.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

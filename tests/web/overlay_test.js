// What a teacher shows beside the sketches, in the page: the address's
// #show= turns choices on from the start, the menu's group "Pokaži" holds
// each as an item with its mark, and what the page draws and logs is the
// runner's for the same lines, its overlay over the picture, in either
// language.
//
//   overlay_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');

const h = require('./harness');

const WIDTH = 1024;
const HEIGHT = 768;

async function openMenu(page) {
    await page.locator('#picture').click({ button: 'right', position: { x: 500, y: 600 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, args.page, {
            width: WIDTH, height: HEIGHT, hash: '#log&show=caustic,sagittal,glasses',
        });
        const page = opened.page;
        assert.deepStrictEqual(h.echoes(await h.pageLog(page)),
                               ['show caustic on', 'show sagittal on'],
                               'the address shows its choices, as the runner\'s lines');
        await page.locator('[data-control="Button12"]').click();
        await page.locator('[data-control="Button1"]').click();
        for (let i = 0; i < 9; ++i) {
            await page.keyboard.press('n');
        }
        const log = await h.pageLog(page);
        assert(log.includes('\noverlay ellipse 397 297 403 303\n'),
               'the two-eyed image of the ninth pair, 100 below the surface');
        await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts, 'shown');

        // The menu's group, each choice a check item with its mark.
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Pokaži' }).click();
        const items = await page.locator('#menu button').allInnerTexts();
        for (const item of ['• Slika za dve očesi', 'Podaljški črtkano', '• Kavstika',
            'Mejni kot', 'Številke zadnjega para']) {
            assert(items.includes(item), `the group holds "${item}": ${items.join(' | ')}`);
        }
        await page.getByRole('menuitem', { name: 'Številke zadnjega para' }).click();
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Pokaži' }).click();
        await page.getByRole('menuitem', { name: '• Kavstika' }).click();
        const echoes = h.echoes(await h.pageLog(page));
        assert.deepStrictEqual(echoes.slice(-2), ['show readout on', 'show caustic off'],
                               'the menu\'s items are the runner\'s lines');
        await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts, 'chosen');

        // A change of language with the choices shown: the readout's words
        // are drawn again in the new language, as the runner draws them.
        await openMenu(page);
        await page.getByRole('menuitem', { name: 'Jezik / Language' }).click();
        await page.getByRole('menuitem', { name: 'English' }).click();
        const english = await h.compareWithRunner(opened, args.runner, WIDTH, args.artefacts,
                                                  'english');
        const redrawn = english.log.slice(english.log.lastIndexOf('\n> lang en\n'));
        assert(/\noverlay text \d+ \d+ The last pair's numbers\n/.test(redrawn),
               'the readout drawn again in English');
        // The readout's box whole in the view of the design's own screen:
        // its frame's last row is one the page shows.
        const frames = [...redrawn.matchAll(/\noverlay rect (\d+) (\d+) (\d+) (\d+)\n/g)];
        assert(frames.length > 0, 'the readout\'s frame drawn again');
        const bottom = Number(frames[frames.length - 1][4]);
        const shown = await page.evaluate((row) => {
            const r = document.getElementById('picture').getBoundingClientRect();
            return r.top + row * r.height / 800 <= innerHeight;
        }, bottom);
        assert(shown, `the readout's box, to row ${bottom}, reaches past the page's view`);
        opened.clean('the overlay');
        await opened.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

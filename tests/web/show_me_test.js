// "Pokaži mi" in the page: while an explanation panel is shown, the
// picture's menu lists that panel's experiments first, and one chosen plays
// its lesson as "Poskusi" does; with the panel closed the menu begins as
// ever.
//
//   show_me_test.js PAGE RUNNER ARTEFACT_DIR LESSONS_DIR
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

/** The menu's buttons, opened over the picture above the panels. */
async function openMenu(page) {
    await page.locator('#picture').click({ button: 'right', position: { x: 300, y: 250 } });
    await page.locator('#menu').waitFor({ state: 'visible' });
    return page.locator('#menu button').allInnerTexts();
}

/** Sketch 1's experiments as the lessons title them, in order. */
function titlesOfSketch1(lessons) {
    const names = fs.readdirSync(lessons).filter((f) => /^memo2-\d+\.vodogled$/.test(f))
        .sort((a, b) => parseInt(a.slice(6), 10) - parseInt(b.slice(6), 10));
    return names.map((f) => fs.readFileSync(path.join(lessons, f), 'utf8')
        .match(/^title (.*)$/m)[1].trim());
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const lessons = process.argv[5];
    const browser = await h.launch();
    try {
        const opened = await h.open(browser, args.page);
        const page = opened.page;
        await page.locator('[data-control="Button12"]').click();
        const closed = await openMenu(page);
        assert.strictEqual(closed[0], 'Shrani sliko …', 'no panel: the menu begins as ever');
        assert(!closed.includes('Pokaži mi'), 'no panel: no "Pokaži mi"');
        await page.keyboard.press('Escape');

        await page.locator('[data-control="Button10"]').click();
        assert.strictEqual((await openMenu(page))[0], 'Pokaži mi', 'a panel: "Pokaži mi" first');
        await page.getByRole('menuitem', { name: 'Pokaži mi' }).click();
        const titles = titlesOfSketch1(lessons);
        assert(titles.length > 0);
        assert.deepStrictEqual(await page.locator('#menu button').allInnerTexts(), titles,
                               'the panel\'s experiments, in order');
        await page.getByRole('menuitem', { name: titles[0] }).click();
        await page.locator('[data-lesson=next]').waitFor({ state: 'visible' });
        const steps = (fs.readFileSync(path.join(lessons, 'memo2-1.vodogled'), 'utf8')
            .match(/^step\s*$/gm) || []).length;
        assert.match(await page.locator('.lesson-counter').innerText(), new RegExp(`^1 / ${steps}`),
                     'the first experiment plays from its first step');
        opened.clean('show me');
        await opened.close();
    } finally {
        await browser.close();
    }
}

h.run(main);

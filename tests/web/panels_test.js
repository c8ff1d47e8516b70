// The explanation panels as the browser lays them out, at every factor the
// page takes (0.375 to 1.75) and in both languages: the wide panels below
// the picture break no line inside a bracketed caption, between a number
// and its unit, beside the sign of a formula or, in Slovene, after a
// one-letter preposition; the narrow panels and the headings wrap no line,
// and a heading shows its last line with words whole.
//
//   panels_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const path = require('path');

const h = require('./harness');

// Every factor of the page, in a viewport a little larger than the design
// at it and smaller than the design at the next.
const FACTORS = [0.375, 0.5, 0.625, 0.75, 0.875, 1, 1.25, 1.5, 1.75];

// The actions that open each sketch's panels, from the one before it.
const SKETCHES = [
    ['Button12', 'Button10'],
    ['Button10', 'Button4', 'Button10'],
    ['Button10', 'Button5', 'Button1', 'Button10'],
    ['Button10', 'Button4', 'Button10'],
];

/**
 * Why a wrapped line must not break before `at` in a line of a panel's
 * text (`at` the first character of the next line), or '' where it may.
 */
function whyNoBreakAt(line, at, slovene) {
    const before = line.slice(0, at);
    const after = line.slice(at);
    const count = (re) => (before.match(re) || []).length;
    if (count(/\[/g) > count(/\]/g)) {
        return 'inside a bracketed caption';
    }
    if (/\d\s*$/.test(before) && /^(mm|cm|m|radians?|radiana)\b/.test(after)) {
        return 'between a number and its unit';
    }
    if (/[=+/\u00b7]\s*$/.test(before) || /^[=+/\u00b7]/.test(after)) {
        return 'beside the sign of a formula';
    }
    if (slovene && /(^|\s)[vzskVZSK]\s*$/.test(before)) {
        return 'after a one-letter preposition';
    }
    return '';
}

/**
 * Where the browser breaks the shown panel's lines: for each line of its
 * text, the places where a wrapped line begins, and whether the last line
 * with words lies within the panel's box.
 */
async function breaksOf(page, name) {
    return page.evaluate((name) => {
        const panel = document.querySelector(`[data-control="${name}"]`);
        const node = panel.firstChild;
        const text = node.textContent;
        const range = document.createRange();
        const box = (i) => {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            return range.getBoundingClientRect();
        };
        const lines = text.split('\n');
        const breaks = lines.map(() => []);
        let start = 0;
        let lastWords = null;
        lines.forEach((line, n) => {
            let top = null;
            for (let i = 0; i < line.length; ++i) {
                if (line[i] === ' ' || line[i] === '\u00a0') {
                    continue; // a space at a line's end hangs beside it
                }
                const r = box(start + i);
                if (top !== null && r.top > top + r.height / 2) {
                    breaks[n].push(i);
                }
                top = r.top;
                lastWords = r;
            }
            start += line.length + 1;
        });
        const inner = panel.getBoundingClientRect();
        const frame = parseFloat(getComputedStyle(panel).borderBottomWidth);
        return {
            lines, breaks,
            lastWhole: panel.scrollHeight > panel.clientHeight ||
                (lastWords !== null && lastWords.bottom <= inner.bottom - frame + 0.5),
        };
    }, name);
}

async function main() {
    const { page: pageFile, artefacts } = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        for (const language of ['sl', 'en']) {
            for (const factor of FACTORS) {
                const what = `${language} at ${factor}`;
                const opened = await h.open(browser, pageFile, {
                    width: Math.ceil(1024 * factor) + 8, height: Math.ceil(768 * factor) + 40,
                    log: false, query: language === 'sl' ? '' : `?lang=${language}`,
                });
                const { page } = opened;
                assert.strictEqual(Number(await page.evaluate(
                    () => document.getElementById('window').dataset.factor)), factor,
                `${what}: the factor`);
                let wrapped = 0;
                for (let sketch = 1; sketch <= 4; ++sketch) {
                    for (const name of SKETCHES[sketch - 1]) {
                        await page.locator(`[data-control="${name}"]`).click();
                    }
                    for (const memo of [2 * sketch - 1, 2 * sketch]) {
                        const name = `Memo${memo}`;
                        const wide = memo === 2 || memo === 4;
                        const { lines, breaks, lastWhole } = await breaksOf(page, name);
                        lines.forEach((line, n) => {
                            for (const at of breaks[n]) {
                                const where = `${what}: ${name}: ` +
                                    `${line.slice(Math.max(0, at - 30), at)} | ` +
                                    `${line.slice(at, at + 30)}`;
                                assert(wide, `${where}: the line wraps`);
                                assert.strictEqual(whyNoBreakAt(line, at, language === 'sl'), '',
                                    where);
                                ++wrapped;
                            }
                        });
                        assert(lastWhole, `${what}: ${name}: its last line is cut`);
                    }
                }
                assert(wrapped > 0, `${what}: the wide panels wrap their long lines`);
                await page.screenshot({ path: path.join(artefacts, `${language}-${factor}.png`) });
                opened.clean(what);
                await opened.close();
            }
        }
    } finally {
        await browser.close();
    }
}

h.run(main);

// The page's performance in headless Chromium, each measure beside a limit
// measured in the same run, with the repetitions of the two interleaved:
//
// - load to the title screen shown (the first contentful paint) against the
//   same browser's load of a blank page holding one button;
// - one key press of the air run (97 pairs) and of the water run (169), and
//   one sweep click in each view, from the event to its pixels in the canvas,
//   against the same drawing primitives, recorded from the program's own run,
//   issued straight to a Canvas 2D context of the same size; both timed with
//   performance.now in the page, each up to its pixels being readable;
// - the JavaScript heap and the WebAssembly memory over 10 000 key presses,
//   the rays toggled every 97 so that every press draws, without the log.
//
// It prints the table of the README. With --check it fails only where a
// ratio is beyond twice its budget, as the desktop's benchmark does: the
// scatter of a busy machine does not fail it, a page four times its limit
// does. Times and memory never fail it.
//
//   perf_test.js PAGE RUNNER ARTEFACT_DIR [--check] [--quick]
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const url = require('url');

const h = require('./harness');

const MIB = 1024 * 1024;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

async function firstPaint(page) {
    for (;;) {
        const at = await page.evaluate(
            () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime);
        if (at !== undefined) {
            return at;
        }
        await page.waitForTimeout(10);
    }
}

/** Each in a context of its own, so that no cache of one load helps the next. */
async function loads(browser, pageFile, repetitions) {
    const blank = url.pathToFileURL(path.join(__dirname, 'blank.html')).href;
    const page = url.pathToFileURL(pageFile).href;
    const times = { page: [], blank: [] };
    for (let i = 0; i < repetitions; ++i) {
        for (const [which, address] of [['blank', blank], ['page', page]]) {
            const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
            const tab = await context.newPage();
            await tab.goto(address);
            if (which === 'page') {
                await tab.waitForSelector('html[data-vodogled=running]');
            }
            times[which].push(await firstPaint(tab));
            await context.close();
        }
    }
    return { page: median(times.page), limit: median(times.blank) };
}

/**
 * In the page: the program's steps timed against their own drawing issued
 * to a canvas of the same size. `setup` names the buttons that lead to the
 * run, `step` the button to click (a sweep) or none (a key press of "n").
 */
function measureSteps({ setup, step, steps, rounds }) {
    const picture = document.getElementById('picture');
    const pictureContext = picture.getContext('2d', { alpha: false });
    const limit = document.createElement('canvas');
    limit.width = picture.width;
    limit.height = picture.height;
    limit.style.cssText = 'position:absolute;left:0;top:0;visibility:hidden';
    document.body.appendChild(limit);
    const context = limit.getContext('2d', { alpha: false });
    const bench = window.vodogledBench;
    const click = (name) => document.querySelector(`[data-control="${name}"]`).click();
    const press = () => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'n',
        bubbles: true, cancelable: true }));
    const act = step ? () => click(step) : press;
    const begin = () => setup.forEach(click);
    // Reading a pixel back makes the browser draw everything it was given.
    const drawn = (c) => c.getImageData(0, 0, 1, 1);

    // The operations of each step, recorded once: the run is the same each time.
    begin();
    const recorded = [];
    for (let i = 0; i < steps; ++i) {
        bench.record(true);
        act();
        bench.record(false);
        recorded.push(bench.takeRecorded());
    }
    const css = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
    const state = { pen: '#000', brush: '#fff', points: 8, x: 0, y: 0 };
    const issue = (ops) => {
        for (const op of ops) {
            switch (op.kind) {
            case 0:
                context.strokeStyle = css(op.value);
                break;
            case 1:
                context.fillStyle = css(op.value);
                state.brush = context.fillStyle;
                break;
            case 2:
                state.points = op.value;
                context.font = `${Math.floor((op.value * 96 + 36) / 72)}px "Vodogled Sans"`;
                break;
            case 3:
                context.fillRect(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
                context.strokeRect(op.x1 + 0.5, op.y1 + 0.5, op.x2 - op.x1 - 1, op.y2 - op.y1 - 1);
                break;
            case 4:
                context.beginPath();
                context.ellipse((op.x1 + op.x2) / 2, (op.y1 + op.y2) / 2, (op.x2 - op.x1) / 2,
                                (op.y2 - op.y1) / 2, 0, 0, 2 * Math.PI);
                context.fill();
                context.stroke();
                break;
            case 5:
                state.x = op.x1;
                state.y = op.y1;
                break;
            case 6:
                context.beginPath();
                context.moveTo(state.x + 0.5, state.y + 0.5);
                context.lineTo(op.x1 + 0.5, op.y1 + 0.5);
                context.stroke();
                state.x = op.x1;
                state.y = op.y1;
                break;
            case 7: {
                const width = context.measureText(op.text).width;
                context.fillRect(op.x1, op.y1, width, state.points * 2);
                const brush = context.fillStyle;
                context.fillStyle = '#000';
                context.fillText(op.text, op.x1, op.y1 + state.points * 1.5);
                context.fillStyle = brush;
                break;
            }
            }
        }
    };

    // Each run timed as a whole, since the browser gives performance.now in
    // steps of up to 0.1 ms; a step's pixels are read back before the next.
    const program = [];
    const limits = [];
    for (let r = 0; r < rounds; ++r) {
        begin();
        let t0 = performance.now();
        for (let i = 0; i < steps; ++i) {
            act();
            drawn(pictureContext);
        }
        program.push((performance.now() - t0) / steps);
        t0 = performance.now();
        for (let i = 0; i < steps; ++i) {
            issue(recorded[i]);
            drawn(context);
        }
        limits.push((performance.now() - t0) / steps);
    }
    limit.remove();
    const ops = recorded.reduce((n, r) => n + r.length, 0) / steps;
    return { program, limits, ops };
}

/** In the page: heap and WebAssembly memory, sampled every 1 000 presses. */
function measureMemory({ presses, every, sample }) {
    const click = (name) => document.querySelector(`[data-control="${name}"]`).click();
    const used = () => {
        window.gc();
        return performance.memory.usedJSHeapSize + window.vodogledBench.memoryBytes();
    };
    click('Button12');
    click('Button1');
    const samples = [];
    for (let i = 1; i <= presses; ++i) {
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'n', bubbles: true }));
        if (i % every === 0) {
            click('Button2');
        }
        if (i % sample === 0) {
            samples.push(used());
        }
    }
    return samples;
}

async function steps(browser, pageFile, run, rounds) {
    const opened = await h.open(browser, pageFile, { log: false });
    const result = await opened.page.evaluate(measureSteps, { ...run, rounds });
    opened.clean(run.name);
    await opened.close();
    return { page: median(result.program), limit: median(result.limits), ops: result.ops };
}

function format(ms) {
    return ms >= 1 ? `${ms.toFixed(2)} ms` : `${(ms * 1000).toFixed(0)} µs`;
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const check = args.rest.includes('--check');
    const quick = args.rest.includes('--quick');
    const rounds = quick ? 3 : 15;
    const browser = await h.launch(['--enable-precise-memory-info', '--js-flags=--expose-gc']);
    const versionOf = browser.version();
    const rows = [];
    let failed = [];
    const judge = (name, page, limit, budget, operations = '') => {
        const ratio = Math.round((page / limit) * 100) / 100;
        rows.push(`| ${name} | ${format(page)} | ${format(limit)} | ${ratio.toFixed(2)} | ` +
                  `${operations} | ≤ ${budget} × limit | ${ratio <= budget ? 'met' : 'missed'} |`);
        if (ratio > 2 * budget) {
            failed.push(`${name}: ${ratio} is beyond twice its budget of ${budget}`);
        }
    };
    try {
        const load = await loads(browser, args.page, quick ? 3 : 15);
        judge('load to the title screen shown (limit: a blank page with one button)', load.page,
              load.limit, 2);
        const runs = [
            { name: 'key-press step, air run (97 pairs)', setup: ['Button12', 'Button1'],
              step: null, steps: 97 },
            { name: 'key-press step, water run (169 pairs)',
              setup: ['Button12', 'Button5', 'Button1'], step: null, steps: 169 },
            { name: 'sweep click, air (97 pairs)', setup: ['Button12'], step: 'Button4', steps: 5 },
            { name: 'sweep click, water (171 pairs)', setup: ['Button12', 'Button5'],
              step: 'Button4', steps: 5 },
        ];
        for (const run of runs) {
            const result = await steps(browser, args.page, run, rounds);
            judge(run.name, result.page, result.limit, 1.3, String(Math.round(result.ops)));
        }
        const opened = await h.open(browser, args.page, { log: false });
        const samples = await opened.page.evaluate(measureMemory,
                                                   { presses: 10000, every: 97, sample: 1000 });
        opened.clean('the memory run');
        await opened.close();
        const growth = Math.max(...samples.slice(1)) - samples[0];
        const met = Math.abs(growth) <= 2 * MIB;
        rows.push(`| memory after 1 000 key presses (JavaScript heap and WebAssembly) | ` +
                  `${(samples[0] / MIB).toFixed(1)} MiB | | | | | |`);
        rows.push(`| growth over the next 9 000, rays toggled every 97 | ${growth >= 0 ? '+' : ''}` +
                  `${(growth / MIB).toFixed(1)} MiB | | | | ± 2 MiB | ${met ? 'met' : 'missed'} |`);
    } finally {
        await browser.close();
    }
    const version = `Chromium ${versionOf}`;
    const table = [
        `${new Date().toISOString().slice(0, 10)}: ${version}, headless; viewport 1024x768 at ` +
        `device pixel ratio 1; medians of ${rounds} interleaved repetitions; page ` +
        `${fs.statSync(args.page).size} bytes.`,
        '',
        '| measure | page | limit | ratio | operations a step | budget | |',
        '|---|--:|--:|--:|--:|---|---|',
        ...rows,
        '',
        rows.some((row) => row.endsWith('| missed |')) ? 'Some budgets are missed.'
                                                       : 'Every budget is met.',
    ].join('\n');
    console.log(table);
    fs.writeFileSync(path.join(args.artefacts, 'table.md'), table + '\n');
    if (check) {
        assert.deepStrictEqual(failed, [], 'budgets missed by more than twice');
    }
    failed = [];
}

h.run(main);

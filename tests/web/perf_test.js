// The page's performance in one browser engine (Chromium headless, Firefox
// ESR headless through WebDriver BiDi, or WebKitGTK's MiniBrowser through
// its WebDriver), each measure beside a limit measured in the same engine
// and run, with the repetitions of the two interleaved:
//
// - load to the title screen shown (the first contentful paint) against the
//   same browser's load of a blank page holding one button;
// - one key press of the air run (97 pairs) and of the water run (169), and
//   one sweep click in each view, from the event to its pixels in the canvas,
//   against the same drawing primitives, recorded from the program's own run,
//   issued straight to a Canvas 2D context of the same size; both timed with
//   performance.now in the page, in batches of runs long beside the engine's
//   clock (Firefox and WebKit give it in whole milliseconds);
// - the memory over 10 000 key presses, the rays toggled every 97 so that
//   every press draws, without the log: the JavaScript heap and the
//   WebAssembly memory in Chromium, the WebAssembly memory elsewhere.
//
// A step is timed once the engine has compiled it for good (see the
// warm-up in `measureSteps`).
//
// It prints the engine's table of docs/performance.md. With --check it fails
// only where a ratio is beyond twice its budget, as the desktop's benchmark
// does: the scatter of a busy machine does not fail it, a page four times its
// limit does. A row found beyond twice its budget while the machine is
// plainly busy (a load average above its processors), or the load, whose
// first paints fall on whole frames, is measured again, at most twice, and
// judged on its least ratio; the table says so. Times and
// memory never fail it.
//
//   perf_test.js PAGE RUNNER ARTEFACT_DIR [chromium|firefox|webkit] [--check] [--quick]
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');

const h = require('./harness');
const { webkit } = require('./webdriver');

const WIDTH = 1024;
const HEIGHT = 768;
// The least a batch of runs lasts, in steps of the engine's clock: its
// rounding is then a hundredth of what is timed at most.
const CLOCK_STEPS = 100;

// A step's warm-up ends once its fastest run has not become faster by a
// twentieth over this many runs in a row, or after this long.
const WARM_UP_STILL_RUNS = 10;
const WARM_UP_LIMIT_MS = 15000;
// How many times more a row beyond twice its budget is measured while the
// machine is plainly busy.
const BUSY_RETRIES = 2;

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

/** Whether the page has started, in the page. */
function running() {
    return document.documentElement.dataset.vodogled === 'running';
}

async function started(page) {
    for (let tries = 0; !await page.evaluate(running); ++tries) {
        assert(tries < 300, 'the page did not start');
        await page.waitForTimeout(10);
    }
}

/**
 * The load of the blank page and of the page, in turns; each in a context
 * of its own where the engine has contexts, so that no cache of one load
 * helps the next.
 */
async function loads(engine, pageFile, repetitions) {
    const blank = url.pathToFileURL(path.join(__dirname, 'blank.html')).href;
    const page = url.pathToFileURL(pageFile).href;
    const times = { page: [], blank: [] };
    for (let i = 0; i < repetitions; ++i) {
        for (const [which, address] of [['blank', blank], ['page', page]]) {
            const tab = await engine.open(address);
            if (which === 'page') {
                await started(tab.page);
            }
            times[which].push(await firstPaint(tab.page));
            await tab.close();
        }
    }
    return { page: median(times.page), limit: median(times.blank) };
}

/**
 * In the page: the program's steps timed against their own drawing issued
 * to a canvas of the same size. `setup` names the buttons that lead to the
 * view, `restart` those that start a run in it, `step` the button to click
 * (a sweep) or none (a key press of "n").
 */
function measureSteps({ setup, restart, step, steps, rounds, clockSteps, stillRuns,
                        warmUpLimit }) {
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
    // The view once; then each run from the same start.
    setup.forEach(click);
    const begin = () => restart.forEach(click);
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

    // The engine's clock: the least step performance.now takes (0.1 ms in
    // Chromium, 1 ms in Firefox and WebKit).
    let clock = Infinity;
    for (let i = 0, last = performance.now(); i < 1e6 && clock > 0.005; ++i) {
        const now = performance.now();
        if (now !== last) {
            clock = Math.min(clock, now - last);
            last = now;
        }
    }
    const run = () => {
        for (let i = 0; i < steps; ++i) {
            act();
            drawn(pictureContext);
        }
    };
    const issueRun = () => {
        for (let i = 0; i < steps; ++i) {
            issue(recorded[i]);
            drawn(context);
        }
    };
    // Chromium compiles WebAssembly first with its baseline compiler and
    // moves a function to its optimising one only once it has run a while,
    // on background threads that a busy machine starves: a fresh page's
    // presses get faster over their first thousands, the later the busier
    // the machine, while the limit's drawing is the browser's own, compiled
    // ahead. The runs are timed once that is over: after runs until the
    // fastest has not become faster by a twentieth over stillRuns in a row,
    // or warmUpLimit ms have passed. What a pupil's first presses cost is
    // not what the row shows.
    let fastest = Infinity;
    let warmUps = 0;
    const warmUpStart = performance.now();
    for (let still = 0; still < stillRuns && performance.now() - warmUpStart < warmUpLimit;) {
        begin();
        const start = performance.now();
        run();
        const took = performance.now() - start;
        ++warmUps;
        still = took < 0.95 * fastest ? 0 : still + 1;
        fastest = Math.min(fastest, took);
    }
    // Runs in batches that last at least clockSteps of the clock, each timed
    // as a whole; a step's pixels are read back before the next. A run
    // starts from its setup, which is timed alone, as many times, and taken
    // away.
    begin();
    let t0 = performance.now();
    run();
    const once = Math.max(performance.now() - t0, clock);
    const batch = Math.max(1, Math.ceil(clockSteps * clock / once));
    const program = [];
    const limits = [];
    for (let r = 0; r < rounds; ++r) {
        t0 = performance.now();
        for (let b = 0; b < batch; ++b) {
            begin();
            run();
        }
        const runs = performance.now() - t0;
        t0 = performance.now();
        for (let b = 0; b < batch; ++b) {
            begin();
        }
        const setups = performance.now() - t0;
        program.push((runs - setups) / (batch * steps));
        t0 = performance.now();
        for (let b = 0; b < batch; ++b) {
            issueRun();
        }
        limits.push((performance.now() - t0) / (batch * steps));
    }
    limit.remove();
    const ops = recorded.reduce((n, r) => n + r.length, 0) / steps;
    return { program, limits, ops, batch, clock, warmUps };
}

/** In the page: heap and WebAssembly memory, sampled every 1 000 presses. */
function measureMemory({ presses, every, sample }) {
    const click = (name) => document.querySelector(`[data-control="${name}"]`).click();
    // The JavaScript heap where the engine tells it (Chromium's, collected
    // first), and the WebAssembly memory everywhere.
    const heap = window.gc && performance.memory;
    const used = () => {
        if (heap) {
            window.gc();
        }
        return (heap ? performance.memory.usedJSHeapSize : 0) + window.vodogledBench.memoryBytes();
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
    return { samples, heap: Boolean(heap) };
}

async function steps(engine, pageFile, run, rounds) {
    const tab = await engine.open(url.pathToFileURL(pageFile).href);
    await started(tab.page);
    const result = await tab.page.evaluate(measureSteps, {
        ...run, rounds, clockSteps: CLOCK_STEPS, stillRuns: WARM_UP_STILL_RUNS,
        warmUpLimit: WARM_UP_LIMIT_MS,
    });
    await tab.close(run.name);
    return { page: median(result.program), limit: median(result.limits), ops: result.ops,
             batch: result.batch, clock: result.clock, warmUps: result.warmUps };
}

/**
 * The engine by its name: `open(address)` gives the address in a page of
 * its own (`page`, with Playwright's evaluate and waitForTimeout) and
 * `close(what)`, which fails where the page made an error.
 */
async function engineOf(name) {
    if (name === 'webkit') {
        const session = await webkit(WIDTH, HEIGHT);
        if (!session) {
            h.skip('WebKitWebDriver, MiniBrowser or Xvfb is not installed ' +
                   "(Debian's packages webkit2gtk-driver and xvfb)");
        }
        // One window, whose page each address takes in turn.
        return {
            version: async () => (await session.page.evaluate(() => navigator.userAgent))
                .match(/AppleWebKit\/[\d.]+|Version\/[\d.]+/g).join(', '),
            open: async (address) => {
                await session.page.goto(address);
                return { page: session.page, close: async () => {} };
            },
            close: () => session.close(),
        };
    }
    const browser = name === 'firefox' ? await h.launchFirefox()
        : name === 'chromium' ? await h.launch(['--enable-precise-memory-info',
            '--js-flags=--expose-gc']) : null;
    assert(browser, `no such engine: ${name}`);
    return {
        version: async () => browser.version(),
        open: async (address) => {
            const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT } });
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
            page.on('console', (m) => m.type() === 'error' && errors.push(`console: ${m.text()}`));
            await page.goto(address);
            return {
                page,
                close: async (what) => {
                    await context.close();
                    assert.deepStrictEqual(errors, [], `${what}: errors in the page`);
                },
            };
        },
        close: () => browser.close(),
    };
}

function format(ms) {
    return ms >= 1 ? `${ms.toFixed(2)} ms` : `${(ms * 1000).toFixed(0)} µs`;
}

const ENGINES = { chromium: 'Chromium', firefox: 'Firefox ESR', webkit: 'WebKitGTK' };

async function main() {
    const args = h.argumentsOf(process.argv);
    const check = args.rest.includes('--check');
    const quick = args.rest.includes('--quick');
    const name = args.rest.find((a) => a in ENGINES) || 'chromium';
    const rounds = quick ? 3 : 15;
    const engine = await engineOf(name);
    const rows = [];
    const batches = [];
    const warmUps = [];
    const retried = [];
    let clock = 0;
    const failed = [];
    // Measures a row, again where it is beyond twice its budget while the
    // machine is plainly busy, and judges its least ratio; gives that
    // measure.
    // `coarse`: a measure that moves by a large step from run to run
    // whatever the load, measured again in the same way.
    const judged = async (what, measure, budget, checked = true, coarse = false) => {
        let best = null;
        const ratios = [];
        let busy = 0;
        do {
            const m = await measure();
            const ratio = Math.round((m.page / m.limit) * 100) / 100;
            ratios.push(ratio);
            if (!best || ratio < best.ratio) {
                best = { ...m, ratio };
            }
            busy = os.loadavg()[0];
        } while (checked && best.ratio > 2 * budget && ratios.length <= BUSY_RETRIES &&
                 (coarse || busy > os.availableParallelism()));
        if (ratios.length > 1) {
            retried.push(`${what}: ${ratios.join(', ')} (a load average of ${busy.toFixed(1)} ` +
                         `on ${os.availableParallelism()} processors` +
                         `${coarse ? ', a measure of whole frames' : ''})`);
        }
        const operations = best.ops === undefined ? '' : String(Math.round(best.ops));
        rows.push(`| ${what} | ${format(best.page)} | ${format(best.limit)} | ` +
                  `${best.ratio.toFixed(2)} | ${operations} | ≤ ${budget} × limit | ` +
                  `${best.ratio <= budget ? 'met' : 'missed'} |`);
        if (checked && best.ratio > 2 * budget) {
            failed.push(`${what}: ${best.ratio} is beyond twice its budget of ${budget}`);
        }
        return best;
    };
    let version = '';
    try {
        version = await engine.version();
        // WebKitGTK paints a blank page in its open window within a few
        // milliseconds, less than inflating and compiling the program takes
        // in any engine: the ratio is shown, and judged in the others only.
        // A first paint falls on a frame: the blank page's is one to two
        // frames (16 to 24 ms in headless Chromium on a quiet machine), so
        // a frame more or less moves the ratio by a quarter, busy or not.
        await judged('load to the title screen shown (limit: a blank page with one button)',
                     () => loads(engine, args.page, quick ? 3 : 15), 1.5, name !== 'webkit',
                     true);
        // `setup` leads to the view once, `restart` starts each run in it.
        const runs = [
            { name: 'key-press step, air run (97 pairs)', setup: ['Button12'],
              restart: ['Button1'], step: null, steps: 97 },
            { name: 'key-press step, water run (169 pairs)', setup: ['Button12', 'Button5'],
              restart: ['Button1'], step: null, steps: 169 },
            { name: 'sweep click, air (97 pairs)', setup: ['Button12'], restart: [],
              step: 'Button4', steps: 5 },
            { name: 'sweep click, water (171 pairs)', setup: ['Button12', 'Button5'], restart: [],
              step: 'Button4', steps: 5 },
        ];
        for (const run of runs) {
            const result = await judged(run.name, () => steps(engine, args.page, run, rounds), 1.3);
            batches.push(result.batch);
            warmUps.push(result.warmUps);
            clock = result.clock;
        }
        const tab = await engine.open(url.pathToFileURL(args.page).href);
        await started(tab.page);
        const { samples, heap } = await tab.page.evaluate(measureMemory,
                                                          { presses: 10000, every: 97, sample: 1000 });
        await tab.close('the memory run');
        const growth = Math.max(...samples.slice(1)) - samples[0];
        const met = Math.abs(growth) <= 2 * MIB;
        rows.push(`| memory after 1 000 key presses (${heap ? 'JavaScript heap and ' : ''}` +
                  `WebAssembly) | ${(samples[0] / MIB).toFixed(1)} MiB | | | | | |`);
        rows.push(`| growth over the next 9 000, rays toggled every 97 | ${growth >= 0 ? '+' : ''}` +
                  `${(growth / MIB).toFixed(1)} MiB | | | | ± 2 MiB | ${met ? 'met' : 'missed'} |`);
    } finally {
        await engine.close();
    }
    const table = [
        `${new Date().toISOString().slice(0, 10)}: ${ENGINES[name]} ${version}` +
        `${name === 'webkit' ? ' (MiniBrowser, under Xvfb)' : ', headless'}; viewport ` +
        `${WIDTH}x${HEIGHT} at device pixel ratio 1; medians of ${rounds} interleaved ` +
        `repetitions, the runs timed after ${warmUps.join(', ')} warm-up runs in batches of ` +
        `${batches.join(', ')} on a clock of ` +
        `${format(clock)}; page ${fs.statSync(args.page).size} bytes.`,
        '',
        '| measure | page | limit | ratio | operations a step | budget | |',
        '|---|--:|--:|--:|--:|---|---|',
        ...rows,
        '',
        ...retried.map((r) => `Measured again: ${r}.`),
        ...(retried.length ? [''] : []),
        rows.some((row) => row.endsWith('| missed |')) ? 'Some budgets are missed.'
                                                       : 'Every budget is met.',
    ].join('\n');
    console.log(table);
    fs.writeFileSync(path.join(args.artefacts, `table-${name}.md`), table + '\n');
    if (check) {
        assert.deepStrictEqual(failed, [], 'budgets missed by more than twice');
    }
}

h.run(main);

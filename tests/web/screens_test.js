// The page on a phone (upright and on its side), a tablet held upright, a
// laptop's browser window and a screen of the design's size: the design
// centred at the largest factor that fits, every control inside the page or
// reached by scrolling, every label's words whole, every button and arrow
// with a hit area of at least 24 x 24 CSS pixels unless others cover it
// wholly (then none), and the picture's menu
// opened by a long press and by Shift+F10; the phone turned fits the title
// again; on a phone's dense screen at 0.375 every caption clears its
// button's edges and the focus's dotted frame clears the caption. The log
// and the picture outside the words stay the runner's.
//
//   screens_test.js PAGE RUNNER ARTEFACT_DIR
'use strict';

const assert = require('assert');
const path = require('path');

const h = require('./harness');

// Viewport, touch, and the factor and line that the page must take there;
// where given, a tap that must not reach the covered Button8 after "Slika
// dna" (a tablet's, where its hit area once lay above "Razlage").
const SCREENS = [
    { width: 390, height: 844, touch: true, factor: 0.375, turn: true },
    { width: 844, height: 390, touch: true, factor: 0.5, turn: false },
    { width: 768, height: 1024, touch: true, factor: 0.75, turn: false, coveredTap: [543, 242] },
    { width: 1366, height: 657, touch: false, factor: 0.75, turn: false },
    { width: 1024, height: 768, touch: false, factor: 1, turn: false },
    // Narrower than the design at its smallest factor: the rest scrolls.
    { width: 360, height: 740, touch: true, factor: 0.375, turn: true },
];
const HIT = 24;
// What "Slika dna" shows wholly under another control: Button8 under
// Button10, which no pointer reaches on the desktop.
const COVERED = ['Button8'];

/** The design's box and the line above it, in CSS pixels of the viewport. */
async function placement(page) {
    return page.evaluate(() => {
        const box = (e) => {
            const r = e.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        };
        const turn = document.getElementById('turn');
        return {
            factor: Number(document.getElementById('window').dataset.factor),
            window: box(document.getElementById('window')),
            turn: turn.hidden ? null : { ...box(turn), text: turn.textContent },
            scroll: [document.getElementById('stage').scrollWidth,
                document.getElementById('stage').scrollHeight],
            view: [innerWidth, innerHeight],
        };
    });
}

/** The design at its factor, centred where it fits, the line above it on an upright phone. */
function checkPlacement(p, screen, what) {
    assert.strictEqual(p.factor, screen.factor, `${what}: the factor`);
    const width = 1024 * screen.factor;
    const height = 768 * screen.factor;
    assert(Math.abs(p.window.right - p.window.left - width) < 0.01, `${what}: the design's width`);
    const free = Math.max(0, screen.width - width);
    assert(Math.abs(p.window.left - free / 2) <= 1, `${what}: centred across, at ${p.window.left}`);
    if (screen.turn) {
        assert(p.turn, `${what}: the line that asks for the phone to be turned`);
        assert.strictEqual(p.turn.text, 'Za večjo sliko obrni napravo.');
        assert(p.turn.bottom <= p.window.top + 0.5 && p.turn.top >= 0, `${what}: the line above`);
    } else {
        assert.strictEqual(p.turn, null, `${what}: no line`);
        // Less room than a hit area goes above the design, for the top row's.
        const room = screen.height - height;
        const top = room < HIT ? room : room / 2;
        assert(Math.abs(p.window.top - top) <= 1, `${what}: centred down, at ${p.window.top}`);
    }
    assert(p.scroll[0] >= p.window.right - 0.5 && p.scroll[1] >= p.window.bottom - 0.5,
           `${what}: the design reached by scrolling`);
    assert.strictEqual(p.scroll[0] > p.view[0], width > screen.width,
                       `${what}: scrolls across where too narrow`);
}

/**
 * Every shown control inside the page or reached by scrolling: within the
 * document's scrolled extent, never left of or above its start.
 */
async function checkReachable(page, what) {
    const outside = await page.evaluate(() => {
        const root = document.getElementById('stage');
        const [scrollX, scrollY] = [root.scrollLeft, root.scrollTop];
        const found = [];
        for (const e of document.querySelectorAll('[data-control]')) {
            if (e.hidden || e.classList.contains('label')) {
                continue;
            }
            const r = e.getBoundingClientRect();
            const left = r.left + scrollX;
            const top = r.top + scrollY;
            if (left < 0 || top < 0 || left + r.width > root.scrollWidth + 0.5 ||
                top + r.height > root.scrollHeight + 0.5) {
                found.push(`${e.dataset.control} at ${left},${top}`);
            }
        }
        return found;
    });
    assert.deepStrictEqual(outside, [], `${what}: controls out of reach`);
}

/**
 * Each shown button and arrow is hit, at every point of a square of at
 * least HIT x HIT CSS pixels, by itself or by its hit area, and the square
 * lies in the page's scrolled extent; except one that the controls above
 * it cover wholly (at no point in view of its own does it take the
 * pointer), which has no hit area at all. Returns the names of those.
 */
async function checkHits(page, what) {
    const { problems: found, covered } = await page.evaluate((HIT) => {
        const problems = [];
        const covered = [];
        const root = document.getElementById('stage');
        const [scrollX, scrollY] = [root.scrollLeft, root.scrollTop];
        const targets = [];
        for (const e of document.querySelectorAll('.button[data-control]')) {
            if (!e.hidden) {
                targets.push({ name: e.dataset.control, element: e, arrow: null });
            }
        }
        for (const e of document.querySelectorAll('.updown[data-control]')) {
            if (!e.hidden) {
                for (const arrow of e.querySelectorAll('[data-arrow]')) {
                    targets.push({ name: e.dataset.control, element: arrow,
                        arrow: arrow.dataset.arrow });
                }
            }
        }
        for (const t of targets) {
            const selector = `.hit[data-hit="${t.name}"]` +
                (t.arrow ? `[data-arrow="${t.arrow}"]` : ':not([data-arrow])');
            const hit = [...document.querySelectorAll(selector)].find((e) => !e.hidden);
            const own = t.element.getBoundingClientRect();
            const label = `${t.name}${t.arrow ? ' ' + t.arrow : ''}`;
            let inView = 0;
            let reached = 0;
            for (let i = 0; i < 5; ++i) {
                for (let j = 0; j < 5; ++j) {
                    const x = own.left + 1 + (own.width - 2) * i / 4;
                    const y = own.top + 1 + (own.height - 2) * j / 4;
                    if (x >= 0 && y >= 0 && x < innerWidth && y < innerHeight) {
                        ++inView;
                        reached += t.element.contains(document.elementFromPoint(x, y)) ? 1 : 0;
                    }
                }
            }
            if (inView > 0 && reached === 0) {
                covered.push(label);
                if (hit) {
                    problems.push(`${label}: covered, and yet a hit area`);
                }
                continue;
            }
            const square = own.width >= HIT && own.height >= HIT ? own
                : hit ? hit.getBoundingClientRect() : null;
            if (!square || square.width < HIT - 0.01 || square.height < HIT - 0.01) {
                problems.push(`${label}: no hit area of ${HIT} x ${HIT}`);
                continue;
            }
            if (square.left + scrollX < -0.5 || square.top + scrollY < -0.5 ||
                square.right + scrollX > root.scrollWidth + 0.5 ||
                square.bottom + scrollY > root.scrollHeight + 0.5) {
                problems.push(`${label}: its hit area is out of reach`);
                continue;
            }
            for (let i = 0; i < 5; ++i) {
                for (let j = 0; j < 5; ++j) {
                    // A point a pixel inside the edges: the browser hit-tests
                    // at whole pixels.
                    const x = square.left + 1 + (square.width - 2) * i / 4;
                    const y = square.top + 1 + (square.height - 2) * j / 4;
                    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) {
                        continue;
                    }
                    const at = document.elementFromPoint(x, y);
                    if (!at || !(t.element.contains(at) || at === hit)) {
                        problems.push(`${label}: (${x}, ${y}) hits ` +
                            (at ? at.dataset.control || at.dataset.hit || at.id : 'nothing'));
                        i = j = 5;
                    }
                }
            }
        }
        return { problems, covered };
    }, HIT);
    assert.deepStrictEqual(found, [], `${what}: hit areas`);
    return covered;
}

/**
 * The ink of each shown label in the canvas against the same words drawn by
 * the browser in the same colour with room all round, stretched to the
 * label's width as the page draws them: a cut glyph loses ink. Only labels
 * above the picture, where nothing is drawn over them, unless `all`.
 */
async function cutGlyphs(page, all) {
    return page.evaluate((all) => {
        const canvas = document.getElementById('picture');
        const context = canvas.getContext('2d');
        const css = canvas.getBoundingClientRect();
        const scale = canvas.width / css.width;
        const factor = css.width / 1024;
        const face = [212, 208, 200];
        const ink = (data, colour) => {
            let sum = 0;
            for (let i = 0; i < data.length; i += 4) {
                sum += Math.abs(data[i] - face[0]) + Math.abs(data[i + 1] - face[1]) +
                    Math.abs(data[i + 2] - face[2]);
            }
            return sum / (Math.abs(colour[0] - face[0]) + Math.abs(colour[1] - face[1]) +
                Math.abs(colour[2] - face[2]));
        };
        const problems = [];
        const free = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
        for (const label of document.querySelectorAll('.label')) {
            if (label.hidden || (!all && label.offsetTop >= 95 * factor)) {
                continue;
            }
            const left = Math.floor(label.offsetLeft * scale);
            const top = Math.floor(label.offsetTop * scale);
            const width = Math.ceil((label.offsetLeft + label.offsetWidth) * scale) - left;
            const height = Math.ceil((label.offsetTop + label.offsetHeight) * scale) - top;
            const boxed = context.getImageData(left, top, width, height).data;
            // The words' colour: the pixel furthest from the window's.
            let colour = face;
            let furthest = -1;
            for (let i = 0; i < boxed.length; i += 4) {
                const d = Math.abs(boxed[i] - face[0]) + Math.abs(boxed[i + 1] - face[1]) +
                    Math.abs(boxed[i + 2] - face[2]);
                if (d > furthest) {
                    furthest = d;
                    colour = [boxed[i], boxed[i + 1], boxed[i + 2]];
                }
            }
            const style = getComputedStyle(label);
            const size = parseFloat(style.fontSize) * scale;
            const margin = Math.ceil(size);
            free.canvas.width = width + 2 * margin;
            free.canvas.height = height + 2 * margin;
            free.fillStyle = `rgb(${face})`;
            free.fillRect(0, 0, free.canvas.width, free.canvas.height);
            free.font = `${style.fontWeight >= 600 ? 'bold ' : ''}${size}px "Vodogled Sans"`;
            free.fillStyle = `rgb(${colour})`;
            const natural = free.measureText(label.textContent).width;
            free.setTransform(width / natural, 0, 0, 1, margin, 0);
            free.fillText(label.textContent, 0, margin + size);
            const drawn = ink(free.getImageData(0, 0, free.canvas.width, free.canvas.height).data,
                              colour);
            const kept = ink(boxed, colour) / drawn;
            // Below 9 device pixels the antialiasing of the same words at
            // another fraction of a pixel differs by several per cent.
            if (kept < (size < 9 ? 0.85 : 0.97)) {
                problems.push(`${label.dataset.control} "${label.textContent}" keeps ` +
                    `${(100 * kept).toFixed(1)} % of its ink`);
            }
        }
        return problems;
    }, all);
}

/**
 * The words in the desktop's boxes: each shown label where the runner has
 * it and as wide, and at least as high (the page's holds the font's whole
 * ascent and descent).
 */
async function sameBoxes(page, controls, what) {
    const labels = await page.evaluate(() => {
        const factor = Number(document.getElementById('window').dataset.factor);
        return [...document.querySelectorAll('.label')].filter((l) => !l.hidden).map((l) => [
            l.dataset.control, ...[l.style.left, l.style.top, l.style.width, l.style.height]
                .map((v) => Math.round(parseFloat(v) / factor))]);
    });
    assert(labels.length > 5, `${what}: the labels shown`);
    for (const [name, left, top, width, height] of labels) {
        const c = controls[name];
        assert.deepStrictEqual([left, top, width], [c.left, c.top, c.width],
                               `${what}: ${name}'s box is the desktop's`);
        assert(height >= c.height, `${what}: ${name} is as high as the desktop's`);
    }
}

/** The picture's menu opens, and Escape closes it. */
async function menuOpens(page, what) {
    await page.locator('#menu').waitFor({ state: 'visible', timeout: 2000 }).catch(() => {
        assert.fail(`${what}: the menu did not open`);
    });
    const items = await page.locator('#menu button').allTextContents();
    // While an explanation is shown its experiments come first.
    const explained = await page.evaluate(() => [...document.querySelectorAll('.memo')]
        .some((memo) => !memo.hidden));
    const first = explained ? ['Pokaži mi', 'Shrani sliko …'] : ['Shrani sliko …'];
    assert.deepStrictEqual(items.slice(0, first.length), first, `${what}: the picture's menu`);
    const small = await page.locator('#menu button').evaluateAll((buttons) => buttons
        .map((b) => b.getBoundingClientRect()).filter((r) => r.width < 24 || r.height < 24));
    assert.deepStrictEqual(small, [], `${what}: the menu's items a finger's size`);
    await page.keyboard.press('Escape');
    await page.locator('#menu').waitFor({ state: 'hidden' });
}

/** A finger held on the picture: the menu, and no press of "n". */
async function longPress(opened, x, y, what) {
    const before = h.echoes(await h.pageLog(opened.page)).length;
    const cdp = await opened.context.newCDPSession(opened.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await opened.page.waitForTimeout(650);
    await menuOpens(opened.page, what);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    assert.strictEqual(h.echoes(await h.pageLog(opened.page)).length, before,
                       `${what}: a long press is not a tap`);
}

/** The phone turned on the title screen: the design fitted again, its title whole. */
async function turned(browser, file, artefacts) {
    const opened = await h.open(browser, file, { width: 390, height: 844, touch: true });
    const page = opened.page;
    for (const [width, height, factor] of [[844, 390, 0.5], [390, 844, 0.375]]) {
        await page.setViewportSize({ width, height });
        // Polled from here: the page's policy forbids what waitForFunction evaluates in it.
        await page.locator(`#window[data-factor="${factor}"]`).waitFor({ state: 'attached' });
        const what = `turned to ${width}x${height}`;
        checkPlacement(await placement(page), SCREENS.find((s) => s.width === width &&
            s.height === height), what);
        assert.deepStrictEqual(await cutGlyphs(page, true), [], `${what}: the title's words`);
        await page.screenshot({ path: path.join(artefacts, `turned-${width}x${height}.png`) });
    }
    await h.compareWithRunner(opened, process.argv[3], 390, artefacts, 'turned', 0.375);
    opened.clean('the phone turned');
    await opened.close();
}

/**
 * The rows of a PNG (readPng) that hold a pixel as dark as black ink, in its
 * middle columns (clear of a frame's sides).
 */
function inkRows({ width, height, rgba }) {
    const rows = [];
    for (let y = 0; y < height; ++y) {
        for (let x = Math.floor(width / 8); x < width - Math.floor(width / 8); ++x) {
            const i = (y * width + x) * 4;
            if (Math.max(rgba[i], rgba[i + 1], rgba[i + 2]) < 48) {
                rows.push(y);
                break;
            }
        }
    }
    return rows;
}

/**
 * A phone held upright at its density of 3: every button's caption lies
 * clear of its 3-D edges (the edges' rows, in the window colour's greys
 * and white, hold none of its ink, and a row of the face lies between),
 * and the focused button's dotted frame lies clear of its caption.
 */
async function captionsClear(browser, file, artefacts) {
    const opened = await h.open(browser, file, { width: 390, height: 844, touch: true, ratio: 3 });
    const page = opened.page;
    await page.locator('[data-control="Button12"]').click();
    const shot = async (name) => {
        const png = path.join(artefacts, `dense-${name}.png`);
        await page.locator(`[data-control="${name}"]`).screenshot({ path: png });
        return h.readPng(png);
    };
    const face = (image, y) => {
        const i = (y * image.width + Math.floor(image.width / 2)) * 4;
        return image.rgba[i] === 212 && image.rgba[i + 1] === 208 && image.rgba[i + 2] === 200;
    };
    const inks = {};
    for (const name of ['Button1', 'Button2', 'Button3', 'Button4', 'Button5', 'Button6',
        'Button7', 'Button10']) {
        const image = await shot(name);
        const ink = inkRows(image);
        assert(ink.length > 0, `${name}: no caption seen`);
        const first = ink[0];
        const last = ink[ink.length - 1];
        assert(face(image, first - 1) && face(image, last + 1),
               `${name}: its caption's rows ${first} … ${last} of ${image.height} meet its edges`);
        inks[name] = ink;
    }
    // "gosteje", with descenders, focused: its frame's rows are not its ink's.
    await page.locator('[data-control="Button6"]').click();
    await page.locator('[data-control="Button6"].focused').waitFor({ state: 'attached' });
    const framed = inkRows(await shot('Button6')).filter((y) => !inks.Button6.includes(y));
    assert(framed.length > 0, 'the focused button shows no frame');
    const caption = inks.Button6;
    assert(framed.every((y) => y < caption[0] - 1 || y > caption[caption.length - 1] + 1),
           `the frame's rows ${framed} run through the caption's ${caption[0]} … ` +
           `${caption[caption.length - 1]}`);
    opened.clean('the dense phone');
    await opened.close();
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const browser = await h.launch();
    try {
        for (const screen of SCREENS) {
            const what = `${screen.width}x${screen.height}`;
            const opened = await h.open(browser, args.page, screen);
            const page = opened.page;
            checkPlacement(await placement(page), screen, what);
            assert.deepStrictEqual(await cutGlyphs(page, true), [], `${what}: the title's words`);
            await page.locator('[data-control="Button12"]').click();
            await page.locator('[data-control="Button1"]').click();
            assert.deepStrictEqual(await cutGlyphs(page, false), [], `${what}: the labels' words`);
            await checkReachable(page, what);
            assert.deepStrictEqual(await checkHits(page, what), [], `${what}: covered controls`);
            await page.screenshot({ path: path.join(args.artefacts, `${what}.png`) });
            // "Slika dna": Button8 under Button10 gets no hit area, and a tap
            // where one stood clicks no Button8.
            await page.locator('[data-control="Button4"]').click();
            assert.deepStrictEqual(await checkHits(page, `${what}, Slika dna`), COVERED,
                                   `${what}, Slika dna: covered controls`);
            if (screen.coveredTap) {
                await page.touchscreen.tap(...screen.coveredTap);
                const clicks = h.echoes(await h.pageLog(page));
                assert.notStrictEqual(clicks[clicks.length - 1], 'click Button8',
                                      `${what}: a tap above Razlage`);
            }
            await page.screenshot({ path: path.join(args.artefacts, `${what}-bottom.png`) });
            // The menu from the keyboard, and on a touch screen from a finger
            // held amid the picture in view.
            for (const key of ['Shift+F10', 'ContextMenu']) {
                await page.keyboard.press(key);
                await menuOpens(page, `${what}, ${key}`);
            }
            if (screen.touch) {
                const box = await page.locator('#picture').boundingBox();
                await longPress(opened, box.x + Math.min(box.width, screen.width) / 2,
                                box.y + box.height / 2, `${what}, a long press`);
            }
            await page.keyboard.press('n');
            const scale = screen.factor * (screen.ratio || 1);
            const { controls } = await h.compareWithRunner(opened, args.runner, screen.width,
                                                           args.artefacts, what, scale);
            await sameBoxes(page, controls, what);
            opened.clean(what);
            await opened.close();
        }
        await turned(browser, args.page, args.artefacts);
        await captionsClear(browser, args.page, args.artefacts);
    } finally {
        await browser.close();
    }
}

h.run(main);

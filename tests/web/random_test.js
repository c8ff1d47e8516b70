// Seeded random sequences of what a user can do with what the page shows at
// each moment (visible buttons, the arrows of visible up-downs, Tab and
// Shift+Tab, character keys), each driven through the page's own event
// handlers and then checked against the runner: the page's log must be the
// runner's for the actions it echoed, and its canvas the runner's picture
// outside the text. The sequences take turns over viewports 1024, 800 and
// 1280 wide (the last, like the first, given the design's own screen of
// 1024), each at the device pixel ratio that draws its picture at scale 1.
//
//   random_test.js PAGE RUNNER ARTEFACT_DIR [SEQUENCES [ACTIONS]]
'use strict';

const h = require('./harness');

const SCREENS = [
    { width: 1024, height: 768, ratio: 1 },
    { width: 800, height: 600, ratio: 4 / 3 },
    { width: 1280, height: 960, ratio: 0.8 },
];

/**
 * In the page: `actions` random actions from `seed`, chosen like the
 * runner's randomised sequences (mostly single, sometimes a few, now and
 * then a long run of a key or an arrow), "Konec" last where `konec` says.
 */
function drive({ seed, actions, konec }) {
    let state = seed >>> 0;
    // mulberry32: small, and the same sequence for a seed in every browser.
    const random = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const below = (n) => Math.floor(random() * n);
    const repetitions = (longest) => {
        const roll = below(100);
        return roll < 65 ? 1 : roll < 88 ? 2 + below(11) : 13 + below(longest - 12);
    };
    const special = ['n', 'N', ' ', 'č', 'Š', 'ž', '€', 'ß', '<', '#', '~', '\u{1F600}', 'Enter',
        'Backspace', 'Escape'];
    const anyKey = () => {
        const roll = below(10);
        return roll < 4 ? 'n' : roll < 7 ? special[below(special.length)]
                                         : String.fromCharCode(0x21 + below(0x5e));
    };
    const shown = (selector) => Array.from(document.querySelectorAll(selector))
        .filter((e) => !e.hidden && e.dataset.control !== 'Button3');
    const press = (key, shiftKey) => window.dispatchEvent(
        new KeyboardEvent('keydown', { key, shiftKey, bubbles: true, cancelable: true }));
    for (let i = 0; i < actions; ++i) {
        if (konec && i === actions - 1) {
            document.querySelector('[data-control="Button3"]').click();
            break;
        }
        const buttons = shown('.button');
        const upDowns = shown('.updown');
        const roll = below(100);
        if (roll < 35 && buttons.length > 0) {
            buttons[below(buttons.length)].click();
        } else if (roll < 65 && upDowns.length > 0) {
            const upDown = upDowns[below(upDowns.length)];
            const arrow = upDown.querySelector(`[data-arrow="${below(2) ? 'up' : 'down'}"]`);
            // Enough to cross the widest range, 300 positions.
            for (let n = repetitions(320); n > 0; --n) {
                arrow.dispatchEvent(new PointerEvent('pointerdown',
                                                     { button: 0, bubbles: true, cancelable: true }));
                arrow.dispatchEvent(new PointerEvent('pointerup', { bubbles: true }));
            }
        } else if (roll < 70) {
            const back = below(2) === 1;
            for (let n = repetitions(20); n > 0; --n) {
                press('Tab', back);
            }
        } else {
            const key = anyKey();
            for (let n = repetitions(400); n > 0; --n) {
                press(key, false);
            }
        }
    }
}

async function main() {
    const args = h.argumentsOf(process.argv);
    const sequences = Number(args.rest[0] || 50);
    const actions = Number(args.rest[1] || 150);
    const browser = await h.launch();
    try {
        for (const [s, screen] of SCREENS.entries()) {
            const opened = await h.open(browser, args.page, screen);
            for (let i = s; i < sequences; i += SCREENS.length) {
                if (i > s) {
                    await opened.load();
                }
                // A third of them end with "Konec", as the runner's do, on every screen.
                const konec = Math.floor(i / SCREENS.length) % 3 === 2;
                await opened.page.evaluate(drive, { seed: i + 1, actions, konec });
                const { log } = await h.compareWithRunner(opened, args.runner, screen.width,
                                                          args.artefacts, `sequence${i + 1}`);
                console.log(`sequence ${i + 1}, screen ${screen.width}: ${h.echoes(log).length} ` +
                            `actions, ${log.split('\n').length} lines of log` +
                            (log.endsWith('quit\n') ? ', ended' : ''));
            }
            opened.clean(`the sequences on a screen ${screen.width} wide`);
            await opened.close();
        }
    } finally {
        await browser.close();
    }
    console.log(`${sequences} sequences of ${actions} actions: the page is the runner's`);
}

h.run(main);

// A small WebDriver client for the engine that Playwright cannot drive
// here: WebKitGTK's WebKitWebDriver, which starts its MiniBrowser in an
// Xvfb of the test's own. It offers the few of Playwright's page methods
// that the lesson and the harness use (evaluate, a locator's click and box,
// the keyboard and the mouse, a pause, a screenshot).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');

const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
// Under the machine's own multiarch folder (x86_64-linux-gnu, aarch64-linux-gnu …).
const MINIBROWSER = fs.readdirSync('/usr/lib').map((folder) =>
    `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`).find((file) => fs.existsSync(file)) ||
    '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const XVFB = '/usr/bin/Xvfb';

// WebDriver's codes for the keys that give no printable character.
const KEYS = {
    Space: ' ', Enter: '\uE007', Backspace: '\uE003', Escape: '\uE00C', Tab: '\uE004',
    Shift: '\uE008', F10: '\uE03A',
};

function keyOf(name) {
    return KEYS[name] || name;
}

/** A port nobody listens on, for the driver. */
function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

/** An Xvfb of its own, on the display it picks (-displayfd). */
async function startXvfb() {
    const xvfb = childProcess.spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1280x1024x24',
        '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
        let text = '';
        xvfb.stdio[3].on('data', (d) => {
            text += d;
            if (text.includes('\n')) {
                resolve(`:${text.trim()}`);
            }
        });
        xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
    return { xvfb, display };
}

class WebDriverPage {
    constructor(base, session) {
        this.base = base;
        this.session = session;
        this.keyboard = {
            press: (key) => this.keys(key.split('+').map(keyOf)),
            // A held key repeats its key-down: each is a press of its own.
            down: (key) => this.keys([keyOf(key)]),
            up: async () => {},
        };
        this.mouse = {
            move: (x, y) => this.pointer([{ type: 'pointerMove', x: Math.round(x),
                y: Math.round(y), origin: 'viewport', duration: 0 }]),
            down: () => this.pointer([{ type: 'pointerDown', button: 0 }]),
            up: () => this.pointer([{ type: 'pointerUp', button: 0 }]),
        };
    }

    async call(method, path, body) {
        const response = await fetch(`${this.base}/session/${this.session}${path}`, {
            method, headers: { 'Content-Type': 'application/json' },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const answer = await response.json();
        if (!response.ok) {
            throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
        }
        return answer.value;
    }

    /**
     * Keys pressed together, in order, and let go in the reverse order.
     * WebKitWebDriver now and then answers a key with an unknown error:
     * where the page says how many actions it has taken (`counted`), a key
     * it did not take is pressed again, once.
     */
    async keys(values) {
        const actions = [...values.map((value) => ({ type: 'keyDown', value })),
            ...[...values].reverse().map((value) => ({ type: 'keyUp', value }))];
        const body = { actions: [{ type: 'key', id: 'keyboard', actions }] };
        const before = this.counted ? await this.counted() : null;
        try {
            await this.call('POST', '/actions', body);
        } catch (e) {
            if (before === null) {
                throw e;
            }
            await this.waitForTimeout(300);
            if (await this.counted() !== before) {
                return;
            }
            await this.call('POST', '/actions', body);
        }
    }

    pointer(actions) {
        return this.call('POST', '/actions', { actions: [{ type: 'pointer', id: 'mouse',
            parameters: { pointerType: 'mouse' }, actions }] });
    }

    /** A function of the page run with one argument; a promise it returns is awaited. */
    async evaluate(fn, arg) {
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve((${fn.toString()})(arguments[0])).then(
                (value) => done({ value }), (e) => done({ error: String(e && e.stack || e) }));`;
        const result = await this.call('POST', '/execute/async',
                                       { script, args: [arg === undefined ? null : arg] });
        if (result.error) {
            throw new Error(`in the page: ${result.error}`);
        }
        return result.value;
    }

    locator(selector) {
        const find = async () => {
            const found = await this.call('POST', '/element', { using: 'css selector', value: selector });
            return Object.values(found)[0];
        };
        return {
            click: async () => this.call('POST', `/element/${await find()}/click`, {}),
            boundingBox: () => this.evaluate((s) => {
                const r = document.querySelector(s).getBoundingClientRect();
                return { x: r.x, y: r.y, width: r.width, height: r.height };
            }, selector),
        };
    }

    waitForTimeout(ms) {
        return new Promise((resolve) => setTimeout(resolve, ms));
    }

    async screenshot({ path }) {
        fs.writeFileSync(path, Buffer.from(await this.call('GET', '/screenshot'), 'base64'));
    }

    async goto(address) {
        await this.call('POST', '/url', { url: address });
    }
}

/**
 * WebKitGTK's MiniBrowser driven through WebKitWebDriver in an Xvfb of its
 * own, its window made so large that its view is `width` x `height` where
 * the screen allows; null where one of them is not installed.
 */
async function webkit(width, height) {
    for (const file of [WEBKIT_DRIVER, MINIBROWSER, XVFB]) {
        if (!fs.existsSync(file)) {
            return null;
        }
    }
    const { xvfb, display } = await startXvfb();
    const port = await freePort();
    const driver = childProcess.spawn(WEBKIT_DRIVER, [`--port=${port}`], {
        env: { ...process.env, DISPLAY: display }, stdio: 'ignore',
    });
    const stop = () => {
        driver.kill();
        xvfb.kill();
    };
    try {
        const base = `http://127.0.0.1:${port}`;
        let answer = null;
        for (let tries = 0; !answer; ++tries) {
            try {
                const response = await fetch(`${base}/session`, {
                    method: 'POST', headers: { 'Content-Type': 'application/json' },
                    body: JSON.stringify({ capabilities: { alwaysMatch: {
                        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
                    } } }),
                });
                answer = (await response.json()).value;
            } catch (e) {
                if (tries > 100) {
                    throw e;
                }
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
        if (!answer.sessionId) {
            throw new Error(`WebKitWebDriver made no session: ${JSON.stringify(answer)}`);
        }
        const page = new WebDriverPage(base, answer.sessionId);
        // The window's frame and toolbar around its view, measured.
        await page.call('POST', '/window/rect', { width, height });
        const [innerWidth, innerHeight] = await page.evaluate(
            () => [window.innerWidth, window.innerHeight]);
        await page.call('POST', '/window/rect',
                        { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
        return {
            page,
            close: async () => {
                await page.call('DELETE', '').catch(() => {});
                stop();
            },
        };
    } catch (e) {
        stop();
        throw e;
    }
}

module.exports = { webkit };

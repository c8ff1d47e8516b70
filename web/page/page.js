// The page's face of the program. It makes an element for every control
// from the program's records and keeps it in step with them, hands the
// user's clicks, arrow clicks and keys on to the program, and copies what
// changed of the program's picture into the canvas. It holds no program
// logic: what a click does, what is drawn and what the log says all come
// from the program, in WebAssembly (createVodogled, inlined before this).
'use strict';

(function () {
    const FAMILY = 'Vodogled Sans';
    // The design's auto-repeat of a held arrow: a first pause, then steady clicks.
    const REPEAT_DELAY_MS = 400;
    const REPEAT_INTERVAL_MS = 60;
    // A touch held this long asks for the menu rather than tapping; one
    // that moves further than this is not a tap.
    const TAP_MS = 500;
    const TAP_SLOP = 10;
    const KINDS = ['Label', 'Button', 'UpDown', 'Memo'];
    // The menu's words, by their place in the program's list (vg_menu_word).
    const SAVE = 0;
    const COPY = 1;
    const PRINT = 2;
    const FIT = 3;
    const ACTUAL = 4;
    const SAVE_TITLE = 5;
    const PNG_1 = 6;
    const PNG_2 = 7;
    const PNG_4 = 8;
    const SVG = 9;
    const LANGUAGE = 10;
    const ENDED = 11;
    const AGAIN = 12;
    const NOT_COPIED = 13;
    const TURN = 14;
    const KEY_N = 0x6e;
    // Long enough for the first picture to be shown, short beside a person's
    // first click.
    const COMPLETE_MIRROR_MS = 300;

    const fonts = @FONTS@;
    // #log keeps the runner's log; ?lang=en or #lang=en starts in English,
    // and without either the page starts in Slovene whatever the browser's
    // language.
    const hashWords = new URLSearchParams(location.hash.slice(1));
    const logging = location.hash === '#log' || hashWords.has('log');
    const startLanguage = new URLSearchParams(location.search).get('lang') || hashWords.get('lang');
    // The design's own size, and the picture's height (every sketch draws
    // above it).
    const DESIGN_WIDTH = 1024;
    const DESIGN_HEIGHT = 768;
    const PICTURE_HEIGHT = 800;
    // Below this factor a phone held upright is asked to be turned, in a
    // line of this height above the design.
    const TURN_BELOW = 0.5;
    const TURN_HEIGHT = 24;
    // The least a finger or a pointer is given to hit, in CSS pixels.
    const HIT = 24;

    function bytesOf(base64) {
        if (Uint8Array.fromBase64) {
            return Uint8Array.fromBase64(base64);
        }
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) {
            bytes[i] = text.charCodeAt(i);
        }
        return bytes;
    }

    // The program's texts are UTF-8; a long one is decoded by its length,
    // not searched for its end.
    const UTF8 = new TextDecoder();

    function cssColour(rgb) {
        return '#' + rgb.toString(16).padStart(6, '0');
    }

    function fontOf(pixels, bold) {
        return (bold ? 'bold ' : '') + pixels + 'px "' + FAMILY + '"';
    }

    /** The character a key gives, as the desktop's keys give them, or null. */
    function characterOf(key) {
        switch (key) {
        case 'Enter':
            return 0x0d;
        case 'Backspace':
            return 0x08;
        case 'Escape':
            return 0x1b;
        default: {
            // One character, which may be two UTF-16 units.
            const code = key.codePointAt(0);
            return code !== undefined && key.length === (code > 0xffff ? 2 : 1) ? code : null;
        }
        }
    }

    /**
     * The text engine of the program's picture, which keeps what it is given:
     * cells measured as the desktop measures them (the advance rounded to
     * whole pixels, the ascent and descent each rounded), and the coverage of
     * the glyphs, rendered by the browser into a small canvas.
     */
    class Glyphs {
        constructor(metrics) {
            this.metrics = metrics;
            // A context for each font that the advances do not cover.
            this.measurers = new Map();
            this.painter = null;
        }

        /** The font's own ascent and descent at that size, unrounded. */
        extent(pixels) {
            const m = this.metrics;
            return [m.ascent * pixels / m.unitsPerEm, m.descent * pixels / m.unitsPerEm];
        }

        /**
         * A cell holds the font's whole ascent and descent: the baseline
         * below the ascent rounded up, the bottom below the descent.
         */
        ascent(pixels) {
            return Math.ceil(this.extent(pixels)[0] - 1e-9);
        }

        height(pixels) {
            return Math.ceil(this.ascent(pixels) + this.extent(pixels)[1] - 1e-9);
        }

        /**
         * A text's width as the desktop measures it, so that the words lie
         * in the boxes the desktop gives them: the sum of its characters'
         * advances and of its pairs' kernings at that size; null where the
         * desktop's measures do not cover it.
         */
        desktopWidth(text, pixels, bold) {
            // Without keeping each place: every label and caption is
            // measured as the program starts.
            return this.desktopWalk(text, pixels, bold, null);
        }

        /**
         * Where the desktop puts each character of a text, from its start,
         * and last where the text ends; null where its measures do not
         * cover the text.
         */
        desktopPlaces(text, pixels, bold) {
            const places = [];
            const end = this.desktopWalk(text, pixels, bold, (x) => places.push(x));
            if (end === null) {
                return null;
            }
            places.push(end);
            return places;
        }

        /**
         * Walks a text at the desktop's advances and kernings, calling
         * place(x) (where given) with each character's start; where the
         * text ends, or null where the measures do not cover it.
         */
        desktopWalk(text, pixels, bold, place) {
            const table = this.metrics.desktop[pixels + (bold ? 'b' : '')];
            if (!table) {
                return null;
            }
            let x = 0;
            let before = null;
            for (const character of text) {
                const advance = table.advances[character];
                if (advance === undefined) {
                    return null;
                }
                if (before !== null) {
                    x += table.kernings[before + character] || 0;
                }
                if (place) {
                    place(x);
                }
                x += advance;
                before = character;
            }
            return x;
        }

        /**
         * A text's advance as the desktop measures it, or else from the
         * font's own advance widths, the same in every browser; a character
         * the font lacks is measured by the browser in the font that stands
         * in for it.
         */
        measure(text, pixels, bold) {
            const desktop = this.desktopWidth(text, pixels, bold);
            if (desktop !== null) {
                return [desktop, this.height(pixels)];
            }
            const advances = bold ? this.metrics.boldAdvances : this.metrics.advances;
            let units = 0;
            let others = '';
            for (const character of text) {
                const advance = advances[character.codePointAt(0)];
                if (advance === undefined) {
                    others += character;
                } else {
                    units += advance;
                }
            }
            let width = units * pixels / this.metrics.unitsPerEm;
            if (others) {
                const font = fontOf(pixels, bold);
                let context = this.measurers.get(font);
                if (!context) {
                    context = document.createElement('canvas').getContext('2d');
                    context.font = font;
                    this.measurers.set(font, context);
                }
                width += context.measureText(others).width;
            }
            return [Math.round(width), this.height(pixels)];
        }

        /** Pixels of the picture (0xAARRGGBB words) as the bytes of a PNG file. */
        png(words, width, height) {
            const canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            const image = new ImageData(width, height);
            for (let i = 0; i < words.length; i += 4) {
                image.data[i] = words[i + 2];
                image.data[i + 1] = words[i + 1];
                image.data[i + 2] = words[i];
                image.data[i + 3] = 255;
            }
            canvas.getContext('2d').putImageData(image, 0, 0);
            return bytesOf(canvas.toDataURL('image/png').split(',')[1]);
        }

        coverage(text, pixels, bold, scale, width, height, out) {
            const font = fontOf(pixels * scale, bold);
            let context = this.painter;
            if (!context || context.canvas.width < width || context.canvas.height < height) {
                const canvas = document.createElement('canvas');
                // Room for the longest label at twice its size.
                canvas.width = Math.max(width, 1536);
                canvas.height = Math.max(height, 48);
                context = canvas.getContext('2d', { willReadFrequently: true });
                context.fillStyle = '#000';
                context.textBaseline = 'alphabetic';
                this.painter = context;
                this.painting = null;
            }
            if (this.painting !== font) {
                context.font = font;
                this.painting = font;
            }
            context.clearRect(0, 0, width, height);
            // Every glyph whole: the cell's device rows, rounded at a
            // fractional scale, may be a little fewer than the font's
            // ascent and descent, which then move up or, where even that is
            // not enough, are drawn that little lower.
            const [ascent, descent] = this.extent(pixels * scale);
            let baseline = Math.min(this.ascent(pixels) * scale, height - descent);
            let squeeze = 1;
            if (baseline < ascent) {
                squeeze = height / (ascent + descent);
                baseline = ascent * squeeze;
            }
            // Each character where the desktop puts it, so that every engine
            // spaces the words alike; else the words stretched to their cell.
            const places = this.desktopPlaces(text, pixels, bold);
            if (places && places[places.length - 1] > 0) {
                const step = width / places[places.length - 1];
                context.setTransform(1, 0, 0, squeeze, 0, 0);
                Array.from(text).forEach((character, i) => {
                    context.fillText(character, places[i] * step, baseline / squeeze);
                });
            } else {
                // The words span their cell, whose width the font's advances
                // at the design's size gave: at another scale the font's own
                // advances at that size differ by a little.
                const natural = context.measureText(text).width;
                const spread = natural > 0 ? width / natural : 1;
                context.setTransform(spread, 0, 0, squeeze, 0, 0);
                context.fillText(text, 0, baseline / squeeze);
            }
            context.setTransform(1, 0, 0, 1, 0, 0);
            const rgba = context.getImageData(0, 0, width, height).data;
            for (let i = 0; i < out.length; ++i) {
                out[i] = rgba[4 * i + 3];
            }
        }
    }

    /** The right-click menu of the picture, in the desktop's words. */
    class Menu {
        constructor(page) {
            this.page = page;
            this.element = document.getElementById('menu');
            this.element.addEventListener('contextmenu', (e) => e.preventDefault());
            window.addEventListener('pointerdown', (e) => {
                if (this.isOpen() && !this.element.contains(e.target)) {
                    this.close();
                }
            }, true);
            window.addEventListener('blur', () => this.close());
        }

        isOpen() {
            return !this.element.hidden;
        }

        /** The program's words for the menu, by their place in vg_menu_word. */
        word(i) {
            const m = this.page.m;
            return m.UTF8ToString(m._vg_menu_word(i));
        }

        /** The desktop's menu: save, copy, print, and the size switch. */
        open(x, y) {
            const page = this.page;
            const mark = (on) => (on ? '• ' : '');
            this.show(x, y, null, [
                [this.word(SAVE), () => this.saving(x, y)],
                [this.word(COPY), () => page.copyPicture()],
                [this.word(PRINT), () => page.print()],
                null,
                [mark(page.fitted) + this.word(FIT), () => page.setFitted(true)],
                [mark(!page.fitted) + this.word(ACTUAL), () => page.setFitted(false)],
                null,
                [this.word(LANGUAGE), () => this.languages(x, y)],
            ], 0);
        }

        /** The languages, each by its name in itself, the current one marked. */
        languages(x, y) {
            const page = this.page;
            const m = page.m;
            const items = [];
            for (let i = 0; i < m._vg_language_count(); ++i) {
                const mark = i === m._vg_current_language() ? '• ' : '';
                const code = m.UTF8ToString(m._vg_language_code(i));
                items.push([mark + m.UTF8ToString(m._vg_language_name(i)),
                            () => page.act(() => page.setLanguage(code))]);
            }
            this.show(x, y, this.word(LANGUAGE), items, 0);
        }

        /**
         * In place of the desktop's file dialog, its four types: the picture
         * is downloaded under the name the desktop offers.
         */
        saving(x, y) {
            const page = this.page;
            this.show(x, y, this.word(SAVE_TITLE), [
                [this.word(PNG_1), () => page.savePng(1)],
                [this.word(PNG_2), () => page.savePng(2)],
                [this.word(PNG_4), () => page.savePng(4)],
                [this.word(SVG), () => page.saveSvg()],
            ], 1);
        }

        show(x, y, title, items, focused) {
            this.element.replaceChildren();
            if (title) {
                const heading = document.createElement('div');
                heading.className = 'title';
                heading.textContent = title;
                this.element.appendChild(heading);
            }
            for (const item of items) {
                if (item === null) {
                    this.element.appendChild(document.createElement('hr'));
                    continue;
                }
                const button = document.createElement('button');
                button.type = 'button';
                button.setAttribute('role', 'menuitem');
                button.textContent = item[0];
                button.addEventListener('click', () => {
                    this.close();
                    item[1]();
                });
                this.element.appendChild(button);
            }
            this.element.hidden = false;
            const box = this.element.getBoundingClientRect();
            this.element.style.left = Math.max(0, Math.min(x, innerWidth - box.width)) + 'px';
            this.element.style.top = Math.max(0, Math.min(y, innerHeight - box.height)) + 'px';
            this.element.querySelectorAll('button')[focused].focus();
        }

        close() {
            this.element.hidden = true;
        }

        /** Keys while the menu is open: it takes them all. */
        key(e) {
            const buttons = Array.from(this.element.querySelectorAll('button'));
            const at = buttons.indexOf(document.activeElement);
            if (e.key === 'Escape') {
                this.close();
            } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
                const step = e.key === 'ArrowDown' ? 1 : buttons.length - 1;
                buttons[(at + step) % buttons.length].focus();
            } else if (e.key === 'Enter' || e.key === ' ') {
                if (at >= 0) {
                    buttons[at].click();
                }
            } else {
                return;
            }
            e.preventDefault();
        }
    }

    class Page {
        constructor(module) {
            this.m = module;
            this.window = document.getElementById('window');
            this.turn = document.getElementById('turn');
            this.hits = [];
            this.canvas = document.getElementById('picture');
            this.context = this.canvas.getContext('2d', { alpha: false });
            this.controls = [];
            this.focused = -1;
            this.ended = false;
            this.fitted = true;
            this.factor = 0;
            this.ratio = 0;
            this.repeat = null;
            this.touch = null;
            this.menu = new Menu(this);
            // Buttons and up-downs stand in a toolbar; the picture's words
            // are told in a polite live region, once an action.
            this.toolbar = null;
            this.description = document.getElementById('description');
        }

        /** What the last call that fills the program's numbers gave. */
        numbers(pointer, count) {
            // Most actions change no control: nothing to copy.
            if (count === 0) {
                return [];
            }
            return Array.from(this.m.HEAP32.subarray(pointer >> 2, (pointer >> 2) + count));
        }

        record(i) {
            const n = this.numbers(this.m._vg_control_record(i), 12);
            return {
                visible: n[0] === 1, left: n[1], top: n[2], width: n[3], height: n[4],
                pixels: n[5], bold: n[6] === 1, colour: n[7], horizontal: n[8] === 1,
                background: n[9], scrolls: n[10] === 1, raised: n[11] === 1,
            };
        }

        start() {
            const m = this.m;
            // The picture is made at the scale the first fitting gives.
            this.factor = this.fitting()[0];
            this.ratio = window.devicePixelRatio || 1;
            // Read once, as the desktop reads its screen when it starts: the
            // design's pixels across the page at its factor. Where the whole
            // design fits (a phone or a tablet too, at a factor below 1) the
            // screen is the design's own, so that the layout for 1024 is
            // taken and its panels stand right of the picture's curves.
            const screenWidth = Math.min(DESIGN_WIDTH, Math.floor(innerWidth / this.factor));
            m._vg_start(screenWidth, logging ? 1 : 0, this.factor * this.ratio);
            if (startLanguage) {
                this.setLanguage(startLanguage);
            }
            this.showLanguage();
            this.build();
            this.landmarks();
            this.fit(true);
            this.showFocus();
            this.window.hidden = false;
            document.documentElement.dataset.vodogled = 'running';
            // Well after the first picture is on the screen, or at the first
            // action, whichever comes first.
            setTimeout(() => m._vg_complete_mirror(), COMPLETE_MIRROR_MS);

            window.addEventListener('keydown', (e) => this.key(e), true);
            window.addEventListener('resize', () => this.fit());
            this.watchDensity();
            window.addEventListener('blur', () => this.release());
            this.canvas.addEventListener('pointerdown', (e) => this.pointerDown(e));
            this.canvas.addEventListener('pointerup', (e) => this.pointerUp(e));
            this.canvas.addEventListener('pointermove', (e) => this.pointerMove(e));
            this.canvas.addEventListener('pointercancel', () => this.forgetTouch());
            // A browser that also raises its own menu for the menu key or
            // Shift+F10 keeps it closed while the picture's is open.
            window.addEventListener('contextmenu', (e) => {
                if (this.menu.isOpen()) {
                    e.preventDefault();
                }
            });
            this.canvas.addEventListener('contextmenu', (e) => {
                e.preventDefault();
                this.forgetTouch();
                this.menu.open(e.clientX, e.clientY);
            });
            if (logging) {
                window.vodogledLog = () => m.UTF8ToString(m._vg_log());
            }
            window.vodogledBench = {
                record: (on) => m._vg_record(on ? 1 : 0),
                takeRecorded: () => this.takeRecorded(),
                memoryBytes: () => m.HEAPU8.length,
            };
        }

        /** A control's place in the page; its element is made when it is first shown. */
        build() {
            const m = this.m;
            const count = m._vg_control_count();
            for (let i = 0; i < count; ++i) {
                this.controls.push({
                    name: m.UTF8ToString(m._vg_control_name(i)),
                    kind: KINDS[m._vg_control_kind(i)],
                    element: null,
                    arrows: {},
                });
            }
        }

        /** The picture as an image described by the live region; the toolbar. */
        landmarks() {
            const m = this.m;
            const words = (k) => m.UTF8ToString(m._vg_page_words(k));
            this.canvas.setAttribute('role', 'img');
            this.canvas.setAttribute('aria-label', words(0));
            this.canvas.setAttribute('aria-describedby', 'description');
            this.description.setAttribute('aria-label', words(2));
            this.toolbar = document.createElement('div');
            this.toolbar.className = 'toolbar';
            this.toolbar.setAttribute('role', 'toolbar');
            this.toolbar.setAttribute('aria-label', words(1));
            this.window.appendChild(this.toolbar);
            this.tell();
        }

        /** The picture's words, into the live region when they changed. */
        tell() {
            const m = this.m;
            const at = m._vg_new_description();
            if (at === 0) {
                return;
            }
            const words = UTF8.decode(m.HEAPU8.subarray(at, at + m._vg_description_bytes()));
            // The region's one text node keeps its place and takes the new
            // words, rather than a new node each time.
            const node = this.description.firstChild;
            if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
                node.data = words;
            } else {
                this.description.textContent = words;
            }
        }

        /** What a screen reader says of control `i`: its name and description. */
        name(i, element) {
            const m = this.m;
            element.setAttribute('aria-label', m.UTF8ToString(m._vg_accessible(i, 0)));
            const description = m.UTF8ToString(m._vg_accessible(i, 1));
            if (description) {
                element.setAttribute('aria-description', description);
            } else {
                element.removeAttribute('aria-description');
            }
        }

        /** Every spoken name again, after a change of language. */
        rename() {
            const m = this.m;
            const words = (k) => m.UTF8ToString(m._vg_page_words(k));
            this.canvas.setAttribute('aria-label', words(0));
            this.description.setAttribute('aria-label', words(2));
            this.toolbar.setAttribute('aria-label', words(1));
            this.controls.forEach((c, i) => {
                if (!c.element) {
                    return;
                }
                if (c.kind === 'Button' || c.kind === 'UpDown') {
                    this.name(i, c.element);
                }
                if (c.kind === 'UpDown') {
                    const arrow = (k) => m.UTF8ToString(m._vg_accessible(i, k));
                    c.arrows.up.setAttribute('aria-label', arrow(2));
                    c.arrows.down.setAttribute('aria-label', arrow(3));
                } else if (c.kind === 'Memo' && c.element.hasAttribute('aria-description')) {
                    const panel = m.UTF8ToString(m._vg_accessible(i, 0));
                    c.element.setAttribute('aria-description', panel);
                }
            });
        }

        /** An up-down's range, position and the value its label shows. */
        spinValue(c, i) {
            const m = this.m;
            const shown = m.UTF8ToString(m._vg_updown_value(i));
            const [min, max, position] = this.numbers(m._vg_numbers(), 3);
            const element = c.element;
            element.setAttribute('aria-valuemin', min);
            element.setAttribute('aria-valuemax', max);
            element.setAttribute('aria-valuenow', position);
            element.setAttribute('aria-valuetext', shown);
        }

        /** The element of control `i`, in the design's order among the others. */
        make(i, record) {
            const m = this.m;
            const c = this.controls[i];
            let element;
            if (c.kind === 'Label') {
                element = document.createElement('div');
                element.className = 'label';
            } else if (c.kind === 'Button') {
                element = document.createElement('button');
                element.type = 'button';
                element.className = 'button';
                element.tabIndex = -1;
                // The window keeps the focus by its own rules, not the browser's.
                element.addEventListener('mousedown', (e) => e.preventDefault());
                element.addEventListener('click', () => this.act(() => m._vg_click(i)));
                this.name(i, element);
            } else if (c.kind === 'UpDown') {
                element = document.createElement('div');
                element.className = 'updown';
                element.setAttribute('role', 'spinbutton');
                element.tabIndex = -1;
                this.name(i, element);
                c.arrows.up = this.arrow(i, true, record.horizontal);
                c.arrows.down = this.arrow(i, false, record.horizontal);
                c.arrows.up.setAttribute('aria-label', m.UTF8ToString(m._vg_accessible(i, 2)));
                c.arrows.down.setAttribute('aria-label', m.UTF8ToString(m._vg_accessible(i, 3)));
                element.append(c.arrows.down, c.arrows.up);
            } else {
                element = document.createElement('div');
                element.className = 'memo';
                element.id = `panel-${c.name}`;
                element.textContent = m.UTF8ToString(m._vg_memo_text(i));
                // A panel's heading is a heading; its text, which scrolls, a
                // region the keyboard reaches, named by the heading beside it.
                if (record.scrolls) {
                    element.setAttribute('role', 'region');
                    element.tabIndex = 0;
                    const heading = this.controls[i - 1];
                    element.setAttribute('aria-labelledby', `panel-${heading.name}`);
                    element.setAttribute('aria-description',
                                         m.UTF8ToString(m._vg_accessible(i, 0)));
                } else {
                    element.setAttribute('role', 'heading');
                    element.setAttribute('aria-level', '2');
                }
            }
            element.dataset.control = c.name;
            if (record.raised) {
                element.style.zIndex = 1;
            }
            const parent = c.kind === 'Button' || c.kind === 'UpDown' ? this.toolbar : this.window;
            const next = this.controls.slice(i + 1)
                .find((other) => other.element && other.element.parentElement === parent);
            parent.insertBefore(element, next ? next.element : null);
            c.element = element;
        }

        arrow(index, up, horizontal) {
            const element = document.createElement('button');
            element.type = 'button';
            element.className = 'arrow';
            element.tabIndex = -1;
            element.dataset.arrow = up ? 'up' : 'down';
            const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
            svg.setAttribute('viewBox', '0 0 10 10');
            const polygon = document.createElementNS('http://www.w3.org/2000/svg', 'polygon');
            const points = horizontal ? (up ? '2.5,0 7.5,5 2.5,10' : '7.5,0 2.5,5 7.5,10')
                                      : (up ? '0,7.5 5,2.5 10,7.5' : '0,2.5 5,7.5 10,2.5');
            polygon.setAttribute('points', points);
            svg.appendChild(polygon);
            element.appendChild(svg);
            element.addEventListener('pointerdown', (e) => {
                if (e.button !== 0) {
                    return;
                }
                e.preventDefault();
                this.hold(element, index, up);
            });
            for (const type of ['pointerup', 'pointerleave', 'pointercancel']) {
                element.addEventListener(type, () => this.release());
            }
            element.addEventListener('contextmenu', (e) => e.preventDefault());
            return element;
        }

        /** A held arrow clicks at once, then again after the delay, then at the interval. */
        hold(element, index, up) {
            this.release();
            const click = () => this.act(() => this.m._vg_arrow(index, up ? 1 : 0));
            element.classList.add('held');
            const repeat = { element, interval: 0, timer: 0 };
            repeat.timer = setTimeout(() => {
                click();
                repeat.interval = setInterval(click, REPEAT_INTERVAL_MS);
            }, REPEAT_DELAY_MS);
            this.repeat = repeat;
            click();
        }

        release() {
            if (this.repeat) {
                clearTimeout(this.repeat.timer);
                clearInterval(this.repeat.interval);
                this.repeat.element.classList.remove('held');
                this.repeat = null;
            }
        }

        /** Places one control's element as its record says, at the factor. */
        update(i) {
            const c = this.controls[i];
            const r = this.record(i);
            if (!c.element) {
                if (!r.visible) {
                    return;
                }
                this.make(i, r);
            }
            const f = this.factor;
            const style = c.element.style;
            c.element.hidden = !r.visible;
            style.left = r.left * f + 'px';
            style.top = r.top * f + 'px';
            style.width = r.width * f + 'px';
            style.height = r.height * f + 'px';
            style.font = fontOf(r.pixels * f, r.bold);
            if (c.kind === 'Label') {
                c.element.textContent = this.m.UTF8ToString(this.m._vg_control_caption(i));
                c.element.style.lineHeight = r.height * f + 'px';
            }
            if (c.kind === 'Button') {
                style.color = cssColour(r.colour);
                style.lineHeight = r.height * f + 'px';
                this.caption(c, this.m.UTF8ToString(this.m._vg_control_caption(i)), r);
                this.name(i, c.element);
            }
            if (c.kind === 'Memo') {
                // The frame and the margin at the factor, so that a small
                // factor leaves the words their room.
                style.borderWidth = Math.max(1, 2 * f) + 'px';
                style.padding = `${f}px ${3 * f}px`;
                style.color = cssColour(r.colour);
                style.backgroundColor = cssColour(r.background);
                c.element.classList.toggle('scrolls', r.scrolls);
            }
            if (c.kind === 'UpDown') {
                const place = (arrow, left, top, width, height) => {
                    arrow.style.left = left * f + 'px';
                    arrow.style.top = top * f + 'px';
                    arrow.style.width = width * f + 'px';
                    arrow.style.height = height * f + 'px';
                };
                const w = r.width;
                const h = r.height;
                if (r.horizontal) {
                    place(c.arrows.down, 0, 0, Math.floor(w / 2), h);
                    place(c.arrows.up, Math.floor(w / 2), 0, w - Math.floor(w / 2), h);
                } else {
                    place(c.arrows.up, 0, 0, w, Math.floor(h / 2));
                    place(c.arrows.down, 0, Math.floor(h / 2), w, h - Math.floor(h / 2));
                }
            }
        }

        /**
         * A button's caption at the width its font's advances give, as the
         * program measures it: an engine whose own spacing is wider draws
         * it that little narrower rather than past the button's edges.
         */
        caption(c, text, r) {
            if (!c.caption) {
                c.caption = document.createElement('span');
                c.caption.className = 'caption';
                c.element.appendChild(c.caption);
            }
            const span = c.caption;
            const key = `${text}@${r.pixels}${r.bold ? 'b' : ''}@${this.factor}`;
            if (c.captionKey === key) {
                return;
            }
            c.captionKey = key;
            span.style.transform = '';
            // Each character where the desktop puts it, so that every engine
            // spaces the words alike.
            const places = this.m.glyphs.desktopPlaces(text, r.pixels, r.bold);
            if (places) {
                span.replaceChildren(...Array.from(text).map((character, i) => {
                    const letter = document.createElement('span');
                    letter.className = 'letter';
                    letter.textContent = character;
                    letter.style.width = (places[i + 1] - places[i]) * this.factor + 'px';
                    return letter;
                }));
                return;
            }
            span.textContent = text;
            const measured = this.m.glyphs.measure(text, r.pixels, r.bold)[0] * this.factor;
            const natural = span.getBoundingClientRect().width;
            if (natural > measured + 0.5) {
                span.style.transform = `scaleX(${measured / natural})`;
            }
        }

        /**
         * The factor for the window's size and whether the line that asks
         * for the phone to be turned stands above the design: the program's
         * rule, here also below 1, on a screen held upright less that line.
         */
        fitting() {
            const m = this.m;
            if (!this.fitted) {
                return [1, false];
            }
            const factor = m._vg_fit_factor(innerWidth, innerHeight);
            if (innerHeight <= innerWidth || factor >= TURN_BELOW) {
                return [factor, false];
            }
            return [m._vg_fit_factor(innerWidth, innerHeight - TURN_HEIGHT), true];
        }

        /**
         * Fits the design to the window, centred with the window colour
         * around it, draws the picture at that factor times the screen's
         * density, and places every control again. Where even the smallest
         * factor does not fit, the rest is reached by scrolling. At the
         * start the canvas is filled with the window colour, which the
         * picture starts from.
         */
        fit(starting = false) {
            const m = this.m;
            const [factor, turn] = this.fitting();
            const ratio = window.devicePixelRatio || 1;
            if (factor !== this.factor || ratio !== this.ratio) {
                m._vg_set_scale(factor * ratio);
            }
            this.factor = factor;
            this.ratio = ratio;
            this.window.dataset.factor = factor;
            const [, , deviceWidth, deviceHeight] = this.numbers(m._vg_picture_size(), 6);
            if (this.canvas.width !== deviceWidth || this.canvas.height !== deviceHeight) {
                this.canvas.width = deviceWidth;
                this.canvas.height = deviceHeight;
            }
            this.canvas.style.width = deviceWidth / ratio + 'px';
            this.canvas.style.height = deviceHeight / ratio + 'px';
            // On whole device pixels, so that the canvas is not resampled.
            const whole = (v) => Math.round(Math.max(0, v) * ratio) / ratio;
            const width = DESIGN_WIDTH * factor;
            const height = DESIGN_HEIGHT * factor;
            const above = turn ? TURN_HEIGHT : 0;
            const left = whole((innerWidth - width) / 2);
            // Where the window has less room than a hit area, all of it is
            // above the design, where the top row's hit areas reach.
            const room = innerHeight - above - height;
            const top = whole(room < HIT ? room : room / 2) + above;
            Object.assign(this.window.style, {
                left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px',
            });
            this.turn.hidden = !turn;
            Object.assign(this.turn.style, {
                left: left + 'px', top: top - TURN_HEIGHT + 'px', width: width + 'px',
                height: TURN_HEIGHT + 'px', lineHeight: TURN_HEIGHT + 'px',
            });
            // The picture below the design's height shows where there is room
            // and never asks for scrolling by itself.
            const scrolls = left + width > innerWidth + 0.5 || top + height > innerHeight + 0.5;
            this.window.parentElement.classList.toggle('scrolls', scrolls);
            if (starting) {
                this.context.fillStyle = cssColour(m._vg_window_colour());
                this.context.fillRect(0, 0, deviceWidth, deviceHeight);
                this.copy(m._vg_take_damage());
            } else {
                // A canvas given a size is cleared: the whole picture is copied.
                this.copy(m._vg_take_whole());
            }
            for (let i = 0; i < this.controls.length; ++i) {
                this.update(i);
            }
            if (starting) {
                // The hit areas once the title screen is on the screen: a
                // click before then still finds the control itself.
                requestAnimationFrame(() => setTimeout(() => {
                    if (!this.ended) {
                        this.placeHits();
                    }
                }, 0));
            } else {
                this.placeHits();
            }
        }

        /**
         * Gives every shown button and up-down arrow smaller than HIT × HIT
         * CSS pixels a hit area that size beside or around it, where no
         * other control is drawn and no other hit area lies, inside the
         * window's view where it can be: the nearest such place, the
         * smallest controls first. A click, a tap or a held press there is
         * the control's own.
         */
        placeHits() {
            const f = this.factor;
            const targets = [];
            const drawn = [];
            const rectOf = (left, top, width, height) => ({
                left: left * f, top: top * f, right: (left + width) * f, bottom: (top + height) * f,
            });
            this.controls.forEach((c, i) => {
                if (!c.element || c.element.hidden) {
                    return;
                }
                const r = this.record(i);
                if (c.kind === 'Button') {
                    const rect = rectOf(r.left, r.top, r.width, r.height);
                    targets.push({ rect, c, i, arrow: null });
                    drawn.push(rect);
                } else if (c.kind === 'UpDown') {
                    const w = r.width;
                    const h = r.height;
                    const halves = r.horizontal
                        ? [['down', 0, 0, Math.floor(w / 2), h],
                            ['up', Math.floor(w / 2), 0, w - Math.floor(w / 2), h]]
                        : [['up', 0, 0, w, Math.floor(h / 2)],
                            ['down', 0, Math.floor(h / 2), w, h - Math.floor(h / 2)]];
                    for (const [arrow, x, y, aw, ah] of halves) {
                        const rect = rectOf(r.left + x, r.top + y, aw, ah);
                        targets.push({ rect, c, i, arrow });
                        drawn.push(rect);
                    }
                } else if (c.kind === 'Memo') {
                    drawn.push(rectOf(r.left, r.top, r.width, r.height));
                }
            });
            // The window's view in the window's own coordinates.
            const view = {
                left: -this.window.offsetLeft, top: -this.window.offsetTop,
                right: innerWidth - this.window.offsetLeft,
                bottom: innerHeight - this.window.offsetTop,
            };
            // Most changes are of captions: the places stay as they were.
            const key = JSON.stringify([view, drawn, targets.map((t) => [t.c.name, t.arrow])]);
            if (key === this.hitsKey) {
                return;
            }
            this.hitsKey = key;
            const area = (a, b) => Math.max(0, Math.min(a.right, b.right) - Math.max(a.left, b.left)) *
                Math.max(0, Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top));
            const needed = targets.filter((t) => t.rect.right - t.rect.left < HIT ||
                                                 t.rect.bottom - t.rect.top < HIT);
            // In one order after another, each where it is best among those
            // placed, then each again among all the others, until none is in
            // conflict: the smallest first, the largest, from the top, from
            // the bottom, from the left, from the right.
            const size = (t) => (t.rect.right - t.rect.left) * (t.rect.bottom - t.rect.top);
            const orders = [
                (a, b) => size(a) - size(b),
                (a, b) => size(b) - size(a),
                (a, b) => a.rect.top - b.rect.top || a.rect.left - b.rect.left,
                (a, b) => b.rect.top - a.rect.top || b.rect.left - a.rect.left,
                (a, b) => a.rect.left - b.rect.left || a.rect.top - b.rect.top,
                (a, b) => b.rect.left - a.rect.left || b.rect.top - a.rect.top,
            ];
            let fewest = null;
            const tryOrder = (order) => {
                for (const t of order) {
                    t.square = null;
                }
                let conflicted = [];
                for (let round = 0; round < 8; ++round) {
                    conflicted = [];
                    for (const t of order) {
                        const others = order.filter((o) => o !== t && o.square)
                            .map((o) => o.square);
                        const best = this.bestSquare(t.rect, drawn, others, view, area);
                        t.square = best.square;
                        if (best.cost >= 1e3) {
                            conflicted.push(t);
                        }
                    }
                    if (conflicted.length === 0) {
                        break;
                    }
                }
                if (!fewest || conflicted.length < fewest.conflicts) {
                    fewest = { conflicts: conflicted.length, squares: order.map((t) => [t, t.square]) };
                }
                return conflicted;
            };
            for (const order of orders) {
                let sorted = [...needed].sort(order);
                // Those left in conflict go first the next time.
                for (let again = 0; again < 4 && fewest?.conflicts !== 0; ++again) {
                    const conflicted = tryOrder(sorted);
                    sorted = [...conflicted, ...sorted.filter((t) => !conflicted.includes(t))];
                }
                if (fewest.conflicts === 0) {
                    break;
                }
            }
            for (const [t, square] of fewest.squares) {
                t.square = square;
            }
            needed.forEach((t, k) => this.hit(k, t));
            for (let k = needed.length; k < this.hits.length; ++k) {
                this.hits[k].hidden = true;
            }
        }

        /**
         * The square of HIT x HIT nearest to the middle of `r` that
         * overlaps or borders it, clear of the drawn controls and of the
         * other squares, and in view; the least in conflict where none is.
         */
        bestSquare(r, drawn, others, view, area) {
            const cx = (r.left + r.right) / 2;
            const cy = (r.top + r.bottom) / 2;
            const near = (a) => a.right > r.left - HIT && a.left < r.right + HIT &&
                a.bottom > r.top - HIT && a.top < r.bottom + HIT;
            const obstacles = drawn.filter((o) => o !== r && near(o)).concat(others.filter(near));
            let best = null;
            for (let y = Math.floor(r.top - HIT); y <= Math.ceil(r.bottom); ++y) {
                for (let x = Math.floor(r.left - HIT); x <= Math.ceil(r.right); ++x) {
                    const square = { left: x, top: y, right: x + HIT, bottom: y + HIT };
                    const alongX = square.left < r.right && square.right > r.left;
                    const alongY = square.top < r.bottom && square.bottom > r.top;
                    if (!alongX && !alongY) {
                        continue;
                    }
                    let overlap = 0;
                    for (const other of obstacles) {
                        overlap += area(square, other);
                    }
                    const outside = HIT * HIT - area(square, view);
                    const distance = Math.hypot(x + HIT / 2 - cx, y + HIT / 2 - cy);
                    const cost = overlap * 1e6 + outside * 1e3 + distance;
                    if (!best || cost < best.cost) {
                        best = { square, cost };
                    }
                }
            }
            return best;
        }

        /** The k-th hit area, over `t.square`, doing what its control does. */
        hit(k, t) {
            let element = this.hits[k];
            if (!element) {
                element = document.createElement('div');
                element.className = 'hit';
                element.addEventListener('mousedown', (e) => e.preventDefault());
                element.addEventListener('contextmenu', (e) => e.preventDefault());
                element.addEventListener('click', () => {
                    const target = element.target;
                    if (!target.arrow) {
                        this.act(() => this.m._vg_click(target.i));
                    }
                });
                element.addEventListener('pointerdown', (e) => {
                    const target = element.target;
                    if (target.arrow && e.button === 0) {
                        e.preventDefault();
                        this.hold(target.c.arrows[target.arrow], target.i, target.arrow === 'up');
                    }
                });
                for (const type of ['pointerup', 'pointerleave', 'pointercancel']) {
                    element.addEventListener(type, () => {
                        if (element.target.arrow) {
                            this.release();
                        }
                    });
                }
                // Above the picture, beneath every control.
                this.window.insertBefore(element, this.canvas.nextSibling);
                this.hits[k] = element;
            }
            element.target = t;
            element.hidden = false;
            element.dataset.hit = t.c.name;
            if (t.arrow) {
                element.dataset.arrow = t.arrow;
            } else {
                delete element.dataset.arrow;
            }
            Object.assign(element.style, {
                left: t.square.left + 'px', top: t.square.top + 'px',
                width: t.square.right - t.square.left + 'px',
                height: t.square.bottom - t.square.top + 'px',
            });
        }

        /** A window moved to a screen of another density is drawn at that density. */
        watchDensity() {
            const density = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
            density.addEventListener('change', () => {
                this.fit();
                this.watchDensity();
            }, { once: true });
        }

        setFitted(fitted) {
            this.fitted = fitted;
            this.fit();
        }

        /**
         * Puts `count` changed device rectangles of the picture into the
         * canvas, each from one image over the program's mirror of it.
         */
        copy(count) {
            if (count === 0) {
                return;
            }
            const m = this.m;
            const at = m._vg_numbers() >> 2;
            const boxes = m.HEAP32.slice(at, at + 4 * count);
            const image = this.mirrorImage();
            for (let k = 0; k < boxes.length; k += 4) {
                this.context.putImageData(image, 0, 0, boxes[k], boxes[k + 1], boxes[k + 2],
                                          boxes[k + 3]);
            }
        }

        /** The image over the mirror, made again where the mirror moved or grew. */
        mirrorImage() {
            const m = this.m;
            const at = m._vg_mirror();
            const width = m._vg_mirror_width();
            const height = m._vg_mirror_height();
            const kept = this.mirror;
            if (!kept || kept.buffer !== m.HEAPU8.buffer || kept.at !== at ||
                kept.width !== width || kept.height !== height) {
                const bytes = new Uint8ClampedArray(m.HEAPU8.buffer, at, width * height * 4);
                this.mirror = {
                    buffer: m.HEAPU8.buffer, at, width, height,
                    image: new ImageData(bytes, width, height),
                };
            }
            return this.mirror.image;
        }

        /** After each action: what changed of the picture and of the controls. */
        refresh() {
            const m = this.m;
            this.copy(m._vg_take_damage());
            const count = m._vg_take_changed();
            const changed = this.numbers(m._vg_numbers(), count);
            for (const i of changed) {
                this.update(i);
            }
            // An arrow moves an up-down's position, which no record shows:
            // the program names the up-downs whose values changed.
            const values = m._vg_take_changed_values();
            for (const i of this.numbers(m._vg_numbers(), values)) {
                if (this.controls[i].element) {
                    this.spinValue(this.controls[i], i);
                }
            }
            this.tell();
            if (changed.length > 0) {
                this.placeHits();
            }
            this.showFocus();
            if (m._vg_ended()) {
                this.end();
            }
        }

        act(perform) {
            if (this.ended) {
                return;
            }
            this.m._vg_complete_mirror();
            perform();
            this.showLanguage();
            this.refresh();
        }

        showFocus() {
            const focused = this.m._vg_focus();
            if (focused === this.focused) {
                return;
            }
            // Only a shown control has the focus, and a shown control has its element.
            if (this.focused >= 0 && this.controls[this.focused].element) {
                this.controls[this.focused].element.classList.remove('focused');
            }
            if (focused >= 0 && this.controls[focused].element) {
                this.controls[focused].element.classList.add('focused');
                // The browser's focus follows, for a screen reader to say.
                this.controls[focused].element.focus({ preventScroll: true });
            } else if (this.window.contains(document.activeElement)) {
                document.activeElement.blur();
            }
            this.focused = focused;
        }

        key(e) {
            if (this.ended) {
                return;
            }
            if (this.menu.isOpen()) {
                this.menu.key(e);
                return;
            }
            if (e.isComposing || e.key === 'Dead' || e.key === 'Process') {
                return;
            }
            // The menu's own key and Shift+F10 open the picture's menu, as a
            // right-click does, amid the part of the picture in view.
            if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)) {
                e.preventDefault();
                const box = this.canvas.getBoundingClientRect();
                const middle = (from, to, size) => (Math.max(from, 0) + Math.min(to, size)) / 2;
                this.menu.open(middle(box.left, box.right, innerWidth),
                               middle(box.top, box.bottom, innerHeight));
                return;
            }
            if (e.key === 'Tab') {
                e.preventDefault();
                this.act(() => this.m._vg_tab(e.shiftKey ? 0 : 1));
                return;
            }
            // The browser's own shortcuts; AltGr, which gives characters, is
            // Ctrl and Alt together.
            if (e.metaKey || (e.ctrlKey && !e.altKey)) {
                return;
            }
            const code = characterOf(e.key);
            if (code === null) {
                this.navigate(e);
                return;
            }
            e.preventDefault();
            this.act(() => this.m._vg_key(code));
        }

        /**
         * The arrow and page keys go to a focused up-down or panel through
         * the program: an up-down's arrow is clicked as by the mouse, and a
         * panel the program names is scrolled. Home and End scroll a panel.
         */
        navigate(e) {
            const c = this.focused >= 0 ? this.controls[this.focused] : null;
            if (!c || (c.kind !== 'Memo' && c.kind !== 'UpDown') || !c.element) {
                return;
            }
            const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown'];
            const k = keys.indexOf(e.key);
            if (k < 0 && c.kind === 'UpDown') {
                return;
            }
            let panel = null;
            if (k >= 0) {
                e.preventDefault();
                this.act(() => {
                    const memo = this.m._vg_navigate(k);
                    panel = memo >= 0 ? this.controls[memo].element : null;
                });
            } else {
                panel = c.element;
            }
            if (!panel) {
                return;
            }
            const line = parseFloat(getComputedStyle(panel).fontSize) * 1.2;
            const steps = {
                ArrowDown: line, ArrowRight: line, ArrowUp: -line, ArrowLeft: -line,
                PageDown: panel.clientHeight - line, PageUp: line - panel.clientHeight,
                Home: -panel.scrollHeight, End: panel.scrollHeight,
            };
            if (e.key in steps) {
                e.preventDefault();
                panel.scrollTop += steps[e.key];
            }
        }

        /**
         * A tap on the picture on a touch screen is a press of "n"; a touch
         * held for TAP_MS opens the picture's menu where it is, as a
         * right-click does.
         */
        pointerDown(e) {
            this.forgetTouch();
            if (e.pointerType !== 'touch' && e.pointerType !== 'pen') {
                return;
            }
            const touch = { id: e.pointerId, at: e.timeStamp, x: e.clientX, y: e.clientY };
            touch.timer = setTimeout(() => {
                this.touch = null;
                this.menu.open(touch.x, touch.y);
            }, TAP_MS);
            this.touch = touch;
        }

        /** A touch that moves further than a tap is the browser's, to scroll or zoom. */
        pointerMove(e) {
            const touch = this.touch;
            if (touch && touch.id === e.pointerId &&
                Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > TAP_SLOP) {
                this.forgetTouch();
            }
        }

        pointerUp(e) {
            const touch = this.touch;
            this.forgetTouch();
            if (touch && touch.id === e.pointerId && e.timeStamp - touch.at < TAP_MS) {
                this.act(() => this.m._vg_key(KEY_N));
            }
        }

        /** The page's own words and its html lang, in the program's language. */
        showLanguage() {
            const m = this.m;
            const language = m._vg_current_language();
            // Writing the document on every key press would make the browser
            // lay the page out again each time: only a change is written.
            if (language === this.shownLanguage) {
                return;
            }
            this.shownLanguage = language;
            document.documentElement.lang = m.UTF8ToString(m._vg_language_code(language));
            this.turn.textContent = this.menu.word(TURN);
            if (this.toolbar) {
                this.rename();
            }
        }

        /** The program in the language of the code, as the runner's `lang`. */
        setLanguage(code) {
            const m = this.m;
            for (let i = 0; i < m._vg_language_count(); ++i) {
                if (m.UTF8ToString(m._vg_language_code(i)) === code) {
                    m._vg_language(i);
                    return;
                }
            }
            console.warn('Vodogled: no language ' + code);
        }

        forgetTouch() {
            if (this.touch) {
                clearTimeout(this.touch.timer);
                this.touch = null;
            }
        }

        end() {
            this.ended = true;
            this.release();
            this.forgetTouch();
            this.menu.close();
            const ended = document.createElement('div');
            ended.id = 'ended';
            const said = document.createElement('p');
            said.textContent = this.menu.word(ENDED);
            const again = document.createElement('a');
            again.href = location.href;
            again.textContent = this.menu.word(AGAIN);
            again.addEventListener('click', (e) => {
                e.preventDefault();
                location.reload();
            });
            const line = document.createElement('p');
            line.appendChild(again);
            ended.append(said, line);
            document.body.replaceChildren(ended);
            document.documentElement.dataset.vodogled = 'ended';
        }

        /** What the desktop saves and copies, drawn at `scale`, in a canvas (`paper`: on white). */
        savedPicture(scale, paper = false) {
            const m = this.m;
            const [width, height] = this.numbers(m._vg_saved_picture(scale, paper ? 1 : 0), 2);
            const canvas = document.createElement('canvas');
            canvas.width = width;
            canvas.height = height;
            const bytes = new Uint8ClampedArray(m.HEAPU8.buffer, m._vg_rgba(), width * height * 4);
            canvas.getContext('2d').putImageData(new ImageData(bytes.slice(), width, height), 0, 0);
            return canvas;
        }

        download(blob, name) {
            const url = URL.createObjectURL(blob);
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(url), 1000);
        }

        savePng(scale) {
            const name = this.m.UTF8ToString(this.m._vg_picture_name(0));
            this.savedPicture(scale).toBlob((blob) => this.download(blob, name), 'image/png');
        }

        saveSvg() {
            const m = this.m;
            const svg = m.UTF8ToString(m._vg_saved_svg());
            this.download(new Blob([svg], { type: 'image/svg+xml' }),
                          m.UTF8ToString(m._vg_picture_name(1)));
        }

        /** At 2×, as the desktop copies it. */
        copyPicture() {
            const canvas = this.savedPicture(2);
            const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
            navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch((e) => {
                console.warn(this.menu.word(NOT_COPIED) + e.message);
            });
        }

        /**
         * At 4×, drawn again on white by the program, fitted to a landscape
         * page by the print styles: the window colour, and the strokes that
         * erase in it, become the paper's, and the words' edges blend into
         * white.
         */
        print() {
            const canvas = this.savedPicture(4, true);
            canvas.id = 'printed';
            document.body.appendChild(canvas);
            window.addEventListener('afterprint', () => canvas.remove(), { once: true });
            window.print();
        }

        takeRecorded() {
            const m = this.m;
            const count = m._vg_take_recorded();
            const n = this.numbers(m._vg_numbers(), 7 * count);
            const ops = [];
            for (let i = 0; i < count; ++i) {
                const op = n.slice(7 * i, 7 * i + 7);
                ops.push({
                    kind: op[0], value: op[1], x1: op[2], y1: op[3], x2: op[4], y2: op[5],
                    text: op[6] ? m.UTF8ToString(m._vg_op_text(i)) : '',
                });
            }
            return ops;
        }
    }

    async function main() {
        // The program, inlined gzipped as data rather than script, is
        // inflated and compiled while the fonts load.
        const packed = bytesOf(document.getElementById('core').textContent);
        const inflated = new Response(packed).body.pipeThrough(new DecompressionStream('gzip'));
        const core = new Response(inflated).arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        const faces = [
            new FontFace(FAMILY, bytesOf(fonts.regular).buffer),
            new FontFace(FAMILY, bytesOf(fonts.bold).buffer, { weight: 'bold' }),
        ];
        await Promise.all(faces.map((face) => face.load()));
        for (const face of faces) {
            document.fonts.add(face);
        }
        const module = await createVodogled({
            glyphs: new Glyphs(fonts),
            instantiateWasm(imports, receive) {
                core.then((compiled) => WebAssembly.instantiate(compiled, imports)
                    .then((instance) => receive(instance, compiled)))
                    .catch((e) => console.error(e));
                return {};
            },
        });
        new Page(module).start();
    }

    main().catch((e) => {
        console.error(e);
        document.body.textContent = 'VODOGLED se ni mogel zagnati: ' + e.message;
    });
})();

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
    // A touch held longer than this asks for the menu rather than tapping.
    const TAP_MS = 500;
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
    // Read once, as the desktop reads its screen when it starts.
    const screenWidth = window.innerWidth;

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
            const codes = Array.from(key);
            return codes.length === 1 ? codes[0].codePointAt(0) : null;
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

        ascent(pixels) {
            return Math.round(this.metrics.ascent * pixels / this.metrics.unitsPerEm);
        }

        height(pixels) {
            return this.ascent(pixels) +
                Math.round(this.metrics.descent * pixels / this.metrics.unitsPerEm);
        }

        /**
         * A text's advance from the font's own advance widths, the same in
         * every browser; a character the font lacks is measured by the
         * browser in the font that stands in for it.
         */
        measure(text, pixels, bold) {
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
            // The words span their cell, whose width the font's advances at
            // the design's size gave: at another scale the font's own
            // advances at that size differ by a little.
            const natural = context.measureText(text).width;
            const spread = natural > 0 ? width / natural : 1;
            context.setTransform(spread, 0, 0, 1, 0, 0);
            context.fillText(text, 0, this.ascent(pixels) * scale);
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
        }

        /** What the last call that fills the program's numbers gave. */
        numbers(pointer, count) {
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
            this.factor = m._vg_fit_factor(innerWidth, innerHeight);
            this.ratio = window.devicePixelRatio || 1;
            m._vg_start(screenWidth, logging ? 1 : 0, this.factor * this.ratio);
            if (startLanguage) {
                this.setLanguage(startLanguage);
            }
            this.build();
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
            this.canvas.addEventListener('pointercancel', () => {
                this.touch = null;
            });
            this.canvas.addEventListener('contextmenu', (e) => {
                e.preventDefault();
                this.touch = null;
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
            } else if (c.kind === 'UpDown') {
                element = document.createElement('div');
                element.className = 'updown';
                c.arrows.up = this.arrow(i, true, record.horizontal);
                c.arrows.down = this.arrow(i, false, record.horizontal);
                element.append(c.arrows.down, c.arrows.up);
            } else {
                element = document.createElement('div');
                element.className = 'memo';
                element.textContent = m.UTF8ToString(m._vg_memo_text(i));
            }
            element.dataset.control = c.name;
            if (record.raised) {
                element.style.zIndex = 1;
            }
            const next = this.controls.slice(i + 1).find((other) => other.element);
            this.window.insertBefore(element, next ? next.element : null);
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
            if (c.kind === 'Label' || c.kind === 'Button') {
                c.element.textContent = this.m.UTF8ToString(this.m._vg_control_caption(i));
                c.element.style.lineHeight = r.height * f + 'px';
            }
            if (c.kind === 'Button') {
                style.color = cssColour(r.colour);
            }
            if (c.kind === 'Memo') {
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
         * Fits the design to the window by the program's rule (here also
         * below 1), draws the picture at that factor times the screen's
         * density, and places every control again. At the start the canvas
         * is filled with the window colour, which the picture starts from.
         */
        fit(starting = false) {
            const m = this.m;
            const factor = this.fitted ? m._vg_fit_factor(innerWidth, innerHeight) : 1;
            const ratio = window.devicePixelRatio || 1;
            // The picture covers the window, as the desktop's grows with its window.
            m._vg_grow(Math.ceil(innerWidth / factor), Math.ceil(innerHeight / factor));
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
            // The language button or the menu may have changed it.
            const m = this.m;
            document.documentElement.lang = m.UTF8ToString(
                m._vg_language_code(m._vg_current_language()));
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
            // The menu's own key opens the picture's menu, as a right-click does.
            if (e.key === 'ContextMenu') {
                e.preventDefault();
                const box = this.canvas.getBoundingClientRect();
                this.menu.open(box.left + innerWidth / 3, box.top + innerHeight / 3);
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
                this.scrollPanel(e);
                return;
            }
            e.preventDefault();
            this.act(() => this.m._vg_key(code));
        }

        /** The keys that give no character still scroll a focused panel. */
        scrollPanel(e) {
            const c = this.focused >= 0 ? this.controls[this.focused] : null;
            if (!c || c.kind !== 'Memo' || !c.element) {
                return;
            }
            const panel = c.element;
            const line = parseFloat(getComputedStyle(panel).fontSize) * 1.2;
            const steps = {
                ArrowDown: line, ArrowUp: -line, PageDown: panel.clientHeight - line,
                PageUp: line - panel.clientHeight, Home: -panel.scrollHeight,
                End: panel.scrollHeight,
            };
            if (e.key in steps) {
                e.preventDefault();
                panel.scrollTop += steps[e.key];
            }
        }

        /** A tap on the picture on a touch screen is a press of "n". */
        pointerDown(e) {
            this.touch = e.pointerType === 'touch' ? { id: e.pointerId, at: e.timeStamp } : null;
        }

        pointerUp(e) {
            const touch = this.touch;
            this.touch = null;
            if (touch && touch.id === e.pointerId && e.timeStamp - touch.at < TAP_MS) {
                this.act(() => this.m._vg_key(KEY_N));
            }
        }

        /** The program in the language of the code, as the runner's `lang`. */
        setLanguage(code) {
            const m = this.m;
            for (let i = 0; i < m._vg_language_count(); ++i) {
                if (m.UTF8ToString(m._vg_language_code(i)) === code) {
                    m._vg_language(i);
                    document.documentElement.lang = code;
                    return;
                }
            }
            console.warn('Vodogled: no language ' + code);
        }

        end() {
            this.ended = true;
            this.release();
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

        /** What the desktop saves and copies, drawn at `scale`, in a canvas. */
        savedPicture(scale) {
            const m = this.m;
            const [width, height] = this.numbers(m._vg_saved_picture(scale), 2);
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

        /** At 4×, fitted to the page by the print styles. */
        print() {
            const canvas = this.savedPicture(4);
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
        // The program, inlined as data rather than script, is compiled while
        // the fonts load.
        const core = WebAssembly.compile(bytesOf(document.getElementById('core').textContent));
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

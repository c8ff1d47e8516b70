// The page's face of the program. It makes an element for every control
// from the program's records and keeps it in step with them, hands the
// user's clicks, arrow clicks and keys on to the program, and copies what
// changed of the program's picture into the canvas. It holds no program
// logic: what a click does, what is drawn and what the log says all come
// from the program, in WebAssembly; the design's numbers and rules too.

/* global Address, ArrowRepeat, ControlElements, HitAreas, Keys, Layout, LessonStrip, MENU_WORDS,
   Menu, PictureCanvas, SavedPicture, Spoken, Touches, offerReaders, showEnded */
/* exported Page */

// The kinds of control, by the program's number for each (vg_control_kind).
const KINDS = ['Label', 'Button', 'UpDown', 'Memo'];
// Long enough for the first picture to be shown, short beside a person's
// first click.
const COMPLETE_MIRROR_MS = 300;

class Page {
    /**
     * `options`: whether the page keeps the runner's log, the language to
     * start in and the choices shown beside the sketches.
     */
    constructor(module, options) {
        this.m = module;
        this.options = options;
        // The design's numbers and the page's own, as the program gives them.
        this.design = JSON.parse(module.UTF8ToString(module._vg_page_design()));
        this.window = document.getElementById('window');
        this.turn = document.getElementById('turn');
        this.canvas = new PictureCanvas(module);
        this.controls = [];
        this.focused = -1;
        this.ended = false;
        this.putsMeasured = false;
        this.fitted = true;
        this.factor = 0;
        this.ratio = 0;
        this.arrows = new ArrowRepeat(this.design.repeatDelayMs, this.design.repeatIntervalMs);
        this.menu = new Menu(this);
        this.saved = new SavedPicture(this);
        this.keys = new Keys(this);
        this.touches = new Touches(this);
        this.layout = new Layout(this);
        this.elements = new ControlElements(this);
        this.hits = new HitAreas(this, this.design.hit);
        // Buttons and up-downs stand in a toolbar; what each action did is
        // told in a polite live region.
        this.spoken = new Spoken(this);
        this.toolbar = null;
        this.lesson = new LessonStrip(this);
        this.address = new Address(this);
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
        this.factor = this.layout.fitting()[0];
        this.ratio = window.devicePixelRatio || 1;
        // The screen is read once, as the desktop reads its screen when it
        // starts: the program takes the screen it is given from the page's
        // width at its factor.
        m._vg_start(innerWidth, this.options.logging ? 1 : 0, this.factor, this.ratio);
        this.address.startLanguage(this.options.languages);
        this.address.startShown(this.options.shown);
        this.showLanguage();
        this.build();
        this.toolbar = this.spoken.landmarks();
        this.layout.fit(true);
        this.showFocus();
        this.window.hidden = false;
        this.restoreFocus();
        document.documentElement.dataset.vodogled = 'running';
        // Well after the first picture is on the screen, or at the first
        // action, whichever comes first.
        setTimeout(() => m._vg_complete_mirror(), COMPLETE_MIRROR_MS);
        // Once the first picture is on the screen, or at the first action.
        requestAnimationFrame(() => setTimeout(() => this.measurePuts(), 0));
        this.listen();
        if (this.options.lesson !== null) {
            this.lesson.fromAddress(this.options.lesson);
        }
        offerReaders(this, this.options.logging);
    }

    listen() {
        const canvas = this.canvas.element;
        window.addEventListener('keydown', (e) => this.keys.key(e), true);
        window.addEventListener('resize', () => this.layout.fit());
        this.layout.watchDensity();
        window.addEventListener('blur', () => this.arrows.release());
        this.touches.listen(canvas);
        this.saved.listen();
        this.lesson.listen();
        // A browser that also raises its own menu for the menu key or
        // Shift+F10 keeps it closed while the picture's is open.
        window.addEventListener('contextmenu', (e) => {
            if (this.menu.isOpen()) {
                e.preventDefault();
            }
        });
        canvas.addEventListener('contextmenu', (e) => {
            e.preventDefault();
            this.touches.forget();
            this.menu.open(e.clientX, e.clientY);
        });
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

    /** After each action: what changed of the picture and of the controls. */
    refresh() {
        const m = this.m;
        this.canvas.copy(m._vg_take_damage());
        const count = m._vg_take_changed();
        const changed = this.numbers(m._vg_numbers(), count);
        for (const i of changed) {
            this.elements.update(i);
        }
        // An arrow moves an up-down's position, which no record shows:
        // the program names the up-downs whose values changed.
        const values = m._vg_take_changed_values();
        for (const i of this.numbers(m._vg_numbers(), values)) {
            if (this.controls[i].element) {
                this.elements.spinValue(this.controls[i], i);
            }
        }
        this.spoken.tell();
        this.lesson.refresh();
        if (changed.length > 0) {
            this.hits.place();
        }
        this.showFocus();
        if (m._vg_ended()) {
            this.end();
        }
    }

    /**
     * Tells the program what one more rectangle put into the canvas costs
     * in this browser, measured once, while the canvas shows all of the
     * picture: the mirror is completed first.
     */
    measurePuts() {
        if (this.putsMeasured || this.ended) {
            return;
        }
        this.putsMeasured = true;
        this.m._vg_complete_mirror();
        try {
            this.m._vg_set_put_cost(this.canvas.putCost());
        } catch (e) {
            // The program keeps its own figure.
            console.warn('Vodogled: the canvas could not be timed', e);
        }
    }

    /** Runs `perform`, an action of the program, and shows what it changed. */
    act(perform) {
        if (this.ended) {
            return;
        }
        this.measurePuts();
        this.m._vg_complete_mirror();
        perform();
        this.showLanguage();
        this.refresh();
        // A change of language that cannot draw the picture again offers to
        // start the sketch afresh: asked once the change is shown.
        if (this.m._vg_afresh_offered() && window.confirm(this.menu.word(MENU_WORDS.AFRESH))) {
            this.act(() => this.m._vg_afresh());
        }
        // "Konec" held while a recording would be lost: asked, and ended
        // once the recording is saved or dropped.
        if (this.m._vg_end_offered()) {
            this.lesson.recording.whenKept(() => this.act(() => this.m._vg_end()));
        }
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
        this.restoreFocus();
    }

    /**
     * The browser's focus where the program's is, for a screen reader to
     * say: on the focused control's element, or where no control has the
     * focus on the picture, which the keys then act on (never the page's
     * body, which a screen reader would read from its start).
     */
    restoreFocus() {
        const c = this.focused >= 0 ? this.controls[this.focused] : null;
        const target = c && c.element ? c.element : this.canvas.element;
        if (document.activeElement !== target) {
            target.focus({ preventScroll: true });
        }
    }

    setFitted(fitted) {
        this.fitted = fitted;
        this.layout.fit();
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
        this.turn.textContent = this.menu.word(MENU_WORDS.TURN);
        if (this.toolbar) {
            this.spoken.rename();
            this.elements.rename();
        }
    }

    end() {
        this.ended = true;
        this.arrows.release();
        this.touches.forget();
        this.menu.close();
        showEnded(this.spoken.announcement, this.menu.word(MENU_WORDS.AGAIN));
    }
}

// A lesson's strip: the note of the step shown, "Nazaj", "Naprej", the
// step's number of all and "Končaj lekcijo", as the program describes it
// (vg_new_strip) after every action, placed at the factor. Its buttons stay
// out of the Tab order and take no focus; they have keys of their own,
// and answer a click or a tap.

/* global LessonLink, LessonRecording, bytesOf, putText, showMessage */
/* exported LessonStrip */

class LessonStrip {
    constructor(page) {
        this.page = page;
        this.strip = null;
        this.element = null;
        this.note = null;
        this.counter = null;
        this.buttons = new Map();
        // The file a lesson was last opened from: its name and its bytes.
        this.file = null;
        this.link = new LessonLink(page);
        this.recording = new LessonRecording(page);
    }

    /** The strip as the program describes it now, shown where it changed. */
    refresh() {
        const m = this.page.m;
        const described = m._vg_new_strip();
        if (described === 0) {
            return;
        }
        this.strip = JSON.parse(m.UTF8ToString(described));
        this.show();
    }

    make() {
        const element = document.createElement('div');
        element.id = 'lesson';
        element.setAttribute('role', 'region');
        this.note = document.createElement('div');
        this.note.className = 'lesson-note';
        this.counter = document.createElement('div');
        this.counter.className = 'lesson-counter';
        element.append(this.note, this.counter);
        // Beside the design, in the view: below it where a small screen
        // leaves room there.
        this.page.window.parentElement.appendChild(element);
        this.element = element;
    }

    button(b) {
        let element = this.buttons.get(b.id);
        if (!element) {
            element = document.createElement('button');
            element.type = 'button';
            element.className = 'button';
            element.tabIndex = -1;
            element.dataset.lesson = b.id;
            element.addEventListener('mousedown', (e) => e.preventDefault());
            element.addEventListener('click', () => this.choose(b.id));
            this.element.appendChild(element);
            this.buttons.set(b.id, element);
        }
        return element;
    }

    show() {
        const s = this.strip;
        if (!s.shown) {
            if (this.element) {
                this.element.hidden = true;
            }
            return;
        }
        if (!this.element) {
            this.make();
        }
        this.element.hidden = false;
        this.element.setAttribute('aria-label', s.name);
        if (this.note.textContent !== s.text) {
            this.note.textContent = s.text;
            this.note.scrollTop = 0;
        }
        this.counter.textContent = s.counter;
        this.counter.setAttribute('aria-label', s.counterSpoken);
        for (const b of s.buttons) {
            const element = this.button(b);
            element.textContent = b.words;
            element.disabled = !b.enabled;
            element.setAttribute('aria-description', b.spoken);
        }
        // A recording's strip has none of a lesson's buttons.
        for (const [id, element] of this.buttons) {
            element.hidden = !s.buttons.some((b) => b.id === id);
        }
        this.place();
    }

    /**
     * The strip and its parts where their boxes lie, at the factor. Where
     * the design is drawn below its size (a phone), the strip goes where
     * its words can be read and its buttons be hit: below the design, as
     * wide as it, where the view has room there (a phone upright); else
     * beside it, in the room right of it (a phone on its side), its row of
     * buttons in two rows at a size a finger hits and its note below them.
     */
    place() {
        const s = this.strip;
        if (!s || !s.shown || !this.element) {
            return;
        }
        const page = this.page;
        const style = page.window.style;
        const [windowLeft, windowTop] = [parseFloat(style.left), parseFloat(style.top)];
        const [windowWidth, windowHeight] = [parseFloat(style.width), parseFloat(style.height)];
        const [left, top, right, bottom] = s.box;
        const parts = [...s.buttons.map((b) => [this.buttons.get(b.id), b.box]),
            [this.counter, s.counterBox]].sort((a, b) => a[1][0] - b[1][0]);
        // Each part's place in the strip, at the factor f: [x, y, width, height].
        const within = (box, f) => [(box[0] - left) * f, (box[1] - top) * f,
            (box[2] - box[0]) * f, (box[3] - box[1]) * f];
        let f = page.factor;
        let frame = [windowLeft + left * f, windowTop + top * f, (right - left) * f, (bottom - top) * f];
        let places = parts.map(([, box]) => within(box, f));
        let note = within(s.textBox, f);
        const wide = windowWidth / (right - left);
        const below = innerHeight - (windowTop + windowHeight);
        const column = this.column(innerWidth - (windowLeft + windowWidth), windowHeight, parts);
        if (page.factor < 1 && wide > page.factor && below >= (bottom - top) * wide + 16) {
            f = wide;
            frame = [windowLeft, windowTop + windowHeight + 8, (right - left) * f, (bottom - top) * f];
            places = parts.map(([, box]) => within(box, f));
            note = within(s.textBox, f);
        } else if (page.factor < 1 && column) {
            f = column.factor;
            frame = [windowLeft + windowWidth + 4, windowTop, column.width, windowHeight];
            places = column.places;
            note = [0, column.height, column.width, windowHeight - column.height];
        }
        const put = (element, [x, y, width, height]) => {
            Object.assign(element.style, {
                left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px',
                fontSize: 11 * f + 'px',
            });
        };
        put(this.element, frame);
        put(this.note, note);
        parts.forEach(([element], i) => {
            put(element, places[i]);
            // The counter's words in the middle of its row, a button's inside its edges.
            element.style.lineHeight = places[i][3] - (element === this.counter ? 0 : 2 * f) + 'px';
        });
        this.factor = f;
    }

    /**
     * The strip as a column `room` wide right of the design and `height`
     * tall: the row's parts (left to right) in two rows at a factor at
     * which a button is as tall as a finger's hit, no larger than 1.5, and
     * the note below them; null where the room is too narrow for that.
     */
    column(room, height, parts) {
        const gap = 2;
        const width = room - 8;
        const half = Math.ceil(parts.length / 2);
        const rows = [parts.slice(0, half), parts.slice(half)].filter((row) => row.length > 0);
        const across = Math.max(...rows.map((row) => row.reduce(
            (sum, [, box]) => sum + box[2] - box[0], 0) + gap * (row.length - 1)));
        const rowHeight = parts[0][1][3] - parts[0][1][1];
        const factor = Math.min(1.5, width / across);
        // A recording's strip has no button to hit.
        const hit = parts.length > 1 ? this.page.design.hit : 0;
        const tall = (rows.length * (rowHeight + gap) + gap) * factor;
        if (width <= 0 || factor * rowHeight < hit || tall > height / 2) {
            return null;
        }
        const places = [];
        rows.forEach((row, r) => {
            let x = 0;
            for (const [, box] of row) {
                const w = (box[2] - box[0]) * factor;
                places.push([x, r * (rowHeight + gap) * factor, w, rowHeight * factor]);
                x += w + gap * factor;
            }
        });
        return { factor, width, places, height: tall };
    }

    /** A strip key (Ctrl or Alt with Page Down, Page Up or End) chooses its button; true where one did. */
    key(e) {
        const s = this.strip;
        if (!s || !s.shown || e.ctrlKey === e.altKey || e.metaKey || e.shiftKey) {
            return false;
        }
        const name = (e.ctrlKey ? 'Ctrl+' : 'Alt+') + e.key;
        const b = s.buttons.find((button) => button.enabled && button.keys.includes(name));
        if (!b) {
            return false;
        }
        e.preventDefault();
        this.choose(b.id);
        return true;
    }

    choose(id) {
        const page = this.page;
        page.act(() => {
            putText(page.m, id);
            page.m._vg_strip_choose();
        });
    }

    /**
     * A lesson's bytes played from its first step, on the program as it
     * starts where nothing has been done on it yet, else on the program
     * made anew; why not, as the runner says it, where they cannot be read.
     */
    open(bytes) {
        const page = this.page;
        let why = null;
        page.act(() => {
            putBytes(page.m, bytes);
            const at = page.m._vg_lesson_open(page.m._vg_untouched());
            why = at === 0 ? null : page.m.UTF8ToString(at);
        });
        return why;
    }

    /** The page's own words of lessons (vg_lesson_word). */
    word(i) {
        return this.page.m.UTF8ToString(this.page.m._vg_lesson_word(i));
    }

    /** The lesson of the page's address (`lesson=`). */
    async fromAddress(encoded) {
        let why;
        try {
            why = this.open(await inflatedLesson(encoded, this.page.design.lessonBytes));
        } catch (e) {
            why = e.message;
        }
        if (why) {
            this.tell(this.word(2), why);
        }
    }

    /**
     * A lesson file chosen or dropped: read whole first, so that a lesson
     * that cannot be read costs no recording; then, once a recording it
     * would lose is saved or dropped (whenKept), played.
     */
    async fromFile(file) {
        const tell = (why) => this.tell(this.word(1).replace('%1', file.name), why);
        const m = this.page.m;
        let bytes;
        try {
            const most = this.page.design.lessonBytes;
            bytes = await boundedBytes(file.slice(0, most + 1).stream(), most);
        } catch (e) {
            tell(e.message);
            return;
        }
        putBytes(m, bytes);
        const unreadable = m._vg_lesson_unreadable();
        if (unreadable !== 0) {
            tell(m.UTF8ToString(unreadable));
            return;
        }
        this.recording.whenKept(() => {
            const why = this.open(bytes);
            if (why) {
                tell(why);
            } else {
                // Saved again under its own name while it is the lesson open.
                this.file = { name: file.name, bytes };
            }
        });
    }

    /** "Odpri lekcijo …": the browser's choice of a file. */
    chooseFile() {
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = '.vodogled,application/x-vodogled-lesson';
        input.addEventListener('change', () => {
            if (input.files.length > 0) {
                this.fromFile(input.files[0]);
            }
        });
        input.click();
    }

    /** A lesson file dropped anywhere on the page plays. */
    listen() {
        this.recording.listen();
        const files = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
        window.addEventListener('dragover', (e) => {
            if (files(e)) {
                e.preventDefault();
                e.dataTransfer.dropEffect = 'copy';
            }
        });
        window.addEventListener('drop', (e) => {
            if (files(e)) {
                e.preventDefault();
                if (e.dataTransfer.files.length > 0) {
                    this.fromFile(e.dataTransfer.files[0]);
                }
            }
        });
    }

    /** A message over the page, as the desktop's message box: its lead and why. */
    tell(lead, why) {
        showMessage({
            title: this.word(0), lines: [lead, why], buttons: [{ words: this.word(3) }],
            closed: () => this.page.restoreFocus(),
        });
    }
}

/** The bytes of a text from outside, where the program reads them (vg_input). */
function putBytes(m, bytes) {
    m.HEAPU8.set(bytes, m._vg_input(bytes.length));
}

/**
 * The bytes that a readable stream gives, no more than `most` and one more
 * where it gives more, so that a small link of a huge text fills no memory.
 */
async function boundedBytes(stream, most) {
    const reader = stream.getReader();
    const parts = [];
    let total = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) {
            break;
        }
        parts.push(value);
        total += value.length;
        if (total > most) {
            reader.cancel().catch(() => {});
            break;
        }
    }
    const bytes = new Uint8Array(Math.min(total, most + 1));
    let at = 0;
    for (const part of parts) {
        const n = Math.min(part.length, bytes.length - at);
        bytes.set(part.subarray(0, n), at);
        at += n;
    }
    return bytes;
}

/** The text of the address's `lesson=`: base64url without padding of the text deflated raw. */
function inflatedLesson(encoded, most) {
    if (!/^[A-Za-z0-9_-]*$/.test(encoded) || encoded.length % 4 === 1) {
        return Promise.reject(new Error('not base64url'));
    }
    const base64 = encoded.replace(/-/g, '+').replace(/_/g, '/');
    const packed = bytesOf(base64 + '='.repeat((4 - (base64.length % 4)) % 4));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return boundedBytes(stream, most);
}

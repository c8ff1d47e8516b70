// The controls' elements: each made when its control is first shown, in
// the design's order, and placed, named and captioned as its record says.

/* global cssColour, fontOf */
/* exported ControlElements, arrowHalves */

/**
 * An up-down's two arrows as the desktop halves it, each with its place in
 * the up-down: the left half goes down where it lies across, the upper
 * half up where it stands.
 */
function arrowHalves(r) {
    const w = r.width;
    const h = r.height;
    return r.horizontal
        ? [['down', 0, 0, Math.floor(w / 2), h], ['up', Math.floor(w / 2), 0, w - Math.floor(w / 2), h]]
        : [['up', 0, 0, w, Math.floor(h / 2)], ['down', 0, Math.floor(h / 2), w, h - Math.floor(h / 2)]];
}

class ControlElements {
    constructor(page) {
        this.page = page;
    }

    /**
     * What a screen reader says of control `i`: its name and description,
     * and the language of a caption written in another ("English"), so
     * that the page's voice does not read it.
     */
    name(i, element) {
        const m = this.page.m;
        element.setAttribute('aria-label', m.UTF8ToString(m._vg_accessible(i, 0)));
        const language = m.UTF8ToString(m._vg_caption_language(i));
        if (language) {
            element.lang = language;
        } else {
            element.removeAttribute('lang');
        }
        const description = m.UTF8ToString(m._vg_accessible(i, 1));
        if (description) {
            element.setAttribute('aria-description', description);
        } else {
            element.removeAttribute('aria-description');
        }
    }

    /** An up-down's range, position and the value its label shows. */
    spinValue(c, i) {
        const m = this.page.m;
        const shown = m.UTF8ToString(m._vg_updown_value(i));
        const [min, max, position] = this.page.numbers(m._vg_numbers(), 3);
        const element = c.element;
        element.setAttribute('aria-valuemin', min);
        element.setAttribute('aria-valuemax', max);
        element.setAttribute('aria-valuenow', position);
        element.setAttribute('aria-valuetext', shown);
    }

    /** The element of control `i`, in the design's order among the others. */
    make(i, record) {
        const m = this.page.m;
        const c = this.page.controls[i];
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
            element.addEventListener('click', () => this.page.act(() => m._vg_click(i)));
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
                const heading = this.page.controls[i - 1];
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
        const parent = c.kind === 'Button' || c.kind === 'UpDown' ? this.page.toolbar : this.page.window;
        const next = this.page.controls.slice(i + 1)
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
            element.addEventListener(type, () => this.page.arrows.release());
        }
        element.addEventListener('contextmenu', (e) => e.preventDefault());
        return element;
    }

    /** Places one control's element as its record says, at the factor. */
    update(i) {
        const c = this.page.controls[i];
        const r = this.page.record(i);
        if (!c.element) {
            if (!r.visible) {
                return;
            }
            this.make(i, r);
        }
        const f = this.page.factor;
        const style = c.element.style;
        c.element.hidden = !r.visible;
        style.left = r.left * f + 'px';
        style.top = r.top * f + 'px';
        style.width = r.width * f + 'px';
        style.height = r.height * f + 'px';
        style.font = fontOf(r.pixels * f, r.bold);
        if (c.kind === 'Label') {
            c.element.textContent = this.page.m.UTF8ToString(this.page.m._vg_control_caption(i));
            c.element.style.lineHeight = r.height * f + 'px';
        }
        if (c.kind === 'Button') {
            style.color = cssColour(r.colour);
            style.lineHeight = r.height * f + 'px';
            this.caption(c, this.page.m.UTF8ToString(this.page.m._vg_control_caption(i)), r);
            this.name(i, c.element);
        }
        if (c.kind === 'Memo') {
            style.color = cssColour(r.colour);
            style.backgroundColor = cssColour(r.background);
            c.element.classList.toggle('scrolls', r.scrolls);
        }
        if (c.kind === 'UpDown') {
            for (const [arrow, left, top, width, height] of arrowHalves(r)) {
                Object.assign(c.arrows[arrow].style, {
                    left: left * f + 'px', top: top * f + 'px',
                    width: width * f + 'px', height: height * f + 'px',
                });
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
        const key = `${text}@${r.pixels}${r.bold ? 'b' : ''}@${this.page.factor}`;
        if (c.captionKey === key) {
            return;
        }
        c.captionKey = key;
        span.style.transform = '';
        // Each character where the desktop puts it, so that every engine
        // spaces the words alike.
        const places = this.page.m.glyphs.desktopPlaces(text, r.pixels, r.bold);
        if (places) {
            span.replaceChildren(...Array.from(text).map((character, i) => {
                const letter = document.createElement('span');
                letter.className = 'letter';
                letter.textContent = character;
                letter.style.width = (places[i + 1] - places[i]) * this.page.factor + 'px';
                return letter;
            }));
            return;
        }
        span.textContent = text;
        const measured = this.page.m.glyphs.measure(text, r.pixels, r.bold)[0] * this.page.factor;
        const natural = span.getBoundingClientRect().width;
        if (natural > measured + 0.5) {
            span.style.transform = `scaleX(${measured / natural})`;
        }
    }

    /** A held arrow of up-down `index`, shown pressed on `element`, repeats its click. */
    hold(element, index, up) {
        const page = this.page;
        page.arrows.hold(element, () => page.act(() => page.m._vg_arrow(index, up ? 1 : 0)));
    }

    /** Every control's spoken name again, after a change of language. */
    rename() {
        const m = this.page.m;
        this.page.controls.forEach((c, i) => {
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
}

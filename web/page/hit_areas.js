// The hit areas: every shown button and up-down arrow smaller than the hit
// size (in CSS pixels) that the pointer can reach gets an area that size
// beside or around it, where no other control is drawn and no other hit
// area lies (placeHitSquares). A click, a tap or a held press there is the
// control's own; a control that others cover wholly gets none.

/* global arrowHalves, coveredRect, placeHitSquares, stackedAbove */
/* exported HitAreas */

class HitAreas {
    /** `hit`: the least a finger or a pointer is given to hit, in CSS pixels. */
    constructor(page, hit) {
        this.page = page;
        this.hit = hit;
        this.elements = [];
        this.key = null;
    }

    /**
     * Every shown button and arrow with its rectangle, every drawn
     * control's rectangle, and each of those with the element it is drawn
     * by, to know which lies above which.
     */
    targets() {
        const page = this.page;
        const f = page.factor;
        const targets = [];
        const drawn = [];
        const stacked = [];
        const rectOf = (left, top, width, height) => ({
            left: left * f, top: top * f, right: (left + width) * f, bottom: (top + height) * f,
        });
        const add = (rect, element) => {
            drawn.push(rect);
            stacked.push({ rect, element });
        };
        page.controls.forEach((c, i) => {
            if (!c.element || c.element.hidden) {
                return;
            }
            const r = page.record(i);
            if (c.kind === 'Button') {
                const rect = rectOf(r.left, r.top, r.width, r.height);
                targets.push({ rect, c, i, arrow: null });
                add(rect, c.element);
            } else if (c.kind === 'UpDown') {
                for (const [arrow, x, y, aw, ah] of arrowHalves(r)) {
                    const rect = rectOf(r.left + x, r.top + y, aw, ah);
                    targets.push({ rect, c, i, arrow });
                    add(rect, c.element);
                }
            } else if (c.kind === 'Memo') {
                add(rectOf(r.left, r.top, r.width, r.height), c.element);
            }
        });
        return { targets, drawn, stacked };
    }

    /**
     * Whether the controls drawn above target `t` cover it wholly (Button8
     * under Button10), so that the desktop's window lets no pointer reach
     * it; Tab still does.
     */
    covered(t, stacked) {
        const element = t.c.element;
        return coveredRect(t.rect, stacked
            .filter((s) => s.element !== element && stackedAbove(s.element, element))
            .map((s) => s.rect));
    }

    /** Places the hit areas for the controls as they are now shown. */
    place() {
        const page = this.page;
        const { targets, drawn, stacked } = this.targets();
        // The window's view in the window's own coordinates.
        const view = {
            left: -page.window.offsetLeft, top: -page.window.offsetTop,
            right: innerWidth - page.window.offsetLeft,
            bottom: innerHeight - page.window.offsetTop,
        };
        // Most changes are of captions: the places stay as they were.
        const key = JSON.stringify([view, drawn, targets.map((t) => [t.c.name, t.arrow])]);
        if (key === this.key) {
            return;
        }
        this.key = key;
        const hit = this.hit;
        // A covered control gets no hit area: the pointer does not reach it.
        const needed = targets.filter((t) => (t.rect.right - t.rect.left < hit ||
                                              t.rect.bottom - t.rect.top < hit) &&
                                             !this.covered(t, stacked));
        placeHitSquares(needed, drawn, view, hit);
        needed.forEach((t, k) => this.show(k, t));
        for (let k = needed.length; k < this.elements.length; ++k) {
            this.elements[k].hidden = true;
        }
    }

    /** The k-th hit area, over `t.square`, doing what its control does. */
    show(k, t) {
        const page = this.page;
        let element = this.elements[k];
        if (!element) {
            element = document.createElement('div');
            element.className = 'hit';
            element.addEventListener('mousedown', (e) => e.preventDefault());
            element.addEventListener('contextmenu', (e) => e.preventDefault());
            element.addEventListener('click', () => {
                const target = element.target;
                if (!target.arrow) {
                    page.act(() => page.m._vg_click(target.i));
                }
            });
            element.addEventListener('pointerdown', (e) => {
                const target = element.target;
                if (target.arrow && e.button === 0) {
                    e.preventDefault();
                    page.elements.hold(target.c.arrows[target.arrow], target.i,
                                       target.arrow === 'up');
                }
            });
            for (const type of ['pointerup', 'pointerleave', 'pointercancel']) {
                element.addEventListener(type, () => {
                    if (element.target.arrow) {
                        page.arrows.release();
                    }
                });
            }
            // Above the picture, beneath every control.
            page.window.insertBefore(element, page.canvas.element.nextSibling);
            this.elements[k] = element;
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
}

// The design fitted to the browser's window: the program's factor for the
// window's size, the design centred at it with the window colour around
// it, the picture drawn at the factor times the screen's density.

/* exported Layout */

class Layout {
    constructor(page) {
        this.page = page;
    }

    /**
     * The factor for the window's size and whether the line that asks for
     * the phone to be turned stands above the design (the program's rule).
     */
    fitting() {
        const page = this.page;
        if (!page.fitted) {
            return [1, false];
        }
        const factor = page.m._vg_fitting(innerWidth, innerHeight);
        return [factor, page.numbers(page.m._vg_numbers(), 1)[0] === 1];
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
        const page = this.page;
        const m = page.m;
        const design = page.design;
        const [factor, turn] = this.fitting();
        const ratio = window.devicePixelRatio || 1;
        if (factor !== page.factor || ratio !== page.ratio) {
            m._vg_set_scale(factor * ratio);
        }
        page.factor = factor;
        page.ratio = ratio;
        page.window.dataset.factor = factor;
        page.window.style.setProperty('--factor', factor);
        const [, , deviceWidth, deviceHeight] = page.numbers(m._vg_picture_size(), 6);
        page.canvas.size(deviceWidth, deviceHeight, ratio);
        // On whole device pixels, so that the canvas is not resampled.
        const whole = (v) => Math.round(Math.max(0, v) * ratio) / ratio;
        const width = design.designWidth * factor;
        const height = design.designHeight * factor;
        const turnHeight = design.turnHeight;
        const above = turn ? turnHeight : 0;
        const left = whole((innerWidth - width) / 2);
        // Where the window has less room than a hit area, all of it is
        // above the design, where the top row's hit areas reach.
        const room = innerHeight - above - height;
        const top = whole(room < design.hit ? room : room / 2) + above;
        Object.assign(page.window.style, {
            left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px',
        });
        page.turn.hidden = !turn;
        Object.assign(page.turn.style, {
            left: left + 'px', top: top - turnHeight + 'px', width: width + 'px',
            height: turnHeight + 'px', lineHeight: turnHeight + 'px',
        });
        // The picture below the design's height shows where there is room
        // and never asks for scrolling by itself.
        const scrolls = left + width > innerWidth + 0.5 || top + height > innerHeight + 0.5;
        page.window.parentElement.classList.toggle('scrolls', scrolls);
        if (starting) {
            page.canvas.clear();
            page.canvas.copy(m._vg_take_damage());
        } else {
            // A canvas given a size is cleared: the whole picture is copied.
            page.canvas.copy(m._vg_take_whole());
        }
        for (let i = 0; i < page.controls.length; ++i) {
            page.elements.update(i);
        }
        page.lesson.place();
        if (starting) {
            // The hit areas once the title screen is on the screen: a
            // click before then still finds the control itself.
            requestAnimationFrame(() => setTimeout(() => {
                if (!page.ended) {
                    page.hits.place();
                }
            }, 0));
        } else {
            page.hits.place();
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
}

// A held arrow repeats as the desktop's does: a click at once, another
// after the design's first pause, then one at each of its steady intervals.

/* exported ArrowRepeat */

class ArrowRepeat {
    /** The design's first pause and steady interval, in milliseconds. */
    constructor(delayMs, intervalMs) {
        this.delayMs = delayMs;
        this.intervalMs = intervalMs;
        this.held = null;
    }

    /** Holds `element` down, calling `click` as the arrow repeats. */
    hold(element, click) {
        this.release();
        element.classList.add('held');
        const held = { element, interval: 0, timer: 0 };
        held.timer = setTimeout(() => {
            click();
            held.interval = setInterval(click, this.intervalMs);
        }, this.delayMs);
        this.held = held;
        click();
    }

    release() {
        if (this.held) {
            clearTimeout(this.held.timer);
            clearInterval(this.held.interval);
            this.held.element.classList.remove('held');
            this.held = null;
        }
    }
}

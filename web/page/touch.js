// A touch screen: a tap on the picture is a press of "n"; a touch held a
// while opens the picture's menu where it is, as a right-click does.

/* exported Touches */

// A touch held this long asks for the menu rather than tapping; one that
// moves further than this is not a tap.
const TAP_MS = 500;
const TAP_SLOP = 10;

class Touches {
    constructor(page) {
        this.page = page;
        this.touch = null;
    }

    /** Listens on the picture's canvas. */
    listen(canvas) {
        canvas.addEventListener('pointerdown', (e) => this.down(e));
        canvas.addEventListener('pointerup', (e) => this.up(e));
        canvas.addEventListener('pointermove', (e) => this.move(e));
        canvas.addEventListener('pointercancel', () => this.forget());
    }

    down(e) {
        this.forget();
        if (e.pointerType !== 'touch' && e.pointerType !== 'pen') {
            return;
        }
        const touch = { id: e.pointerId, at: e.timeStamp, x: e.clientX, y: e.clientY };
        touch.timer = setTimeout(() => {
            this.touch = null;
            this.page.menu.open(touch.x, touch.y);
        }, TAP_MS);
        this.touch = touch;
    }

    /** A touch that moves further than a tap is the browser's, to scroll or zoom. */
    move(e) {
        const touch = this.touch;
        if (touch && touch.id === e.pointerId &&
            Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > TAP_SLOP) {
            this.forget();
        }
    }

    up(e) {
        const touch = this.touch;
        this.forget();
        if (touch && touch.id === e.pointerId && e.timeStamp - touch.at < TAP_MS) {
            const page = this.page;
            page.act(() => page.m._vg_key('n'.codePointAt(0)));
        }
    }

    forget() {
        if (this.touch) {
            clearTimeout(this.touch.timer);
            this.touch = null;
        }
    }
}

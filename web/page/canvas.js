// The picture's canvas: what changed of the program's picture is put into
// it, rectangle by rectangle, from the program's mirror of its pixels.

/* global cssColour */
/* exported PictureCanvas */

class PictureCanvas {
    constructor(module) {
        this.m = module;
        this.element = document.getElementById('picture');
        this.context = this.element.getContext('2d', { alpha: false });
        this.mirror = null;
    }

    /** The canvas at the picture's device size, shown at `ratio` device pixels a CSS pixel. */
    size(deviceWidth, deviceHeight, ratio) {
        const canvas = this.element;
        if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
            canvas.width = deviceWidth;
            canvas.height = deviceHeight;
        }
        canvas.style.width = deviceWidth / ratio + 'px';
        canvas.style.height = deviceHeight / ratio + 'px';
    }

    /** The whole canvas in the window colour, which the picture starts from. */
    clear() {
        this.context.fillStyle = cssColour(this.m._vg_window_colour());
        this.context.fillRect(0, 0, this.element.width, this.element.height);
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

    /**
     * What putting one more rectangle of pixels into the canvas costs in
     * this browser, in pixels of a larger rectangle put instead, so that
     * the program joins changed rectangles where that is cheaper. Measured,
     * for the engines differ a hundredfold: a call takes a fraction of a
     * microsecond in Chromium and Firefox and a tenth of a millisecond in
     * WebKitGTK without a GPU, a pixel from a fifth of a nanosecond to
     * several. Timed on the canvas itself with the picture's own pixels,
     * from all over it, put where they are, so that nothing it shows
     * changes: the mirror must hold what the canvas shows. The two kinds of
     * put are timed in turns, each from one step of the browser's clock (a
     * millisecond in some) to the first at least a step and a quarter of a
     * millisecond later, so that the clock's coarseness does not count, and
     * each kind's least of three is taken, so that a pause of the machine in
     * one of them does not either.
     */
    putCost() {
        const image = this.mirrorImage();
        const size = Math.min(128, image.width, image.height);
        const across = 4;
        const places = [];
        for (let i = 0; i < across * across; ++i) {
            places.push([Math.floor((i % across) * (image.width - size) / (across - 1)),
                         Math.floor(Math.floor(i / across) * (image.height - size) / (across - 1))]);
        }
        let next = 0;
        const edge = (after) => {
            let now = performance.now();
            while (now === after) {
                now = performance.now();
            }
            return now;
        };
        let from = edge(performance.now());
        const span = Math.max(0.25, edge(from) - from);
        from = edge(from);
        // Each timing starts where the one before ended, on a step of the clock.
        const each = (width, height) => {
            let now = from;
            let puts = 0;
            while (now - from < span) {
                const [x, y] = places[next++ % places.length];
                this.context.putImageData(image, 0, 0, x, y, width, height);
                ++puts;
                now = performance.now();
            }
            const time = (now - from) / puts;
            from = now;
            return time;
        };
        const small = [];
        const large = [];
        for (let turn = 0; turn < 3; ++turn) {
            small.push(each(1, 1));
            large.push(each(size, size));
        }
        const call = Math.min(...small);
        const pixel = (Math.min(...large) - call) / Math.max(size * size - 1, 1);
        // Between a few dozen pixels and a million, an eighth of a 4K screen.
        return Math.round(Math.min(Math.max(call / Math.max(pixel, 1e-9), 64), 1 << 20));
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
}

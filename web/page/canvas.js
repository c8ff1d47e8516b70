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

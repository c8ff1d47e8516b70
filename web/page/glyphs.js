// The words of the program's picture: measured as the desktop measures
// them and drawn by the browser, in the page's font.

/* global fontOf, bytesOf */
/* exported Glyphs */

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

    /** The font's own ascent and descent at that size, unrounded. */
    extent(pixels) {
        const m = this.metrics;
        return [m.ascent * pixels / m.unitsPerEm, m.descent * pixels / m.unitsPerEm];
    }

    /**
     * A cell holds the font's whole ascent and descent: the baseline
     * below the ascent rounded up, the bottom below the descent.
     */
    ascent(pixels) {
        return Math.ceil(this.extent(pixels)[0] - 1e-9);
    }

    height(pixels) {
        return Math.ceil(this.ascent(pixels) + this.extent(pixels)[1] - 1e-9);
    }

    /**
     * A text's width as the desktop measures it, so that the words lie
     * in the boxes the desktop gives them: the sum of its characters'
     * advances and of its pairs' kernings at that size; null where the
     * desktop's measures do not cover it.
     */
    desktopWidth(text, pixels, bold) {
        // Without keeping each place: every label and caption is
        // measured as the program starts.
        return this.desktopWalk(text, pixels, bold, null);
    }

    /**
     * Where the desktop puts each character of a text, from its start,
     * and last where the text ends; null where its measures do not
     * cover the text.
     */
    desktopPlaces(text, pixels, bold) {
        const places = [];
        const end = this.desktopWalk(text, pixels, bold, (x) => places.push(x));
        if (end === null) {
            return null;
        }
        places.push(end);
        return places;
    }

    /**
     * Walks a text at the desktop's advances and kernings, calling
     * place(x) (where given) with each character's start; where the
     * text ends, or null where the measures do not cover it.
     */
    desktopWalk(text, pixels, bold, place) {
        const table = this.metrics.desktop[pixels + (bold ? 'b' : '')];
        if (!table) {
            return null;
        }
        let x = 0;
        let before = null;
        for (const character of text) {
            const advance = table.advances[character];
            if (advance === undefined) {
                return null;
            }
            if (before !== null) {
                x += table.kernings[before + character] || 0;
            }
            if (place) {
                place(x);
            }
            x += advance;
            before = character;
        }
        return x;
    }

    /**
     * A text's advance as the desktop measures it, or else from the
     * font's own advance widths, the same in every browser; a character
     * the font lacks is measured by the browser in the font that stands
     * in for it.
     */
    measure(text, pixels, bold) {
        const desktop = this.desktopWidth(text, pixels, bold);
        if (desktop !== null) {
            return [desktop, this.height(pixels)];
        }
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

    /**
     * The text drawn by the browser into a cell of width × height device
     * pixels at the scale, as RGBA into `out`, whose alpha the program
     * takes as the words' coverage.
     */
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
        // Every glyph whole: the cell's device rows, rounded at a
        // fractional scale, may be a little fewer than the font's
        // ascent and descent, which then move up or, where even that is
        // not enough, are drawn that little lower.
        const [ascent, descent] = this.extent(pixels * scale);
        let baseline = Math.min(this.ascent(pixels) * scale, height - descent);
        let squeeze = 1;
        if (baseline < ascent) {
            squeeze = height / (ascent + descent);
            baseline = ascent * squeeze;
        }
        // Each character where the desktop puts it, so that every engine
        // spaces the words alike; else the words stretched to their cell.
        const places = this.desktopPlaces(text, pixels, bold);
        if (places && places[places.length - 1] > 0) {
            const step = width / places[places.length - 1];
            context.setTransform(1, 0, 0, squeeze, 0, 0);
            Array.from(text).forEach((character, i) => {
                context.fillText(character, places[i] * step, baseline / squeeze);
            });
        } else {
            // The words span their cell, whose width the font's advances
            // at the design's size gave: at another scale the font's own
            // advances at that size differ by a little.
            const natural = context.measureText(text).width;
            const spread = natural > 0 ? width / natural : 1;
            context.setTransform(spread, 0, 0, squeeze, 0, 0);
            context.fillText(text, 0, baseline / squeeze);
        }
        context.setTransform(1, 0, 0, 1, 0, 0);
        // The program takes the alpha of each pixel as its coverage.
        out.set(context.getImageData(0, 0, width, height).data);
    }
}

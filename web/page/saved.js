// What the menu's save, copy and print make of the picture: the saved area
// drawn again by the program at another scale, or on white for paper.

/* global MENU_WORDS */
/* exported SavedPicture */

class SavedPicture {
    constructor(page) {
        this.page = page;
        // The sheet the print styles show while the page is printed.
        this.sheet = null;
    }

    /**
     * Whenever printing starts, by the menu or by the browser's own Print
     * (Ctrl+P, its menu), the sheet is made; when it ends, it goes. Both
     * the print events and the print media are watched: an engine may
     * give only one of them.
     */
    listen() {
        window.addEventListener('beforeprint', () => this.makeSheet());
        window.addEventListener('afterprint', () => this.removeSheet());
        matchMedia('print').addEventListener('change', (e) => {
            if (e.matches) {
                this.makeSheet();
            } else {
                this.removeSheet();
            }
        });
    }

    /**
     * What the desktop saves and copies, drawn at `scale`, in a canvas
     * (`paper`: on white; `cropped`: only the area drawn on).
     */
    canvas(scale, paper = false, cropped = false) {
        const page = this.page;
        const m = page.m;
        const [width, height] = page.numbers(
            m._vg_saved_picture(scale, paper ? 1 : 0, cropped ? 1 : 0), 2);
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const bytes = new Uint8ClampedArray(m.HEAPU8.buffer, m._vg_rgba(), width * height * 4);
        canvas.getContext('2d').putImageData(new ImageData(bytes.slice(), width, height), 0, 0);
        return canvas;
    }

    download(blob, name) {
        const url = URL.createObjectURL(blob);
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 1000);
    }

    savePng(scale, cropped = false) {
        const m = this.page.m;
        const name = m.UTF8ToString(m._vg_picture_name(0));
        this.canvas(scale, false, cropped).toBlob((blob) => this.download(blob, name), 'image/png');
    }

    saveSvg(cropped = false) {
        const m = this.page.m;
        const svg = m.UTF8ToString(m._vg_saved_svg(cropped ? 1 : 0));
        this.download(new Blob([svg], { type: 'image/svg+xml' }),
                      m.UTF8ToString(m._vg_picture_name(1)));
    }

    /** At 2×, as the desktop copies it. */
    copy() {
        const canvas = this.canvas(2);
        const png = new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch((e) => {
            console.warn(this.page.menu.word(MENU_WORDS.NOT_COPIED) + e.message);
        });
    }

    /**
     * What is printed: the picture at 4×, drawn again on white by the
     * program, fitted to a landscape page by the print styles: the window
     * colour, and the strokes that erase in it, become the paper's, and
     * the words' edges blend into white.
     */
    makeSheet() {
        if (this.sheet || this.page.ended) {
            return;
        }
        const canvas = this.canvas(4, true);
        canvas.id = 'printed';
        document.body.appendChild(canvas);
        this.sheet = canvas;
    }

    removeSheet() {
        if (this.sheet) {
            this.sheet.remove();
            this.sheet = null;
        }
    }

    /** "Natisni …": the browser's print of the sheet. */
    print() {
        this.makeSheet();
        window.print();
    }
}

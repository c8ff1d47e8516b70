// What a screen reader is told beyond the controls' own names: the picture
// as an image, described by a polite live region that takes the picture's
// words once an action, and the toolbar the buttons and up-downs stand in.

/* global UTF8 */
/* exported Spoken */

class Spoken {
    constructor(page) {
        this.page = page;
        this.description = document.getElementById('description');
        this.toolbar = null;
    }

    /** The page's own words for screen readers (vg_page_words). */
    words(k) {
        const m = this.page.m;
        return m.UTF8ToString(m._vg_page_words(k));
    }

    /** The picture as an image described by the live region; the toolbar, which it returns. */
    landmarks() {
        const canvas = this.page.canvas.element;
        canvas.setAttribute('role', 'img');
        canvas.setAttribute('aria-label', this.words(0));
        canvas.setAttribute('aria-describedby', 'description');
        this.description.setAttribute('aria-label', this.words(2));
        this.toolbar = document.createElement('div');
        this.toolbar.className = 'toolbar';
        this.toolbar.setAttribute('role', 'toolbar');
        this.toolbar.setAttribute('aria-label', this.words(1));
        this.page.window.appendChild(this.toolbar);
        this.tell();
        return this.toolbar;
    }

    /** The picture's words, into the live region when they changed. */
    tell() {
        const m = this.page.m;
        const at = m._vg_new_description();
        if (at === 0) {
            return;
        }
        const words = UTF8.decode(m.HEAPU8.subarray(at, at + m._vg_description_bytes()));
        // The region's one text node keeps its place and takes the new
        // words, rather than a new node each time.
        const node = this.description.firstChild;
        if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
            node.data = words;
        } else {
            this.description.textContent = words;
        }
    }

    /** The landmarks' names again, after a change of language. */
    rename() {
        this.page.canvas.element.setAttribute('aria-label', this.words(0));
        this.description.setAttribute('aria-label', this.words(2));
        this.toolbar.setAttribute('aria-label', this.words(1));
    }
}

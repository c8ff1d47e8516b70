// What a screen reader is told beyond the controls' own names: what each
// action did, in a polite live region; the picture as an image, which has
// the browser's focus where no control has the program's; the picture's
// words whole in a region of their own, read where the reader comes to them
// and spoken when asked; and the toolbar the buttons and up-downs stand in.

/* global UTF8 */
/* exported Spoken */

// The live region's words end in one of these, by turns: a screen reader
// leaves out words that are the same as the last it was told (Orca does),
// and the same words again (a second key that draws nothing) are news. The
// blank is no word and is not spoken.
const ONCE_MORE = ['', '\u00a0'];

class Spoken {
    constructor(page) {
        this.page = page;
        this.description = document.getElementById('description');
        this.announcement = document.getElementById('announcement');
        this.toolbar = null;
        this.turn = 0;
    }

    /** The page's own words for screen readers (vg_page_words). */
    words(k) {
        const m = this.page.m;
        return m.UTF8ToString(m._vg_page_words(k));
    }

    /** The picture as an image that can take the focus; the toolbar, which it returns. */
    landmarks() {
        const canvas = this.page.canvas.element;
        canvas.setAttribute('role', 'img');
        canvas.setAttribute('aria-label', this.words(0));
        // Never the browser's to give by Tab: the program's focus rules hold.
        canvas.tabIndex = -1;
        this.description.setAttribute('aria-label', this.words(2));
        this.toolbar = document.createElement('div');
        this.toolbar.className = 'toolbar';
        this.toolbar.setAttribute('role', 'toolbar');
        this.toolbar.setAttribute('aria-label', this.words(1));
        this.page.window.appendChild(this.toolbar);
        this.tell();
        return this.toolbar;
    }

    /** Words from the program's memory, at `at`, `bytes` long. */
    text(at, bytes) {
        const m = this.page.m;
        return UTF8.decode(m.HEAPU8.subarray(at, at + bytes));
    }

    /**
     * After an action: the picture's words, where they changed, into their
     * region, and what the action did, where it did anything, into the live
     * region. The live region is only written when it has something new:
     * a screen reader speaks what is put there.
     */
    tell() {
        const m = this.page.m;
        const described = m._vg_new_description();
        if (described !== 0) {
            Spoken.put(this.description, this.text(described, m._vg_description_bytes()));
        }
        const told = m._vg_new_announcement();
        if (told !== 0) {
            // The program's last words stay on the page as it shows them.
            this.turn = m._vg_ended() ? 0 : 1 - this.turn;
            Spoken.put(this.announcement,
                       this.text(told, m._vg_announcement_bytes()) + ONCE_MORE[this.turn]);
        }
    }

    /** The words into the element, its one text node taking them in place. */
    static put(element, words) {
        const node = element.firstChild;
        if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
            node.data = words;
        } else {
            element.textContent = words;
        }
    }

    /** The landmarks' names again, after a change of language. */
    rename() {
        this.page.canvas.element.setAttribute('aria-label', this.words(0));
        this.description.setAttribute('aria-label', this.words(2));
        this.toolbar.setAttribute('aria-label', this.words(1));
    }
}

// The picture's menu, opened by a right-click, a long press, the menu key
// or Shift+F10: save, copy, print, the size switch and the languages.

/* exported Menu, MENU_WORDS */

// The menu's and the page's own words, by their place in the program's
// list (vg_menu_word).
const MENU_WORDS = Object.freeze({
    SAVE: 0, COPY: 1, PRINT: 2, FIT: 3, ACTUAL: 4, SAVE_TITLE: 5, PNG_1: 6, PNG_2: 7, PNG_4: 8,
    SVG: 9, LANGUAGE: 10, ENDED: 11, AGAIN: 12, NOT_COPIED: 13, TURN: 14,
});

/** The right-click menu of the picture, in the desktop's words. */
class Menu {
    constructor(page) {
        this.page = page;
        this.element = document.getElementById('menu');
        this.element.addEventListener('contextmenu', (e) => e.preventDefault());
        window.addEventListener('pointerdown', (e) => {
            if (this.isOpen() && !this.element.contains(e.target)) {
                this.close();
            }
        }, true);
        window.addEventListener('blur', () => this.close());
    }

    isOpen() {
        return !this.element.hidden;
    }

    /** The program's words for the menu, by their place in vg_menu_word. */
    word(i) {
        const m = this.page.m;
        return m.UTF8ToString(m._vg_menu_word(i));
    }

    /** The desktop's menu: save, copy, print, and the size switch. */
    open(x, y) {
        const page = this.page;
        const mark = (on) => (on ? '• ' : '');
        this.show(x, y, null, [
            [this.word(MENU_WORDS.SAVE), () => this.saving(x, y)],
            [this.word(MENU_WORDS.COPY), () => page.saved.copy()],
            [this.word(MENU_WORDS.PRINT), () => page.saved.print()],
            null,
            [mark(page.fitted) + this.word(MENU_WORDS.FIT), () => page.setFitted(true)],
            [mark(!page.fitted) + this.word(MENU_WORDS.ACTUAL), () => page.setFitted(false)],
            null,
            [this.word(MENU_WORDS.LANGUAGE), () => this.languages(x, y)],
        ], 0);
    }

    /** The languages, each by its name in itself, the current one marked. */
    languages(x, y) {
        const page = this.page;
        const m = page.m;
        const items = [];
        for (let i = 0; i < m._vg_language_count(); ++i) {
            const mark = i === m._vg_current_language() ? '• ' : '';
            const code = m.UTF8ToString(m._vg_language_code(i));
            items.push([mark + m.UTF8ToString(m._vg_language_name(i)),
                        () => page.act(() => page.setLanguage(code))]);
        }
        this.show(x, y, this.word(MENU_WORDS.LANGUAGE), items, 0);
    }

    /**
     * In place of the desktop's file dialog, its four types: the picture
     * is downloaded under the name the desktop offers.
     */
    saving(x, y) {
        const page = this.page;
        this.show(x, y, this.word(MENU_WORDS.SAVE_TITLE), [
            [this.word(MENU_WORDS.PNG_1), () => page.saved.savePng(1)],
            [this.word(MENU_WORDS.PNG_2), () => page.saved.savePng(2)],
            [this.word(MENU_WORDS.PNG_4), () => page.saved.savePng(4)],
            [this.word(MENU_WORDS.SVG), () => page.saved.saveSvg()],
        ], 1);
    }

    show(x, y, title, items, focused) {
        this.element.replaceChildren();
        if (title) {
            const heading = document.createElement('div');
            heading.className = 'title';
            heading.textContent = title;
            this.element.appendChild(heading);
        }
        for (const item of items) {
            if (item === null) {
                this.element.appendChild(document.createElement('hr'));
                continue;
            }
            const button = document.createElement('button');
            button.type = 'button';
            button.setAttribute('role', 'menuitem');
            button.textContent = item[0];
            button.addEventListener('click', () => {
                this.close();
                item[1]();
            });
            this.element.appendChild(button);
        }
        this.element.hidden = false;
        const box = this.element.getBoundingClientRect();
        this.element.style.left = Math.max(0, Math.min(x, innerWidth - box.width)) + 'px';
        this.element.style.top = Math.max(0, Math.min(y, innerHeight - box.height)) + 'px';
        this.element.querySelectorAll('button')[focused].focus();
    }

    close() {
        this.element.hidden = true;
    }

    /** Keys while the menu is open: it takes them all. */
    key(e) {
        const buttons = Array.from(this.element.querySelectorAll('button'));
        const at = buttons.indexOf(document.activeElement);
        if (e.key === 'Escape') {
            this.close();
        } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
            const step = e.key === 'ArrowDown' ? 1 : buttons.length - 1;
            buttons[(at + step) % buttons.length].focus();
        } else if (e.key === 'Enter' || e.key === ' ') {
            if (at >= 0) {
                buttons[at].click();
            }
        } else {
            return;
        }
        e.preventDefault();
    }
}

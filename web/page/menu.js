// The picture's menu, opened by a right-click, a long press, the menu key
// or Shift+F10: the program's description of it (vg_menu), rendered here.
// The page performs its own items (the save, copy, print and size) and
// hands every other item's id back to the program (vg_menu_choose).

/* exported Menu, MENU_WORDS */
/* global putText */

// The page's own words, by their place in the program's list
// (vg_menu_word): its stand-in for the save dialog, its end and its turn line.
const MENU_WORDS = Object.freeze({
    SAVE_TITLE: 0, PNG_1: 1, PNG_2: 2, PNG_4: 3, SVG: 4, ENDED: 5, AGAIN: 6, NOT_COPIED: 7,
    TURN: 8, AFRESH: 9,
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

    /** The page's own words, by their place in vg_menu_word. */
    word(i) {
        const m = this.page.m;
        return m.UTF8ToString(m._vg_menu_word(i));
    }

    /** The menu as the program describes it now, the size switch marked as the page is. */
    open(x, y) {
        const m = this.page.m;
        const described = m.UTF8ToString(m._vg_menu(this.page.fitted ? 1 : 0));
        this.showItems(x, y, null, JSON.parse(described));
    }

    /** Described items: a separator a line, a marked check or radio item with a dot. */
    showItems(x, y, title, items) {
        this.show(x, y, title, items.map((item) => (item.kind === 'separator' ? null : {
            words: (item.checked ? '• ' : '') + item.words,
            enabled: item.enabled,
            choose: () => this.choose(x, y, item),
        })), 0);
    }

    /** A submenu opens in the menu's place, titled by its words. */
    choose(x, y, item) {
        const page = this.page;
        const own = new Map([
            ['save', () => this.saving(x, y, false)],
            ['save.cropped', () => this.saving(x, y, true)],
            ['copy', () => page.saved.copy()],
            ['print', () => page.saved.print()],
            ['describe', () => page.act(() => page.m._vg_announce_picture())],
            ['fit', () => page.setFitted(true)],
            ['actual', () => page.setFitted(false)],
            ['lesson-open', () => page.lesson.chooseFile()],
            ['lesson-link', () => page.lesson.link.copy()],
            ['lesson-record', () => page.lesson.recording.start()],
            ['lesson-save', () => page.lesson.recording.save()],
        ]);
        if (item.kind === 'submenu') {
            this.showItems(x, y, item.words, item.items);
        } else if (own.has(item.id)) {
            own.get(item.id)();
        } else {
            const chosen = () => page.act(() => {
                putText(page.m, item.id);
                page.m._vg_menu_choose();
            });
            // A lesson of Poskusi asks first where it would lose a recording.
            putText(page.m, item.id);
            if (page.m._vg_menu_opens_lesson()) {
                page.lesson.recording.whenKept(chosen);
            } else {
                chosen();
            }
        }
    }

    /**
     * In place of the desktop's file dialog, its four types: the picture
     * (`cropped`: only the area drawn on) is downloaded under the name the
     * desktop offers.
     */
    saving(x, y, cropped) {
        const page = this.page;
        const type = (word, save) => ({ words: this.word(word), enabled: true, choose: save });
        this.show(x, y, this.word(MENU_WORDS.SAVE_TITLE), [
            type(MENU_WORDS.PNG_1, () => page.saved.savePng(1, cropped)),
            type(MENU_WORDS.PNG_2, () => page.saved.savePng(2, cropped)),
            type(MENU_WORDS.PNG_4, () => page.saved.savePng(4, cropped)),
            type(MENU_WORDS.SVG, () => page.saved.saveSvg(cropped)),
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
            button.textContent = item.words;
            button.disabled = !item.enabled;
            button.addEventListener('click', () => {
                this.close();
                item.choose();
            });
            // The pointer moves the one item highlighted, as in a desktop
            // menu: a highlight of its own beside the keyboard's would
            // show two.
            button.addEventListener('pointermove', () => {
                if (!button.disabled && document.activeElement !== button) {
                    button.focus();
                }
            });
            this.element.appendChild(button);
        }
        this.element.hidden = false;
        const box = this.element.getBoundingClientRect();
        this.element.style.left = Math.max(0, Math.min(x, innerWidth - box.width)) + 'px';
        this.element.style.top = Math.max(0, Math.min(y, innerHeight - box.height)) + 'px';
        const buttons = this.element.querySelectorAll('button:not([disabled])');
        if (buttons.length > 0) {
            buttons[Math.min(focused, buttons.length - 1)].focus();
        }
    }

    close() {
        if (this.isOpen()) {
            this.element.hidden = true;
            // The focus goes back where the program has it, not to the
            // page's body.
            this.page.restoreFocus();
        }
    }

    /** Keys while the menu is open: it takes them all. */
    key(e) {
        const buttons = Array.from(this.element.querySelectorAll('button:not([disabled])'));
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

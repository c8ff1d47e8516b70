// The keyboard: every key that gives a character goes to the program as on
// the desktop, Tab moves its focus, the arrow and page keys go to a
// focused up-down or panel, and the menu key or Shift+F10 opens the menu.

/* exported Keys */
/* global messageOpen */

/** The character a key gives, as the desktop's keys give them, or null. */
function characterOf(key) {
    switch (key) {
    case 'Enter':
        return 0x0d;
    case 'Backspace':
        return 0x08;
    case 'Escape':
        return 0x1b;
    default: {
        // One character, which may be two UTF-16 units.
        const code = key.codePointAt(0);
        return code !== undefined && key.length === (code > 0xffff ? 2 : 1) ? code : null;
    }
    }
}

class Keys {
    constructor(page) {
        this.page = page;
    }

    key(e) {
        const page = this.page;
        if (page.ended) {
            return;
        }
        if (page.menu.isOpen()) {
            page.menu.key(e);
            return;
        }
        // A message over the page takes its keys itself.
        if (messageOpen()) {
            return;
        }
        if (e.isComposing || e.key === 'Dead' || e.key === 'Process') {
            return;
        }
        // The menu's own key and Shift+F10 open the picture's menu, as a
        // right-click does, amid the part of the picture in view.
        if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey)) {
            e.preventDefault();
            const box = page.canvas.element.getBoundingClientRect();
            const middle = (from, to, size) => (Math.max(from, 0) + Math.min(to, size)) / 2;
            page.menu.open(middle(box.left, box.right, innerWidth),
                           middle(box.top, box.bottom, innerHeight));
            return;
        }
        // F2, which neither a browser nor the desktop takes, has the
        // picture's words spoken whole, wherever the focus is.
        if (e.key === 'F2' && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey) {
            e.preventDefault();
            page.act(() => page.m._vg_announce_picture());
            return;
        }
        // A lesson strip's own keys, wherever the focus is.
        if (page.lesson.key(e)) {
            return;
        }
        if (e.key === 'Tab') {
            e.preventDefault();
            page.act(() => page.m._vg_tab(e.shiftKey ? 0 : 1));
            return;
        }
        // The browser's own shortcuts; AltGr, which gives characters, is
        // Ctrl and Alt together.
        if (e.metaKey || (e.ctrlKey && !e.altKey)) {
            return;
        }
        const code = characterOf(e.key);
        if (code === null) {
            this.navigate(e);
            return;
        }
        e.preventDefault();
        page.act(() => page.m._vg_key(code));
    }

    /**
     * The arrow and page keys go to a focused up-down or panel through
     * the program: an up-down's arrow is clicked as by the mouse, and a
     * panel the program names is scrolled. Home and End scroll a panel.
     */
    navigate(e) {
        const page = this.page;
        const c = page.focused >= 0 ? page.controls[page.focused] : null;
        if (!c || (c.kind !== 'Memo' && c.kind !== 'UpDown') || !c.element) {
            return;
        }
        const keys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown'];
        const k = keys.indexOf(e.key);
        if (k < 0 && c.kind === 'UpDown') {
            return;
        }
        let panel = null;
        if (k >= 0) {
            e.preventDefault();
            page.act(() => {
                const memo = page.m._vg_navigate(k);
                panel = memo >= 0 ? page.controls[memo].element : null;
            });
        } else {
            panel = c.element;
        }
        if (!panel) {
            return;
        }
        const line = parseFloat(getComputedStyle(panel).fontSize) * 1.2;
        const steps = {
            ArrowDown: line, ArrowRight: line, ArrowUp: -line, ArrowLeft: -line,
            PageDown: panel.clientHeight - line, PageUp: line - panel.clientHeight,
            Home: -panel.scrollHeight, End: panel.scrollHeight,
        };
        if (e.key in steps) {
            e.preventDefault();
            panel.scrollTop += steps[e.key];
        }
    }
}

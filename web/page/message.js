// A message over the page, as the desktop's message box: its lines, a text
// to copy by hand where there is one, and its buttons. While it is open, the
// keys are its own: Tab stays among its parts, Escape closes it, and none
// reaches the program; nor does a click or a touch, which a clear backdrop
// over the whole page takes (modal, as the window's message boxes are).

/* exported messageOpen, showMessage */

// How the message open is closed; none while none is.
let closeOpen = null;

/** Whether a message is open over the page. */
function messageOpen() {
    return document.getElementById('message') !== null;
}

/**
 * Shows a message titled `title` (for a screen reader), of `lines` of plain
 * text and, where given, a `field` of text that the user can select and copy
 * (selected where `fieldFocused`); `buttons` ({words, choose}) in order,
 * the first focused unless the field is. Every button closes it before it
 * does what it does, and Escape or Enter (outside a button) closes it;
 * `closed` is called whichever way it closes.
 */
function showMessage({ title, lines, field = null, fieldFocused = false, buttons, closed }) {
    // One message at a time: the one open closes as it would on Escape,
    // its keys given back.
    closeOpen?.();
    const box = document.createElement('div');
    box.id = 'message';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', title);
    box.setAttribute('aria-modal', 'true');
    const backdrop = document.createElement('div');
    backdrop.id = 'message-backdrop';
    // A press on the backdrop keeps the focus in the message.
    backdrop.addEventListener('pointerdown', (e) => e.preventDefault());
    backdrop.addEventListener('mousedown', (e) => e.preventDefault());
    backdrop.addEventListener('contextmenu', (e) => e.preventDefault());
    for (const line of lines) {
        const text = document.createElement('p');
        text.textContent = line;
        box.appendChild(text);
    }
    let area = null;
    if (field !== null) {
        area = document.createElement('textarea');
        area.readOnly = true;
        area.rows = 4;
        area.spellcheck = false;
        area.value = field;
        area.setAttribute('aria-label', title);
        box.appendChild(area);
    }
    const row = document.createElement('div');
    row.className = 'buttons';
    box.appendChild(row);
    let open = true;
    const close = () => {
        if (!open) {
            return;
        }
        open = false;
        closeOpen = null;
        box.remove();
        backdrop.remove();
        window.removeEventListener('keydown', keys, true);
        closed?.();
    };
    const parts = () => Array.from(box.querySelectorAll('textarea, button'));
    function keys(e) {
        const onButton = e.target instanceof HTMLButtonElement && box.contains(e.target);
        if (e.key === 'Escape' || (e.key === 'Enter' && !onButton)) {
            e.preventDefault();
            close();
        } else if (e.key === 'Tab') {
            e.preventDefault();
            const all = parts();
            const at = all.indexOf(document.activeElement);
            all[(at + (e.shiftKey ? all.length - 1 : 1)) % all.length].focus();
        }
    }
    const made = buttons.map((b) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = b.words;
        button.addEventListener('click', () => {
            close();
            b.choose?.();
        });
        row.appendChild(button);
        return button;
    });
    window.addEventListener('keydown', keys, true);
    document.body.append(backdrop, box);
    closeOpen = close;
    if (area && fieldFocused) {
        area.focus();
        area.select();
    } else {
        made[0].focus();
    }
    return close;
}

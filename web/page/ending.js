// The page once the program has ended: only its last words and a way back.

/* exported showEnded */

/**
 * Leaves of the page only the live region `told`, where it was, shown with
 * the program's words that it has ended, and a way back (its words
 * `againWords`), which takes the focus: a region moved or made anew says
 * nothing of the words it comes with.
 */
function showEnded(told, againWords) {
    const again = document.createElement('a');
    again.href = location.href;
    again.textContent = againWords;
    again.addEventListener('click', (e) => {
        e.preventDefault();
        location.reload();
    });
    const line = document.createElement('p');
    line.appendChild(again);
    const stage = told.parentElement;
    for (const child of [...document.body.childNodes]) {
        if (child !== stage) {
            child.remove();
        }
    }
    for (const child of [...stage.childNodes]) {
        if (child !== told) {
            child.remove();
        }
    }
    stage.id = 'ended';
    told.classList.remove('spoken');
    stage.appendChild(line);
    again.focus();
    document.documentElement.dataset.vodogled = 'ended';
}

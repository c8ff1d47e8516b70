// What the page's address asks the program to start with: the language, of
// the tags it names the first the program has, and the choices shown beside
// the sketches. A name the program does not know is told in the console,
// quoted and cut where long.

/* global putText */
/* exported Address */

/** A text from outside (the address) as a message shows it: quoted, and cut where long. */
function shortened(text) {
    const most = 40;
    return text.length <= most ? JSON.stringify(text)
        : `${JSON.stringify(text.slice(0, most))}… (${text.length} characters)`;
}

class Address {
    constructor(page) {
        this.m = page.m;
    }

    /**
     * The program's language of a tag ("en", "EN": a language tag in any
     * case), or -1 where it has none.
     */
    languageOf(tag) {
        const m = this.m;
        const folded = (code) => code.replace(/[A-Z]/g, (c) => c.toLowerCase());
        for (let i = 0; i < m._vg_language_count(); ++i) {
            if (folded(m.UTF8ToString(m._vg_language_code(i))) === folded(tag)) {
                return i;
            }
        }
        return -1;
    }

    /** The first language of those the address asks for that the program has. */
    startLanguage(tags) {
        const i = tags.map((tag) => this.languageOf(tag)).find((k) => k >= 0);
        if (i !== undefined) {
            this.m._vg_language(i);
        } else if (tags.length > 0) {
            console.warn('Vodogled: no language ' + tags.map(shortened).join(' nor '));
        }
    }

    /** The choices beside the sketches that the address asks for. */
    startShown(names) {
        for (const name of names) {
            putText(this.m, name);
            if (!this.m._vg_show()) {
                console.warn('Vodogled: nothing to show named ' + shortened(name));
            }
        }
    }
}

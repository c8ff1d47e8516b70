// "Kopiraj povezavo do lekcije": the link to the lesson open, made of the
// page's own address where the page is served (the address without its
// fragment, then `#lesson=` and the lesson's text deflated raw in base64url
// without padding, after the address's other words, joined by `&`); from a
// file, the fragment alone, to be added to the address where the school
// keeps the page. A link longer than a browser's address takes offers the
// lesson's file instead.

/* exported LINK_WORDS, LessonLink */
/* global showMessage */

// What the browsers' addresses take, with a margin: beyond it, a link
// may be cut or refused on its way.
const LINK_MOST = 32000;

/** The page's words of the link, by their place in vg_lesson_word. */
const LINK_WORDS = Object.freeze({
    OK: 3, TITLE: 4, COPIED: 5, END_COPIED: 6, NOT_COPIED: 7, ADD_TO: 8, TOO_LONG: 9,
    SAVE_FILE: 10, FILE_NAME: 11,
});

/** Bytes in base64url without padding. */
function base64url(bytes) {
    if (bytes.toBase64) {
        return bytes.toBase64({ alphabet: 'base64url', omitPadding: true });
    }
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
        binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** A text's bytes deflated raw, by the browser's own CompressionStream. */
async function deflatedRaw(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

/**
 * The fragment of a lesson's link: the words of the address's fragment
 * `hash` other than its lesson, as they stand, and `lesson=` the lesson
 * encoded, joined by `&`.
 */
function lessonFragment(hash, encoded) {
    const others = hash.replace(/^#/, '').split('&')
        .filter((word) => word !== '' && word.split('=')[0] !== 'lesson');
    return '#' + [...others, 'lesson=' + encoded].join('&');
}

class LessonLink {
    constructor(page) {
        this.page = page;
    }

    word(i) {
        return this.page.lesson.word(i);
    }

    /** The bytes of the lesson open, as the program read them; null without one. */
    text() {
        const m = this.page.m;
        const at = m._vg_lesson_text();
        return at === 0 ? null : m.HEAPU8.slice(at, at + m._vg_lesson_text_bytes());
    }

    /**
     * The link to the lesson `bytes`: the whole address where the page is
     * served (`served`), else the fragment alone.
     */
    async link(bytes) {
        const fragment = lessonFragment(location.hash, base64url(await deflatedRaw(bytes)));
        const served = location.protocol === 'http:' || location.protocol === 'https:';
        return { served, link: served ? location.href.split('#')[0] + fragment : fragment };
    }

    /** The menu's item: the link copied and shown, or the file offered where it is too long. */
    async copy() {
        const bytes = this.text();
        if (bytes === null) {
            return;
        }
        const { served, link } = await this.link(bytes);
        const closed = () => this.page.restoreFocus();
        const ok = { words: this.word(LINK_WORDS.OK) };
        if (link.length > LINK_MOST) {
            showMessage({
                title: this.word(LINK_WORDS.TITLE),
                lines: [this.word(LINK_WORDS.TOO_LONG).replace('%1', String(link.length))],
                buttons: [{ words: this.word(LINK_WORDS.SAVE_FILE), choose: () => this.save(bytes) },
                    ok],
                closed,
            });
            return;
        }
        let copied = true;
        try {
            await navigator.clipboard.writeText(link);
        } catch {
            // No clipboard outside a secure context, or the browser refused it.
            copied = false;
        }
        const lead = !copied ? LINK_WORDS.NOT_COPIED : served ? LINK_WORDS.COPIED
            : LINK_WORDS.END_COPIED;
        const lines = [this.word(lead)];
        if (!served) {
            lines.push(this.word(LINK_WORDS.ADD_TO));
        }
        showMessage({
            title: this.word(LINK_WORDS.TITLE), lines, field: link, fieldFocused: !copied,
            buttons: [ok], closed,
        });
    }

    /**
     * The lesson `bytes` downloaded as a lesson file: under the name of the
     * file it was opened from while it is that file's lesson, else the
     * program's name for a lesson.
     */
    save(bytes) {
        const file = this.page.lesson.file;
        const same = file && file.bytes.length === bytes.length
            && file.bytes.every((b, i) => b === bytes[i]);
        this.download(bytes, same ? file.name : this.word(LINK_WORDS.FILE_NAME) + '.vodogled');
    }

    download(bytes, name) {
        this.page.saved.download(new Blob([bytes], { type: 'application/x-vodogled-lesson' }), name);
    }
}

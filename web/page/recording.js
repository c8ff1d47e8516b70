// "Zapiši lekcijo …" and "Shrani lekcijo …" in the page: the program made
// anew and all done to it recorded (by the program's recorder), and the
// lesson recorded downloaded as a lesson file, which ends the recording.

/* exported LessonRecording */
/* global LINK_WORDS */

// The question before a recording is dropped for a file (vg_lesson_word).
const DROP_QUESTION = 12;

class LessonRecording {
    constructor(page) {
        this.page = page;
    }

    recording() {
        return this.page.m._vg_lesson_recording() === 1;
    }

    start() {
        this.page.act(() => this.page.m._vg_lesson_record());
    }

    /** The lesson recorded, downloaded under the program's name for a lesson. */
    save() {
        const link = this.page.lesson.link;
        const bytes = link.text();
        if (bytes === null || !this.recording()) {
            return;
        }
        link.download(bytes, link.word(LINK_WORDS.FILE_NAME) + '.vodogled');
        this.page.act(() => this.page.m._vg_lesson_record_end(1));
    }

    /**
     * Whether the lesson file `name` may be opened: at once where nothing
     * is recorded, else once the user agrees to drop the recording.
     */
    mayOpen(name) {
        return !this.recording()
            || window.confirm(this.page.lesson.word(DROP_QUESTION).replace('%1', name));
    }
}

// "Zapiši lekcijo …" and "Shrani lekcijo …" in the page: the program made
// anew and all done to it recorded (by the program's recorder), and the
// lesson recorded downloaded as a lesson file, which ends the recording.
// Before "Konec", another lesson or the tab's closing would lose what the
// recording holds, the page asks first.

/* exported LessonRecording */
/* global LINK_WORDS, showMessage */

// The question before a recording not saved is lost, and its answers
// (vg_lesson_word).
const UNSAVED = Object.freeze({ QUESTION: 12, SAVE: 13, DROP: 14, CANCEL: 15 });

class LessonRecording {
    constructor(page) {
        this.page = page;
    }

    recording() {
        return this.page.m._vg_lesson_recording() === 1;
    }

    /** Whether ending the recording now would lose an action it holds. */
    wouldLose() {
        return this.page.m._vg_recording_would_lose() === 1;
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
     * `goOn` at once where nothing recorded would be lost; else once the
     * user has answered the question, as the window asks it: "Shrani"
     * downloads the lesson as "Shrani lekcijo …" does, "Zavrzi" drops the
     * recording, and Cancel (or Escape) keeps recording without `goOn`.
     */
    whenKept(goOn) {
        if (!this.wouldLose()) {
            goOn();
            return;
        }
        const page = this.page;
        const word = (i) => page.lesson.word(i);
        showMessage({
            title: word(UNSAVED.QUESTION),
            lines: [word(UNSAVED.QUESTION)],
            buttons: [
                { words: word(UNSAVED.SAVE), choose: () => { this.save(); goOn(); } },
                {
                    words: word(UNSAVED.DROP),
                    choose: () => {
                        page.act(() => page.m._vg_lesson_record_end(0));
                        goOn();
                    },
                },
                { words: word(UNSAVED.CANCEL) },
            ],
            closed: () => page.restoreFocus(),
        });
    }

    /**
     * The tab closed or left while the recording holds an action: the
     * browser asks, in its own words.
     */
    listen() {
        window.addEventListener('beforeunload', (e) => {
            if (!this.page.ended && this.wouldLose()) {
                e.preventDefault();
                // Older engines ask only where a value is set.
                e.returnValue = '';
            }
        });
    }
}

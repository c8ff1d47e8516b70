#pragma once

#include "app/action_news.h"
#include "app/picture_description.h"
#include "optics/extended_math.h"
#include "optics/overlay.h"
#include "optics/point_tracing.h"
#include "res/language.h"
#include "scene/scene_state.h"
#include "toolkit/canvas.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/controls.h"
#include "toolkit/drawing_record.h"
#include "toolkit/window.h"

#include <functional>
#include <optional>
#include <vector>

namespace vodogled {

/// The program's one main window. Every screen (the title screen, the four
/// sketches, the explanations) is a state of this window, made by showing and
/// hiding its controls and by drawing on its surface.
///
/// The handlers are the glue between the controls and the sketches: each
/// shows, hides and captions controls around the functions of the scene and
/// the canvas that do the work (src/scene, src/drawing, src/optics,
/// src/explain), in the order the program has always done it:
///   form_create.cpp        FormCreate, Button3Click ("Konec")
///   start.cpp              Button12Click ("Začetek")
///   settings_handlers.cpp  UpDown1Changing … UpDown5Changing, Button2/5/6/7/8Click
///   tracing_handlers.cpp   Button1Click ("Slika točke P"), FormKeyPress
///   sweep_handler.cpp      Button4Click ("Slika dna" / "Slika stropa")
///   explain_handlers.cpp   Button10Click ("Razlage"), Button11Click ("<")
///   overlay_handlers.cpp   what a teacher shows beside the sketches ("Pokaži")
class TForm1 : public Window {
public:
    /// screenWidth is the width of the screen in pixels, the one outside fact
    /// the program uses.
    TForm1(Surface& surface, int screenWidth);

    // Handlers, named after the control and the event.
    void FormCreate();
    void FormKeyPress(char32_t Key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void UpDown1Changing();
    void UpDown2Changing();
    void UpDown3Changing();
    void UpDown4Changing();
    void UpDown5Changing();
    void LanguageButtonClick();

    /// Shows the program in another language: every caption and every
    /// panel that the catalogues hold changes at once, and the picture is
    /// drawn again, all it was drawn since it was last started afresh, in
    /// the new language's words (language_redraw.cpp).
    void setLanguage(res::Language language);
    /// Told of every change of language, for what a face shows of its own
    /// (Qt's dialogs).
    std::function<void(res::Language)> languageChanged;

    /// The program as it starts, made anew in place in the language shown:
    /// every control as designed, the scene and the tally as they begin, a
    /// blank picture, and the creation handler, so that the same actions
    /// after it draw byte for byte what they draw after a start. What a
    /// lesson's "Nazaj" plays again from.
    void restart();

    /// Resets the tracing run and repaints the picture area with the backdrop
    /// of the current view.
    void DrawBackdrop();

    /// The surface's canvas, through which the program's drawing is kept
    /// (DrawingRecord) to be drawn again in another language.
    [[nodiscard]] Canvas& canvas() { return recorder_; }
    [[nodiscard]] int ScreenWidth() const noexcept { return screenWidth_; }
    /// The pairs on the picture and the last image, for its words.
    [[nodiscard]] const PictureTally& tally() const noexcept { return tally_; }

    /// Shows or hides one of the choices beside the sketches, for the rest
    /// of the run; the overlay follows at the action's end.
    void setShown(OverlayChoice choice, bool shown);
    [[nodiscard]] const OverlayChoices& shown() const noexcept { return shown_; }
    /// The sketch (1 … 4) whose explanation panel, the text with its
    /// experiments, is shown; 0 while none is.
    [[nodiscard]] int explanationShown() const noexcept;
    /// The last pair's two-eyed image beyond the surface, as ImageDY: none
    /// before the first pair and where its middle ray is totally reflected.
    [[nodiscard]] std::optional<int32_t> lastSagittalDY() const;

    SceneState Scene;

    Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
        Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20, Label21,
        Label22, Label23, Label24;
    Button Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button10,
        Button11, Button12;
    UpDown UpDown1, UpDown2, UpDown3, UpDown4, UpDown5;
    Memo Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8;
    /// Beside the design's controls: on the title screen, the name of the
    /// next language in that language; a click changes to it.
    Button LanguageButton;

protected:
    void onCreate() override { FormCreate(); }
    void onKeyPress(char32_t character) override { FormKeyPress(character); }
    [[nodiscard]] std::string describePicture() const override;
    void actionStarting() override;
    void actionEnding() override;
    void handled(Handled what, const Control* control) override;
    [[nodiscard]] bool takeAnnouncement() override;
    [[nodiscard]] std::string announce() const override;
    void labelPaintedOnPicture(const Label& label) override;
    void labelTakenOff(const Label& label) override;
    void labelsPainted() override;
    /// The user's yes to starting the sketch afresh, offered where a change
    /// of language cannot draw the picture again: the backdrop of the
    /// current view, as a new run begins.
    void onStartAfresh() override { DrawBackdrop(); }

private:
    /// The key-press step and the sweep run under this guard: every failure
    /// ends the work silently, and what was stored or drawn before it stays.
    /// A failure other than the solver's arithmetic one is a programming
    /// error, and is also handed to the window's listener.
    template <typename Work> void guarded(Work&& work);

    /// Draws the picture again from what was kept before the change of
    /// language, its words from the language `from` in the current one.
    void redrawFrom(const DrawingRecord& kept, res::Language from);
    /// A new picture: a backdrop, or the opening picture.
    void newPicture(bool opening);
    /// Brings the overlay up to date with the choices and the pairs.
    void drawOverlay();

    int screenWidth_;
    /// Keeps what the program draws, starting again where a rectangle over
    /// the picture area starts the picture afresh.
    CanvasTap recorder_;
    DrawingRecord drawing_;
    /// Where a change of language waits for the labels it re-captioned to
    /// be painted first: the language the picture's words are in, and what
    /// was drawn before the labels, to be drawn over them again.
    struct Redraw {
        res::Language from;
        DrawingRecord kept;
    };
    std::optional<Redraw> redrawPending_;
    PictureTally tally_;
    OverlayChoices shown_;
    /// The pairs drawn since the last new picture, and how many pictures
    /// there have been.
    std::vector<OverlayPair> overlayPairs_;
    uint64_t pictures_ = 0;
    OverlayPainter overlayPainter_;
    RayStrokes strokes_;
    /// What the action under way tells a screen reader, and the pairs on the
    /// picture as it began; then what the last action that told something
    /// left for its words.
    std::vector<NewsItem> pending_;
    int32_t pairsAtStart_ = 0;
    ActionNews news_;
};

template <typename Work> void TForm1::guarded(Work&& work)
{
    try {
        work();
    } catch (const ArithmeticFailure&) {
        // Failures are never reported.
    } catch (...) {
        failureContained(std::current_exception());
    }
}

} // namespace vodogled

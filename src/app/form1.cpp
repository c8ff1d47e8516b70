/*
 * Builds the window's controls from their designs, puts them back on a restart, changes their
 * language, and gathers what a screen reader is told. During an action, actionStarting empties
 * pending_, handled and setLanguage append to it, and takeAnnouncement moves it into news_ with a
 * copy of the scene and the tally, from which announce later makes the words. A change of language
 * only captions the controls here: the picture waits in redrawPending_ until labelsPainted finds
 * it.
 */
#include "app/form1.h"

#include "drawing/backdrop.h"
#include "res/form_design.h"
#include "res/memo_texts.h"
#include "res/picture_geometry.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vodogled {

namespace {

/// The design, captioned in the language the program starts in.
ControlDesign translated(ControlDesign design)
{
    // A design's caption is the Slovene one, which tr takes as its key.
    design.caption = std::string(res::tr(design.caption));
    return design;
}

Label makeLabel(const char* name)
{
    return Label(name, translated(res::labelDesign(name).design));
}

Button makeButton(const char* name)
{
    return Button(name, translated(res::buttonDesign(name).design));
}

Button makeLanguageButton()
{
    ControlDesign design = res::languageButtonDesign();
    design.caption = std::string(res::languageName(res::nextLanguage()));
    return Button("LanguageButton", std::move(design));
}

/// A caption from the catalogues in the language it was shown in, now in
/// the current one; a caption of no catalogue (a number) stays.
void retranslate(Control& control, res::Language from)
{
    // It is the caption now shown that is translated, not the design's, so one that a handler has
    // set since keeps its meaning. It goes back to Slovene first because tr looks words up by
    // that.
    if (const auto slovene = res::sloveneOf(from, control.caption())) {
        const std::string_view now = res::tr(*slovene);
        if (now != control.caption()) {
            control.setCaption(std::string(now));
        }
    }
}

UpDown makeUpDown(const char* name)
{
    const res::UpDownDesignEntry& entry = res::upDownDesign(name);
    return UpDown(name, entry.design, entry.range);
}

Memo makeMemo(const char* name)
{
    const res::MemoDesignEntry& entry = res::memoDesign(name);
    return Memo(name, entry.design, {entry.colour, entry.scrollBars, res::memoLines(name)});
}

} // namespace

// Members are built in the order the header declares them, so recorder_ exists before the drawing_
// its callback writes to: nothing may be drawn through canvas() until both are made. The callback
// and the handlers below hold this, so they serve only as long as the window stays at the same
// address.
TForm1::TForm1(Surface& surface, int screenWidth)
    : Window(surface), Label1(makeLabel("Label1")), Label2(makeLabel("Label2")),
      Label3(makeLabel("Label3")), Label4(makeLabel("Label4")), Label5(makeLabel("Label5")),
      Label6(makeLabel("Label6")), Label7(makeLabel("Label7")), Label8(makeLabel("Label8")),
      Label9(makeLabel("Label9")), Label10(makeLabel("Label10")), Label11(makeLabel("Label11")),
      Label12(makeLabel("Label12")), Label13(makeLabel("Label13")), Label14(makeLabel("Label14")),
      Label15(makeLabel("Label15")), Label16(makeLabel("Label16")), Label17(makeLabel("Label17")),
      Label18(makeLabel("Label18")), Label19(makeLabel("Label19")), Label20(makeLabel("Label20")),
      Label21(makeLabel("Label21")), Label22(makeLabel("Label22")), Label23(makeLabel("Label23")),
      Label24(makeLabel("Label24")), Button1(makeButton("Button1")), Button2(makeButton("Button2")),
      Button3(makeButton("Button3")), Button4(makeButton("Button4")),
      Button5(makeButton("Button5")), Button6(makeButton("Button6")),
      Button7(makeButton("Button7")), Button8(makeButton("Button8")),
      Button10(makeButton("Button10")), Button11(makeButton("Button11")),
      Button12(makeButton("Button12")), UpDown1(makeUpDown("UpDown1")),
      UpDown2(makeUpDown("UpDown2")), UpDown3(makeUpDown("UpDown3")),
      UpDown4(makeUpDown("UpDown4")), UpDown5(makeUpDown("UpDown5")), Memo1(makeMemo("Memo1")),
      Memo2(makeMemo("Memo2")), Memo3(makeMemo("Memo3")), Memo4(makeMemo("Memo4")),
      Memo5(makeMemo("Memo5")), Memo6(makeMemo("Memo6")), Memo7(makeMemo("Memo7")),
      Memo8(makeMemo("Memo8")), LanguageButton(makeLanguageButton()), screenWidth_(screenWidth),
      recorder_(surface.canvas(), [this](const CanvasOp& op) { drawing_.note(op); }),
      drawing_(res::kPictureArea)
{
    // Labels are painted in this order, which is their number order.
    for (Label* label :
         {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
          &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16,
          &Label17, &Label18, &Label19, &Label20, &Label21, &Label22, &Label23, &Label24}) {
        adopt(*label);
    }
    for (Button* button : {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7,
                           &Button8, &Button10, &Button11, &Button12}) {
        adopt(*button);
    }
    for (UpDown* upDown : {&UpDown1, &UpDown2, &UpDown3, &UpDown4, &UpDown5}) {
        adopt(*upDown);
    }
    for (Memo* memo : {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6, &Memo7, &Memo8}) {
        adopt(*memo);
    }

    // Adopted apart from the design's buttons; restart and setLanguage likewise treat it in lines
    // of their own.
    adoptExtra(LanguageButton);

    // For each name in kKeyboardOrder the control of that name is appended. A name that matches
    // none of these is passed over, and a control not named there gets no place in the order.
    std::vector<Control*> tabOrder;
    for (const std::string_view name : res::kKeyboardOrder) {
        for (Control* control : std::initializer_list<Control*>{
                 &Button1,  &Button2,  &Button3,  &Button4, &Button5, &Button6, &Button7, &Button8,
                 &Button10, &Button11, &Button12, &UpDown1, &UpDown2, &UpDown3, &UpDown4, &UpDown5,
                 &Memo1,    &Memo2,    &Memo3,    &Memo4,   &Memo5,   &Memo6,   &Memo7,   &Memo8}) {
            if (control->name() == name) {
                tabOrder.push_back(control);
            }
        }
    }
    setTabOrder(std::move(tabOrder));

    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    Button3.onClick = [this] { Button3Click(); };
    Button4.onClick = [this] { Button4Click(); };
    Button5.onClick = [this] { Button5Click(); };
    Button6.onClick = [this] { Button6Click(); };
    Button7.onClick = [this] { Button7Click(); };
    Button8.onClick = [this] { Button8Click(); };
    Button10.onClick = [this] { Button10Click(); };
    Button11.onClick = [this] { Button11Click(); };
    Button12.onClick = [this] { Button12Click(); };
    UpDown1.onChanging = [this] { UpDown1Changing(); };
    UpDown2.onChanging = [this] { UpDown2Changing(); };
    UpDown3.onChanging = [this] { UpDown3Changing(); };
    UpDown4.onChanging = [this] { UpDown4Changing(); };
    UpDown5.onChanging = [this] { UpDown5Changing(); };
    LanguageButton.onClick = [this] { LanguageButtonClick(); };
}

// State is reset member by member, so a member added to what a run can change needs its line here
// too, or the next run begins with what the last one left. The language is not reset: captions and
// memo lines are fetched in the current one.
void TForm1::restart()
{
    startAgain([this] {
        for (Label* label : labels()) {
            label->restore(translated(res::labelDesign(label->name()).design));
        }
        for (Button* button : buttons()) {
            button->restore(translated(res::buttonDesign(button->name()).design));
        }
        ControlDesign language = res::languageButtonDesign();
        language.caption = std::string(res::languageName(res::nextLanguage()));
        LanguageButton.restore(language);
        for (UpDown* upDown : upDowns()) {
            const res::UpDownDesignEntry& entry = res::upDownDesign(upDown->name());
            upDown->restore(entry.design, entry.range);
        }
        for (Memo* memo : memos()) {
            memo->restore(res::memoDesign(memo->name()).design, res::memoLines(memo->name()));
        }
        Scene = SceneState{};
        tally_ = PictureTally{};
        pending_.clear();
        pairsAtStart_ = 0;
        news_ = ActionNews{};
        // An empty record, so that a later change of language does not draw the old picture again.
        // A waiting redraw is dropped for the same reason, as it holds a copy of the old record.
        drawing_ = DrawingRecord(res::kPictureArea);
        redrawPending_.reset();
        // No choice shown beside the sketches, as the program starts.
        shown_ = OverlayChoices{};
        overlayPairs_.clear();
        // Counting from 0 again repeats numbers that the overlay has already been given, so the
        // painter is made anew with it.
        pictures_ = 0;
        overlayPainter_ = OverlayPainter{};
        strokes_ = RayStrokes{};
    });
}

void TForm1::LanguageButtonClick()
{
    setLanguage(res::nextLanguage());
}

void TForm1::setLanguage(res::Language language)
{
    // Read before the change: the captions are still in this language, and retranslate needs it to
    // find their Slovene.
    const res::Language from = res::currentLanguage();
    res::setCurrentLanguage(language);
    for (Label* label : labels()) {
        retranslate(*label, from);
    }
    for (Button* button : buttons()) {
        retranslate(*button, from);
    }
    for (Memo* memo : memos()) {
        // Memo lines are fetched afresh by the memo's name, with no way back through Slovene, and
        // set only where they differ.
        if (std::vector<std::string> lines = res::memoLines(memo->name()); lines != memo->lines()) {
            memo->setLines(std::move(lines));
        }
    }
    LanguageButton.setCaption(std::string(res::languageName(res::nextLanguage())));
    // The picture is drawn again once the labels re-captioned are painted,
    // so that what was drawn over them is drawn over them again.
    if (!redrawPending_) {
        // Only the first change is stored. If a second comes before the labels are painted, the
        // picture's words are still in the first language, so going from A to B to C must
        // translate from A. Going from A to B and back to A needs no redraw, and labelsPainted
        // then does nothing.
        redrawPending_ = Redraw{from, drawing_};
    }
    // The screen is told again, in its new language.
    pending_.push_back({NewsKind::Screen});
    // Told last, so that a listener finds the controls already in the new language.
    if (languageChanged) {
        languageChanged(language);
    }
}

// The tally and the overlay's pairs belong to the picture just painted over, so they are cleared
// with it.
void TForm1::DrawBackdrop()
{
    drawBackdrop(Scene, canvas());
    newPicture(false);
}

void TForm1::actionStarting()
{
    pending_.clear();
    // The mark that handled compares with: 4 pairs here and 5 after a key press mean that the key
    // drew one.
    pairsAtStart_ = tally_.pairs;
}

// Runs after the control's own handler, since the tests of terminated() and of the tally look at
// what that handler has done. An event without a control, or one for which clickNews has nothing,
// adds no item.
void TForm1::handled(Handled what, const Control* control)
{
    switch (what) {
    case Handled::Creation:
        pending_.push_back({NewsKind::Screen});
        break;
    case Handled::Click:
    case Handled::Arrow:
        if (control != nullptr) {
            // A "Konec" held (a recording would be lost) has not ended it.
            if (const std::optional<NewsItem> item = clickNews(control->name());
                item && (item->kind != NewsKind::Ended || terminated())) {
                pending_.push_back(*item);
            }
        }
        break;
    // The setting in a key's item means nothing: it is NewsItem's default, written out so that
    // traced can follow it by position.
    case Handled::Key:
        // A key press draws at most one pair, and only adds to the tally.
        pending_.push_back({NewsKind::Key, SettingTold::PairAngle, tally_.pairs != pairsAtStart_});
        break;
    }
}

bool TForm1::takeAnnouncement()
{
    // With nothing to tell, news_ stays as the last telling action left it, and announce still
    // gives those words.
    if (pending_.empty()) {
        return false;
    }
    news_.items = std::move(pending_);
    // A vector that has been moved from is not promised to be empty, so it is cleared before the
    // next items are appended.
    pending_.clear();
    // Copies, so that announce speaks of this action's outcome even if the scene changes before it
    // is called.
    news_.scene = Scene;
    news_.tally = tally_;
    news_.title = Button12.visible();
    news_.focusOnPicture = focus() == nullptr;
    return true;
}

std::string TForm1::announce() const
{
    return announceAction(news_);
}

std::string TForm1::describePicture() const
{
    // The last visible label of the four gives the question; with none visible it stays empty, and
    // the description leaves the question out.
    std::string_view question;
    for (const Label* label : {&Label1, &Label12, &Label19, &Label20}) {
        if (label->visible()) {
            question = label->caption();
        }
    }
    // The depth is empty before the first pair and where the image has none; the 0 holds the
    // sideways place until a pair gives one.
    OverlayTold overlay{shown_, lastSagittalDY(), 0};
    if (!overlayPairs_.empty()) {
        // The shift is taken off again: a pointX of 120 with a HorShift of 20 is told as 100 to
        // the right.
        overlay.sagittalRight = sub32(overlayPairs_.back().pointX, Scene.HorShift);
    }
    // The qualifier reaches the free function, as the plain name would find this member instead.
    return vodogled::describePicture(Scene, tally_, {Button12.visible(), question}, overlay);
}

} // namespace vodogled

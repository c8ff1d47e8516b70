#pragma once

#include "scene/scene_state.h"
#include "toolkit/canvas.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"

namespace vodogled {

/// The program's one main window. Every screen (the title screen, the four
/// sketches, the explanations) is a state of this window, made by showing and
/// hiding its controls and by drawing on its surface.
///
/// The handlers are defined beside the subsystem they belong to:
///   app/       FormCreate, Button3Click ("Konec"), Button12Click ("Začetek")
///   scene/     UpDown1Changing … UpDown5Changing, Button2/5/6/7/8Click
///   drawing/   DrawBackdrop
///   optics/    Button1Click, FormKeyPress (tracing), Button4Click (sweep)
///   explain/   Button10Click, Button11Click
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

    /// Resets the tracing run and repaints the picture area with the backdrop
    /// of the current view.
    void DrawBackdrop();

    [[nodiscard]] vodogled::Canvas& Canvas() noexcept { return surface().canvas(); }
    [[nodiscard]] int ScreenWidth() const noexcept { return screenWidth_; }

    SceneState Scene;

    Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, Label11,
        Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20, Label21,
        Label22, Label23, Label24;
    Button Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button10,
        Button11, Button12;
    UpDown UpDown1, UpDown2, UpDown3, UpDown4, UpDown5;
    Memo Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8;

protected:
    void onCreate() override { FormCreate(); }
    void onKeyPress(char32_t character) override { FormKeyPress(character); }

private:
    int screenWidth_;
};

} // namespace vodogled

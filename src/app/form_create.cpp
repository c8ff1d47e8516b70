#include "app/form1.h"
#include "optics/pair_solver.h"
#include "scene/settings.h"

namespace vodogled {

void TForm1::FormCreate()
{
    // The window is already shown and maximised by the time this runs.
    setStartingValues(Scene);
    // The limits of total reflection that the opening picture draws.
    ComputeOpeningRay(Scene);
    setPreviousPairStandIns(Scene);

    Button1.hide();
    Button7.hide();
    Button2.hide();
    Button8.hide();
    Button3.show();
    Button4.hide();
    Button10.hide();
    Button5.hide();
    Button11.hide();
    Button6.hide();
    Button12.show();
    for (Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8,
                         &Label9, &Label10, &Label11, &Label12, &Label13}) {
        label->hide();
    }
    for (UpDown* upDown : {&UpDown1, &UpDown2, &UpDown3, &UpDown4, &UpDown5}) {
        upDown->hide();
    }

    // The explanation panels are laid out for 800 pixels; a screen of exactly
    // 1024 gets taller text panels and the right-hand panels further right.
    if (ScreenWidth() == 1024) {
        Memo2.setHeight(280);
        Memo4.setHeight(280);
        for (Memo* memo : {&Memo5, &Memo6, &Memo7, &Memo8}) {
            memo->setLeft(800);
        }
        Memo6.setHeight(550);
        Memo8.setHeight(550);
    }
}

void TForm1::Button3Click()
{
    terminate();
}

} // namespace vodogled

#include "app/form1.h"

namespace vodogled {

void TForm1::Button10Click()
{
    if (Scene.ExplainClosed == 0) {
        // The open state does not remember which pair is showing, so all
        // eight panels are hidden.
        for (Memo* memo : {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6, &Memo7, &Memo8}) {
            memo->hide();
        }
        DrawBackdrop();
        Scene.ExplainClosed = 1;
        return;
    }
    Memo* heading = nullptr;
    Memo* text = nullptr;
    switch (Scene.SketchNo) {
    case 1:
        heading = &Memo1;
        text = &Memo2;
        break;
    case 2:
        heading = &Memo3;
        text = &Memo4;
        break;
    case 3:
        heading = &Memo5;
        text = &Memo6;
        break;
    case 4:
        heading = &Memo7;
        text = &Memo8;
        break;
    default:
        return;
    }
    heading->show();
    text->show();
    Scene.ExplainClosed = 0;
}

void TForm1::Button11Click()
{
    if (Scene.SketchNo > 1) {
        --Scene.SketchNo;
    }
}

} // namespace vodogled

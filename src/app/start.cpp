/*
 * Leaves the opening screen: one click swaps which controls are visible, then draws the picture
 * that goes with them.
 */
#include "app/form1.h"
#include "app/opening_picture.h"

namespace vodogled {

void TForm1::Button12Click()
{
    Button1.show();
    Button7.show();
    Button2.show();
    Button8.hide();
    Button3.show();
    Button4.show();
    Button10.show();
    Button5.show();
    Button11.show();
    Button6.show();
    // The clicked button hides itself along with LanguageButton.
    Button12.hide();
    LanguageButton.hide();
    Label1.show();
    Label2.show();
    Label3.show();
    Label4.show();
    Label5.hide();
    Label6.show();
    Label7.show();
    Label8.show();
    Label9.hide();
    Label10.show();
    Label11.show();
    Label12.hide();
    Label13.show();
    Label15.hide();
    Label16.hide();
    Label17.hide();
    Label18.hide();
    UpDown1.show();
    UpDown2.show();
    // Button4Click shows this one again, with Label5 and Label9, for a sweep.
    UpDown3.hide();
    UpDown4.show();
    Label21.hide();
    Label22.hide();
    Label23.hide();
    Label24.hide();
    UpDown5.show();

    drawOpeningPicture(Scene, canvas());
    newPicture(true);
}

} // namespace vodogled

#include "app/form1.h"

namespace vodogled {

void TForm1::UpDown1Changing() {}
void TForm1::UpDown2Changing() {}
void TForm1::UpDown3Changing() {}
void TForm1::UpDown4Changing() {}
void TForm1::UpDown5Changing() {}
void TForm1::Button2Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button8Click() {}

} // namespace vodogled

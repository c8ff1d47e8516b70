#include "app/form1.h"

namespace vodogled {

void TForm1::Button10Click() {}
void TForm1::Button11Click() {}

} // namespace vodogled

#include "app/form1.h"

namespace vodogled {

void TForm1::Button1Click() {}
void TForm1::FormKeyPress(char32_t) {}

} // namespace vodogled

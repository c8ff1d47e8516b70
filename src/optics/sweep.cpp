#include "app/form1.h"

namespace vodogled {

void TForm1::Button4Click() {}

} // namespace vodogled

#include "app/form1.h"

namespace vodogled {

void TForm1::DrawBackdrop()
{
    Scene.StepIndex = -1;
}

} // namespace vodogled

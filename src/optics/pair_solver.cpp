#include "optics/pair_solver.h"

namespace vodogled {

void ComputePairAngles(SceneState&) {}
void ComputePairImage(SceneState&, bool) {}
void ComputeOpeningRay(SceneState&) {}

} // namespace vodogled

#include "res/memo_texts.h"

namespace vodogled::res {

std::vector<std::string> memoLines(std::string_view)
{
    return {};
}

} // namespace vodogled::res

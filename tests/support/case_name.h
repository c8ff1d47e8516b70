#pragma once

#include <gtest/gtest.h>
#include <string>

namespace vodogled::test {

/// Names a table's row by its own `name` field, so that a row added, moved
/// or removed renames no other, and a test's name never depends on where
/// its values lie in memory.
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace vodogled::test

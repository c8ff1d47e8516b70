#pragma once

#include "res/language.h"

#include <gtest/gtest.h>
#include <string>

namespace vodogled::test {

/// Runs the check once in every language the program has, each in turn the
/// current one, and leaves the program in Slovene, where it starts, even
/// where the check throws.
template <typename Check> void inEveryLanguage(Check check)
{
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    for (res::Language language = 0; language < res::languageCount(); ++language) {
        SCOPED_TRACE(std::string(res::languageCode(language)));
        res::setCurrentLanguage(language);
        check();
    }
}

} // namespace vodogled::test

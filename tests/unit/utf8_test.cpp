#include "toolkit/utf8.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(Utf8, EveryLengthRoundTrips)
{
    for (const char32_t code :
         {U'n', U'\u007F', U'č', U'\u07FF', U'€', U'\uFFFD', U'\U0001F600', U'\U0010FFFF'}) {
        const std::optional<std::u32string> back = fromUtf8(toUtf8(code));
        ASSERT_TRUE(back.has_value()) << static_cast<uint32_t>(code);
        EXPECT_EQ(*back, std::u32string(1, code));
    }
    EXPECT_EQ(toUtf8(U'č'), "\xC4\x8D");
    EXPECT_EQ(fromUtf8("Začetek"), std::u32string(U"Začetek"));
}

TEST(Utf8, MalformedTextHasNoCodePoints)
{
    for (const char* bad : {
             "\x80",             // a continuation byte alone
             "\xC4",             // cut off
             "\xC4n",            // not continued
             "\xC0\xAF",         // overlong '/'
             "\xE0\x80\xAF",     // overlong in three bytes
             "\xED\xA0\x80",     // a surrogate
             "\xF4\x90\x80\x80", // beyond U+10FFFF
             "\xFF",             // no lead byte
         }) {
        EXPECT_FALSE(fromUtf8(bad).has_value()) << testing::PrintToString(std::string(bad));
    }
}

} // namespace
} // namespace vodogled

// The arguments whose sine or cosine lies so close to a rounding boundary
// that 128 bits cannot round it: on every processor, each must still come
// out as MPFR's correctly rounded value, through the longer attempts that
// random angles almost never reach.

#include "optics/extended_detail.h"
#include "optics/extended_sine.h"
#include "sine_hard_cases/hard_cases.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(SineHardCases, AreUndecidedAt128BitsAndCorrectlyRounded)
{
    for (const test::SineHardCase& c : test::kSineHardCases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.angle);
        EXPECT_FALSE(extended_detail::sineAttempt(c.angle, false, 2).has_value());
        EXPECT_EQ(sine(c.angle).bits(), c.sine);
        EXPECT_EQ(cosine(c.angle).bits(), c.cosine);
        // The next attempt, at 256 bits, gives the same values.
        const std::optional<Extended> s = extended_detail::sineAttempt(c.angle, false, 4);
        const std::optional<Extended> co = extended_detail::sineAttempt(c.angle, true, 4);
        ASSERT_TRUE(s && co);
        EXPECT_EQ(s->bits(), sine(c.angle).bits());
        EXPECT_EQ(co->bits(), cosine(c.angle).bits());
    }
}

} // namespace
} // namespace vodogled

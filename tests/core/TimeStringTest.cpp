/*
 * Checks the text of a running time, written as hours, minutes and seconds with two digits each. A
 * table tests single values on fresh instances, and a second kind of test compares a long-used
 * instance with a fresh one at each step, since the text is updated in parts.
 */
#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <ostream>

#include "core/TimeString.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct TimeCase {
    const char* name;
    float time;
    QString text;
    // GoogleTest calls this to print a parameter, so a case appears under its name.
    friend void PrintTo(const TimeCase& each, std::ostream* out) { *out << each.name; }
};

// Values outside 0 to 359999 s are held at the ends: 99 * 3600 + 59 * 60 + 59 = 359999 is the last
// that fits. Near that value floats are 1/32 s apart, so 359999.98 is stored as 359999.96875 and
// still lies below the hundred hours. NaN is read as zero.
const TimeCase timeCases[] = {
    {"Zero", 0.0F, u"00:00:00"_s},
    {"SecondsCutTowardZero", 3725.9F, u"01:02:05"_s},
    {"JustBelowAMinute", 59.99F, u"00:00:59"_s},
    {"LastSecondOfAnHour", 3599.0F, u"00:59:59"_s},
    {"WholeHour", 3600.0F, u"01:00:00"_s},
    {"LastShowableSecond", 359999.0F, u"99:59:59"_s},
    {"JustBelowHundredHours", 359999.98F, u"99:59:59"_s},
    {"HundredHoursHeld", 360000.0F, u"99:59:59"_s},
    {"HugeHeld", 1e30F, u"99:59:59"_s},
    {"InfinityHeld", std::numeric_limits<float>::infinity(), u"99:59:59"_s},
    {"NegativeReadsZero", -5.0F, u"00:00:00"_s},
    {"NegativeFractionReadsZero", -0.4F, u"00:00:00"_s},
    {"MinusInfinityReadsZero", -std::numeric_limits<float>::infinity(), u"00:00:00"_s},
    {"NaNReadsZero", std::numeric_limits<float>::quiet_NaN(), u"00:00:00"_s},
};

class TimeStringCases : public ::testing::TestWithParam<TimeCase> {};
}  // namespace

TEST(TimeString, ANewInstanceReadsZero) {
    EXPECT_EQ(TimeString().Str(), u"00:00:00"_s);
}

TEST_P(TimeStringCases, ShowsTheTimeOfAFreshInstance) {
    TimeString text;
    text.SetTime(GetParam().time);
    EXPECT_EQ(text.Str(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeStringCases, ::testing::ValuesIn(timeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the pairs that change are rewritten: a stale pair would show once the instance has a history.
TEST(TimeString, AnInstanceWithAHistoryReadsLikeAFreshOne) {
    TimeString running;
    // The steps change different pairs: 3599 to 3600 changes all three, 7322.5 to 7322.9 none, and
    // 7322.9 to 7380 turns 02:02:02 into 02:03:00. Held values and NaN lie between ordinary ones
    // to show that they leave nothing behind.
    const float times[] = {3599.0F,
                           3600.0F,
                           3599.0F,
                           61.0F,
                           7322.5F,
                           7322.9F,
                           7380.0F,
                           0.0F,
                           360000.0F,
                           36000.0F,
                           -1.0F,
                           35999.0F,
                           std::numeric_limits<float>::quiet_NaN(),
                           1.0F};
    for (const float time : times) {
        running.SetTime(time);
        TimeString fresh;
        fresh.SetTime(time);
        EXPECT_EQ(running.Str(), fresh.Str()) << "at " << time;
    }
    // Steps of 0.75 s are exact in a float and shorter than a second, so no whole second is
    // skipped, and the sweep crosses the hours at 3600 and 7200.
    for (float time = 0.0F; time < 7300.0F; time += 0.75F) {
        running.SetTime(time);
        TimeString fresh;
        fresh.SetTime(time);
        // Stops at the first difference, as a stale pair could otherwise fail thousands of times.
        ASSERT_EQ(running.Str(), fresh.Str()) << "at " << time;
    }
}

// date_random_test.cpp: local date-times (parsing, calendar arithmetic) and the seeded random source.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/date_time.h"
#include "engine/random.h"

namespace {

using engine::DateTime;

// Checks that date-times parse strictly, that arithmetic on them follows the calendar, and that
// the random source repeats itself for a given seed. The date tests go from text to a DateTime and
// back through iso(), so parsing and formatting check each other. The random test runs generators
// side by side and depends on their making the same calls in the same order.
TEST(DateTime, ParsesOnlyRealDatesInTheOneShape) {
    // Covers the leap rule from both sides: 2028 divides by 4 and 2000 by 400, while 1900 in the
    // list below divides by 100 but not by 400 and has no 29 February.
    for (const char* good : {"2026-03-01T09:00:00", "2028-02-29T23:59:59", "2000-02-29T00:00:00", "1970-01-01T00:00:00",
                             "2026-12-31T23:59:59"}) {
        const auto t = DateTime::parse(good);
        ASSERT_TRUE(t.has_value()) << good;
        EXPECT_EQ(t->iso(), good);
    }
    for (const char* bad : {"2026-02-29T00:00:00", "1900-02-29T00:00:00", "2026-04-31T00:00:00", "2026-13-01T00:00:00",
                            "2026-00-10T00:00:00", "2026-01-00T00:00:00", "2026-01-01T24:00:00", "2026-01-01T23:60:00",
                            "2026-01-01T23:59:60", "2026-01-01 09:00:00", "2026-1-01T09:00:00", "2026-01-01T09:00",
                            "2026-01-01T09:00:00Z", "２026-01-01T09:00:00", ""})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << bad;
}

TEST(DateTime, MovesOnAcrossDaysMonthsAndYears) {
    struct Case {
        const char* from;
        std::int64_t seconds;
        const char* to;
    };
    // The last case adds 7 days and 3661 seconds, which is 1 hour, 1 minute and 1 second, so
    // 09:00:00 becomes 10:01:01 a week later.
    for (const Case& c : {Case{"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00"},
                          Case{"2028-02-28T12:00:00", 86400, "2028-02-29T12:00:00"},
                          Case{"2026-02-28T12:00:00", 86400, "2026-03-01T12:00:00"},
                          Case{"2026-03-01T00:00:00", -1, "2026-02-28T23:59:59"},
                          Case{"1970-01-01T00:00:00", -86400, "1969-12-31T00:00:00"},
                          Case{"2026-03-01T09:00:00", 7 * 86400 + 3661, "2026-03-08T10:01:01"}})
        EXPECT_EQ(DateTime::parse(c.from)->plusSeconds(c.seconds).iso(), c.to) << c.from << " + " << c.seconds;
    // The serial counts seconds from the start of 1970: one day of 86400 plus 1.
    EXPECT_EQ(DateTime::parse("1970-01-02T00:00:01")->serial(), 86401);
    EXPECT_EQ(DateTime::fromSerial(DateTime::parse("2026-03-01T09:00:00")->serial()).iso(), "2026-03-01T09:00:00");
}

TEST(Random, TheSameSeedGivesTheSameDrawsInZeroToOne) {
    engine::Random a(42), b(42), other(43);
    bool differs = false;
    std::set<int> faces;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        EXPECT_EQ(x, b.next());
        differs = differs || other.next() != x;
        faces.insert(a.below(6));
        // Keeps b in step with a, which has just drawn a face; without it the next comparison of
        // the two could fail.
        b.below(6);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(faces, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Reseeding must discard all progress: a has made thousands of draws and still has to match a
    // new generator.
    a.reseed(7);
    engine::Random fresh(7);
    EXPECT_EQ(a.next(), fresh.next());
}

} // namespace

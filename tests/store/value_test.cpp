// value_test.cpp: field values through their JSON text and back, shape for shape.
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "store/local_store.h"
#include "store/value.h"

namespace {

using store::List;
using store::Value;

/// A value written into a record, encoded, decoded: what the device gives back.
Value throughTheDevice(const Value& value) {
    // No device takes part: encode gives the text a row would hold, and decode reads it as opening
    // a record would.
    store::LocalRecord record("R");
    record.set("f", value);
    const auto text = store::LocalStore::encode(record);
    // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(text.has_value());
    const auto fields = store::LocalStore::decode(text.value_or(""));
    EXPECT_TRUE(fields.has_value());
    return fields ? fields->at("f") : Value{};
}

struct RoundTrip {
    const char* what;
    Value value;
};

class ValueRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ValueRoundTrip, KeepsShapeAndValue) {
    const Value& v = GetParam().value;
    const Value back = throughTheDevice(v);
    EXPECT_EQ(back, v);
    // Checks the stored kind apart from equality, so a real 5.0 that came back as a whole 5 fails
    // here however the two compare.
    EXPECT_EQ(back.data.index(), v.data.index());
}

// Values picked to catch a lossy path. 9007199254740993 is 2^53 + 1, which a double cannot hold,
// so reading it through one would give 9007199254740992. 28.999999999999996 is the double just
// below 29 and turns into 29 if digits are dropped. The text that looks like a date must stay
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRoundTrip,
    ::testing::Values(RoundTrip{"whole", Value{870}}, RoundTrip{"negative_whole", Value{-3}},
                      RoundTrip{"large_whole", Value{std::int64_t{9007199254740993}}},
                      RoundTrip{"zero_whole", Value{0}},
                      // Reals that hold whole values must come back real, not whole.
                      RoundTrip{"real_with_whole_value", Value{5.0}}, RoundTrip{"real_zero", Value{0.0}},
                      RoundTrip{"real", Value{28.999999999999996}}, RoundTrip{"tiny_real", Value{1e-300}},
                      RoundTrip{"huge_real", Value{1e300}}, RoundTrip{"text", Value{"نبيه — Nabih"}},
                      RoundTrip{"text_like_a_date", Value{"{\"$date\": \"2026-01-01T00:00:00\"}"}},
                      RoundTrip{"empty_text", Value{""}}, RoundTrip{"true", Value{true}},
                      RoundTrip{"false", Value{false}}, RoundTrip{"nothing", Value{}},
                      RoundTrip{"date", Value{engine::DateTime{2026, 3, 1, 9, 5, 7}}},
                      RoundTrip{"empty_list", Value{List{}}},
                      RoundTrip{"list_with_empty_slot_zero", Value{List{Value{}, 5, 9, 11}}},
                      RoundTrip{"nested", Value{List{Value{List{Value{}, 0, 100, 2.5}}, Value{List{}},
                                                     Value{List{Value{engine::DateTime{2025, 12, 31, 23, 59, 59}},
                                                                Value{"x"}, Value{true}}}}}}),
    [](const auto& info) { return std::string(info.param.what); });

// JSON has no way to write infinity, so the field is written as a real zero and the rest of the
// record stays readable.
TEST(Value, NonFiniteRealsAreWrittenAsZeroRatherThanBreakingTheRecord) {
    const Value back = throughTheDevice(Value{std::numeric_limits<double>::infinity()});
    EXPECT_TRUE(back.isReal());
    EXPECT_EQ(back.number(), 0.0);
}

// A record must be a JSON object, and an object inside it is accepted only as a date. 2026-02-30
// fails because that day does not exist, and 18446744073709551615 because it is 2^64 - 1, beyond a
// signed 64-bit whole. One bad field makes the whole record unreadable.
TEST(Value, RecordsWithShapesNoFieldCanHoldAreUnreadable) {
    for (const char* text : {"", "not json", "[1, 2]", "42", "{\"f\": {\"a\": 1}}", "{\"f\": {\"$date\": 5}}",
                             "{\"f\": {\"$date\": \"2026-02-30T00:00:00\"}}", "{\"f\": [1, {\"x\": 2}]}",
                             "{\"f\": 18446744073709551615}", "{\"f\": 1"})
        EXPECT_FALSE(store::LocalStore::decode(text).has_value()) << text;
    // An empty object is a valid record with no fields.
    EXPECT_TRUE(store::LocalStore::decode("{}").has_value());
}

TEST(Value, NumbersConvertByCuttingTowardZero) {
    EXPECT_EQ(Value{28.9}.whole(), 28);
    EXPECT_EQ(Value{-2.7}.whole(), -2);
    // Text is not parsed as a number, even when it holds digits; it gives 0, as a list does below.
    EXPECT_EQ(Value{"12"}.whole(), 0);
    EXPECT_EQ(Value{7}.number(), 7.0);
    EXPECT_EQ(Value{List{}}.number(), 0.0);
}

// Casting a double outside the target's range is undefined in C++, so the ends must be caught
// before the cast.
TEST(Value, RealsBeyondTheWholeRangeAreHeldAtItsEnds) {
    constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
    constexpr auto kLeast = std::numeric_limits<std::int64_t>::min();
    // The largest 64-bit whole, 2^63 - 1, has no exact double and rounds up to 2^63, so a plain
    // "greater than the maximum" test would let 2^63 through. Doubles just below 2^63 lie 1024
    // apart, which makes 9223372036854774784 the last one that converts exactly. NaN has no nearer
    // end and becomes 0.
    const struct {
        double real;
        std::int64_t whole;
    } cases[] = {{1e308, kMost},
                 {-1e308, kLeast},
                 {9223372036854775808.0, kMost}, // 2^63: the first double past the range
                 {-9223372036854775808.0, kLeast},
                 {9223372036854774784.0, 9223372036854774784}, // the last double below 2^63
                 {std::numeric_limits<double>::infinity(), kMost},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(store::cutToWhole(c.real), c.whole) << c.real;
        EXPECT_EQ(Value{c.real}.whole(), c.whole) << c.real;
    }
}

TEST(Value, AWholeNumberOutOfItsRangeReadsAsNone) {
    EXPECT_EQ(Value{3}.wholeIn(1, 4), 3);
    // Too large for a 32-bit int; the answer must be none, not a wrapped number.
    EXPECT_EQ(Value{std::int64_t{3000000000}}.wholeIn(1, 4), std::nullopt);
    // Zero sits just below the lower bound, while 3 above lies inside. Unlike whole, wholeIn never
    // cuts or clamps: it gives the stored whole number or nothing.
    EXPECT_EQ(Value{0}.wholeIn(1, 4), std::nullopt);
    EXPECT_EQ(Value{2.0}.wholeIn(1, 4), std::nullopt) << "a real is not a position";
    EXPECT_EQ(Value{"2"}.wholeIn(1, 4), std::nullopt);
}

/// A record whose field "f" holds `levels` lists, one inside the other, around `inner`.
std::string nestedRecord(int levels, const std::string& inner = "1") {
    // With levels 2 and the default inner, the text is {"f": [[1]]}.
    return "{\"f\": " + std::string(levels, '[') + inner + std::string(levels, ']') + "}";
}

TEST(Value, RecordsNestedBeyondTheLimitAreUnreadableWithoutExhaustingTheStack) {
    const std::string date = R"({"$date": "2026-03-01T09:00:00"})";
    EXPECT_TRUE(store::LocalStore::decode(nestedRecord(store::kMaxNesting)).has_value());
    // A date is an object inside the innermost list, yet it does not count as a further level.
    EXPECT_TRUE(store::LocalStore::decode(nestedRecord(store::kMaxNesting, date)).has_value());
    // One past the limit fixes the exact edge; the large depths show that the refusal comes
    // without a crash.
    for (int levels : {store::kMaxNesting + 1, 5000, 30000}) {
        std::string why;
        EXPECT_FALSE(store::LocalStore::decode(nestedRecord(levels), &why).has_value()) << levels;
        EXPECT_EQ(why, "lists nested too deep") << levels;
    }
    std::string why;
    // Never closed, so it is both too deep and malformed. Only the refusal is checked, not which
    // reason is given.
    EXPECT_FALSE(store::LocalStore::decode(std::string(30000, '['), &why).has_value());
}

TEST(Value, ARecordNestedBeyondTheLimitIsNotEncoded) {
    Value deep{1};
    // Wraps the number 1 in one more list each time round, ending exactly at the limit, which
    // encode must still accept.
    for (int n = 0; n < store::kMaxNesting; ++n) deep = Value{List{deep}};
    store::LocalRecord record("R");
    record.set("f", deep);
    EXPECT_TRUE(store::LocalStore::encode(record).has_value());
    // One list more and encode returns nothing, so it does not produce a row that decode would
    // refuse.
    record.set("f", Value{List{deep}});
    EXPECT_FALSE(store::LocalStore::encode(record).has_value());
}

} // namespace

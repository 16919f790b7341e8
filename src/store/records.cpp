// records.cpp: first-run defaults; lists indexed from 1 keep slot 0 empty.
#include "store/records.h"

#include <cstring>

namespace store {

namespace {
// Record names differ throughout kAllRecords, so the name alone identifies an entry. The text is
// compared, not the pointers.
bool is(const RecordField& a, const RecordField& b) {
    return std::strcmp(a.record, b.record) == 0;
}
} // namespace

Value trainingDefault(const RecordField& which, const engine::DateTime& now) {
    if (is(which, kLanguageFlag)) return Value{"Ar"};
    if (is(which, kScoreHistories)) {
        // Ends with 13 items: the empty slot 0, then an empty history for each of the 12
        // exercises.
        List scores{Value{}};
        for (int n = 1; n <= 12; ++n)
            scores.emplace_back(List{});
        return Value{std::move(scores)};
    }
    if (is(which, kTodaysExercises)) return Value{List{Value{}, 5, 9, 11}};
    if (is(which, kTrainingPosition)) return Value{1};
    // A single day whose own slot 0 is empty, followed by zero for each of its three exercises.
    if (is(which, kDayResults)) return Value{List{Value{List{Value{}, 0, 0, 0}}}};
    if (is(which, kDayMarks)) return Value{List{}};
    if (is(which, kTrainingDate)) return Value{List{Value{}, Value{now}}};
    return Value{};
}

Value& openWithDefault(LocalStore& store, const RecordField& which, const engine::DateTime& now) {
    LocalRecord& record = store.openRecord(which.record);
    // The default goes in before the field is read, so a first run gets a usable value.
    record.setDefault(which.field, trainingDefault(which, now));
    return record.at(which.field);
}

} // namespace store

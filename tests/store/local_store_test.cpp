// local_store_test.cpp: opening records once per run, the missing-field rule, unreadable rows, and
// write-backs that fail and are offered again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/key_value_store.h"
#include "store/local_store.h"
#include "store/records.h"

namespace {

using store::List;
using store::LocalRecord;
using store::LocalStore;
using store::Value;

// Drives a LocalStore over an in-memory device whose rows the tests fill and inspect directly. The
// usual path is a JSON row in device.rows(), a record opened by name, a change through set or at,
// then writeBack or writeAll. A second store over the same device plays the next run, because it
// has nothing in memory and must read what landed. Refusals are switched on at the device with
// setFailWrites and setFailQuarantine. Several tests hold references from openRecord while opening
// other records, so those references have to stay valid.
struct MissingCase {
    const char* what;
    std::optional<Value> stored; ///< nullopt: the field is absent
    bool missing;
};

class MissingField : public ::testing::TestWithParam<MissingCase> {};

// Each case goes through missing, setDefault and get on one field, and setDefault has to report
// whether it wrote. A stored 0 is missing, so the default 1 replaces it and the call returns true;
// a stored -1 stays and the call returns false.
TEST_P(MissingField, OnlyMissingFieldsTakeTheDefault) {
    LocalRecord record("Rapor2");
    // For nullopt nothing is set, which keeps an absent field apart from one that is present but
    // holds an empty Value.
    if (GetParam().stored) record.set("Training", *GetParam().stored);
    // Asked before setDefault, which fills a missing field and would change the answer.
    EXPECT_EQ(record.missing("Training"), GetParam().missing);
    EXPECT_EQ(record.setDefault("Training", Value{1}), GetParam().missing);
    EXPECT_EQ(record.get("Training"), GetParam().missing ? Value{1} : *GetParam().stored);
}

// The line between missing and present: both kinds of zero, false, empty text and an empty Value
// take the default, while a list or a date counts as present even when it is empty or
// default-built. The last argument turns each what into part of the test's name, so the texts must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingField,
    ::testing::Values(MissingCase{"absent", std::nullopt, true}, MissingCase{"whole_zero", Value{0}, true},
                      MissingCase{"real_zero", Value{0.0}, true}, MissingCase{"false", Value{false}, true},
                      MissingCase{"empty_text", Value{""}, true}, MissingCase{"no_value", Value{}, true},
                      MissingCase{"empty_list", Value{List{}}, false},
                      MissingCase{"list_of_nothing", Value{List{Value{}}}, false},
                      MissingCase{"three", Value{3}, false}, MissingCase{"negative", Value{-1}, false},
                      MissingCase{"true", Value{true}, false}, MissingCase{"text", Value{"En"}, false},
                      MissingCase{"date", Value{engine::DateTime{}}, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A read that created the field would put an empty entry into the record, and later write-backs
// would carry it to the device.
TEST(MissingField, ReadingAnAbsentFieldDoesNotCreateIt) {
    LocalRecord record("R");
    EXPECT_TRUE(record.get("f").isEmpty());
    EXPECT_TRUE(record.fields().empty());
}

TEST(LocalStore, OpeningAgainInARunReturnsTheSameRecordWithItsChanges) {
    engine::MemoryStore device;
    device.rows()["Rapor0"] = R"({"All_Train": [null, [100]]})";
    LocalStore local(device);
    LocalRecord& first = local.openRecord("Rapor0");
    // Puts 250 before 100 in the list at slot 1, so [null, [100]] becomes [null, [250, 100]]. The
    // change is made in place through at, without set, so at and list must hand out the stored
    // value itself and not a copy.
    first.at("All_Train").list().at(1).list().insert(first.at("All_Train").list().at(1).list().begin(), Value{250});
    device.rows()["Rapor0"] = R"({"All_Train": []})"; // nothing is re-read from the device
    LocalRecord& again = local.openRecord("Rapor0");
    // Compares addresses: equal contents would not be enough, since a holder of the first
    // reference must see later changes.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.get("All_Train"), (Value{List{Value{}, Value{List{250, 100}}}}));
    // A name with no row on the device opens as a record without fields; it is not an error.
    EXPECT_TRUE(local.openRecord("Nothing").fields().empty());
}

TEST(LocalStore, WriteBackPutsTheRecordOnTheDeviceAtOnce) {
    engine::MemoryStore device;
    LocalStore local(device);
    LocalRecord& memory = local.openRecord("MEMORY");
    memory.set("Is_Arabic", Value{"En"});
    // Opened and changed but not passed to writeBack, so it must stay off the device.
    local.openRecord("Rapor2").set("Training", Value{2});
    ASSERT_TRUE(local.writeBack(memory));
    EXPECT_EQ(device.rows().count("Rapor2"), 0u); // only the record asked for
    LocalStore nextRun(device);
    EXPECT_EQ(nextRun.openRecord("MEMORY").get("Is_Arabic"), Value{"En"});
}

TEST(LocalStore, AnUnreadableRowIsKeptAsideAndOnlyThatRecordStartsFromDefaults) {
    engine::MemoryStore device;
    // The text stops inside a list, so the whole row fails to parse and no part of it is used.
    device.rows()["Rapor0"] = "{\"All_Train\": [null, [12";
    device.rows()["Rapor2"] = R"({"Training": 3})";
    std::vector<std::string> said;
    // The second argument receives each line the store reports. The lambda refers to said, which
    // is declared first and so outlives the store.
    LocalStore local(device, [&said](const std::string& line) { said.push_back(line); });
    const engine::DateTime now{2026, 3, 1, 9, 0, 0};
    const Value& scores = store::openWithDefault(local, store::kScoreHistories, now);
    const Value& training = store::openWithDefault(local, store::kTrainingPosition, now);
    EXPECT_EQ(scores, store::trainingDefault(store::kScoreHistories, now));
    EXPECT_EQ(training, Value{3});
    EXPECT_EQ(local.quarantined(), (std::set<std::string>{"Rapor0"}));
    ASSERT_EQ(device.quarantined().count("Rapor0"), 1u);
    EXPECT_EQ(device.quarantined()["Rapor0"].first, "{\"All_Train\": [null, [12");
    // The row was moved, not copied: its text now sits only in the quarantine, leaving the name
    // free for a new row.
    EXPECT_EQ(device.rows().count("Rapor0"), 0u);
    EXPECT_EQ(device.rows()["Rapor2"], R"({"Training": 3})");
    // Two records were opened, but just the unreadable one is reported.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("record Rapor0 could not be read (not JSON)"), std::string::npos) << said[0];
}

TEST(LocalStore, ARowThatCannotBeKeptAsideIsNeverWrittenOver) {
    engine::MemoryStore device;
    // Well-formed JSON with 30000 lists inside one another, so it is refused for its depth and not
    // for its syntax.
    const std::string deep = "{\"All_Train\": " + std::string(30000, '[') + std::string(30000, ']') + "}";
    device.rows()["Rapor0"] = deep;
    // With the quarantine refusing, the device's row remains the only copy, and the store must
    // then keep the record in memory only.
    device.setFailQuarantine(true);
    std::vector<std::string> said;
    LocalStore local(device, [&said](const std::string& line) { said.push_back(line); });
    const engine::DateTime now{2026, 3, 1, 9, 0, 0};
    EXPECT_EQ(store::openWithDefault(local, store::kScoreHistories, now), store::trainingDefault(store::kScoreHistories, now));
    local.openRecord("MEMORY").set("Is_Arabic", Value{"En"});
    // Opening Rapor0 again returns the record already filled with defaults. Writing it back still
    // reports success, because holding a record back does not count as a failed write.
    ASSERT_TRUE(local.writeBack(local.openRecord("Rapor0")));
    ASSERT_TRUE(local.writeAll());
    EXPECT_EQ(device.rows()["Rapor0"], deep) << "the only copy of the row was written over";
    // The hold covers Rapor0 alone; the other open record is written as usual.
    EXPECT_EQ(device.rows()["MEMORY"], R"({"Is_Arabic":"En"})");
    EXPECT_EQ(local.heldInMemory(), (std::set<std::string>{"Rapor0"}));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("nor kept aside (refused)"), std::string::npos) << said[0];
}

TEST(LocalStore, SeveralRecordsWrittenBackTogetherLandTogetherOrNotAtAll) {
    engine::MemoryStore device;
    LocalStore local(device);
    LocalRecord& today = local.openRecord("Rapor1");
    LocalRecord& position = local.openRecord("Rapor2");
    local.openRecord("MEMORY").set("Is_Arabic", Value{"En"}); // open but not asked for
    today.set("TrainTodayArray", Value{List{Value{}, 1, 2, 3}});
    position.set("Training", Value{1});
    device.setFailWrites(true);
    EXPECT_FALSE(local.writeBack({&today, &position}));
    // Neither row may land when the device refuses, since a list of exercises without its matching
    // position would leave the two records out of step.
    EXPECT_TRUE(device.rows().empty());
    device.setFailWrites(false);
    ASSERT_TRUE(local.writeBack({&today, &position}));
    // The refused attempt is not counted, and both rows travel in a single write.
    EXPECT_EQ(device.writes(), 1);
    // Comparing the whole map also proves that MEMORY, open but not asked for, was left out.
    EXPECT_EQ(device.rows(), (std::map<std::string, std::string>{{"Rapor1", R"({"TrainTodayArray":[null,1,2,3]})"},
                                                                 {"Rapor2", R"({"Training":1})"}}));
}

TEST(LocalStore, AFailedWriteBackIsReportedAndOfferedAgainWithTheNext) {
    engine::MemoryStore device;
    LocalStore local(device);
    LocalRecord& mad = local.openRecord("RaporMAD");
    LocalRecord& memory = local.openRecord("MEMORY");
    mad.set("MAD", Value{List{40}});
    device.setFailWrites(true);
    EXPECT_FALSE(local.writeBack(mad));
    // The failed record is remembered by the store, so the caller need not ask for it again.
    EXPECT_EQ(local.pendingWrites(), 1u);
    EXPECT_TRUE(device.rows().empty());
    mad.set("MAD", Value{List{45}}); // changed again before the retry: the retry writes what is current
    device.setFailWrites(false);
    memory.set("Is_Arabic", Value{"En"});
    // Asks for MEMORY alone; RaporMAD must go along because it is still pending.
    ASSERT_TRUE(local.writeBack(memory));
    EXPECT_EQ(local.pendingWrites(), 0u);
    EXPECT_EQ(device.rows()["RaporMAD"], R"({"MAD":[45]})");
    EXPECT_EQ(device.rows()["MEMORY"], R"({"Is_Arabic":"En"})");
    EXPECT_EQ(device.writes(), 1); // one write for both
}

TEST(LocalStore, AWriteBackThatFailsTwiceStaysPendingUntilTheEnd) {
    engine::MemoryStore device;
    LocalStore local(device);
    LocalRecord& a = local.openRecord("Rapor0");
    // Never passed to writeBack, so it reaches the device only through writeAll.
    local.openRecord("Rapor3").set("DAT", Value{List{Value{}, Value{engine::DateTime{2026, 3, 1, 9, 0, 0}}}});
    a.set("All_Train", Value{List{}});
    device.setFailWrites(true);
    EXPECT_FALSE(local.writeBack(a));
    EXPECT_FALSE(local.writeAll());
    // Only a lower bound, because the failed writeAll offered Rapor3 as well as Rapor0 and the
    // test does not fix how many of them count as pending.
    EXPECT_GE(local.pendingWrites(), 1u);
    device.setFailWrites(false);
    ASSERT_TRUE(local.writeAll());
    EXPECT_EQ(local.pendingWrites(), 0u);
    LocalStore nextRun(device);
    EXPECT_EQ(nextRun.openRecord("Rapor0").get("All_Train"), Value{List{}});
    EXPECT_EQ(nextRun.openRecord("Rapor3").get("DAT").list().at(1).date()->iso(), "2026-03-01T09:00:00");
}

TEST(LocalStore, TheEndWritesEveryOpenRecordEvenThoseChangedInMemoryOnly) {
    engine::MemoryStore device;
    const engine::DateTime now{2026, 3, 1, 9, 0, 0};
    {
        // The inner block ends this store's life before the next one opens, so the defaults can
        // come back only from the rows that writeAll left. No writeBack is called on the way.
        LocalStore local(device);
        for (const auto& which : store::kTrainingRecords)
            store::openWithDefault(local, which, now);
        store::openWithDefault(local, store::kLanguageFlag, now);
        ASSERT_TRUE(local.writeAll());
    }
    LocalStore nextRun(device);
    // The expected defaults are built from the same now, which matters for the record that stores
    // a date.
    for (const auto& which : store::kTrainingRecords)
        EXPECT_EQ(nextRun.openRecord(which.record).get(which.field), store::trainingDefault(which, now))
            << which.record;
    EXPECT_EQ(nextRun.openRecord("MEMORY").get("Is_Arabic"), Value{"Ar"});
}

TEST(Records, FirstRunDefaultsHaveTheirShapes) {
    const engine::DateTime now{2026, 3, 1, 9, 0, 0};
    const Value scores = store::trainingDefault(store::kScoreHistories, now);
    // Thirteen slots: slot 0 is empty and slots 1 to 12 each hold an empty list, so positions
    // count from one. The assert stops the test before the indexing below could run past a shorter
    // list.
    ASSERT_EQ(scores.list().size(), 13u);
    EXPECT_TRUE(scores.list()[0].isEmpty());
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(scores.list()[n], Value{List{}}) << n;
    EXPECT_EQ(store::trainingDefault(store::kTodaysExercises, now), (Value{List{Value{}, 5, 9, 11}}));
    // Two levels: the outer list has one entry, which is itself a list of an empty slot and three
    // zeros.
    EXPECT_EQ(store::trainingDefault(store::kDayResults, now), (Value{List{Value{List{Value{}, 0, 0, 0}}}}));
    EXPECT_EQ(store::trainingDefault(store::kDayMarks, now), Value{List{}});
    EXPECT_EQ(store::trainingDefault(store::kTrainingDate, now), (Value{List{Value{}, Value{now}}}));
}

// The missing-field rule seen through openWithDefault: the stored 0 becomes 1, while the empty
// All_Train stays empty and does not grow into the thirteen default slots.
TEST(Records, AStoredZeroIsRepairedAndAStoredEmptyListIsKept) {
    engine::MemoryStore device;
    device.rows()["Rapor2"] = R"({"Training": 0})";
    device.rows()["RaporMAD"] = R"({"MAD": []})";
    device.rows()["Rapor0"] = R"({"All_Train": []})";
    LocalStore local(device);
    const engine::DateTime now{2026, 3, 1, 9, 0, 0};
    EXPECT_EQ(store::openWithDefault(local, store::kTrainingPosition, now), Value{1});
    EXPECT_EQ(store::openWithDefault(local, store::kDayMarks, now), Value{List{}});
    EXPECT_EQ(store::openWithDefault(local, store::kScoreHistories, now), Value{List{}});
}

} // namespace

// start_up.cpp: reference scores, percentages and the overall mark, the training records, and the language.
#include "app/app_root.h"

#include <cmath>

#include "app/localised_pictures.h"
#include "store/records.h"

namespace app {

namespace {
// Sets the reference scores, opens the saved training and language records, and applies the
// language to what is on show. openTrainingRecords fills the pointers in records, and scoreHistory
// reads the score lists through them. computePercentages compares the averages with the references
// that setReferenceScores stores, and leaves a percentage per exercise and the overall mark.
// openLanguageRecord sets languageRecord; while that is null, language() answers with
// firstRunLanguage and switchLanguage does nothing.
constexpr int kReferenceScores[12] = {5000, 3000, 8000, 6000, 5000, 10000, 8000, 4500, 5500, 8000, 10000, 12000};

// A working list must be a list, and the training position a slot number from 1 to 4; anything else cannot be used,
// so the record is kept aside and starts afresh.
bool usable(const store::LocalRecord& record, const char* field) {
    // A missing field passes, so a record without it is not set aside; openWithDefault takes it
    // next.
    if (record.missing(field)) return true;
    const store::Value& v = record.get(field);
    if (field == std::string(store::kTrainingPosition.field)) return v.wholeIn(1, 4).has_value();
    return v.isList();
}
} // namespace

std::int64_t AppRoot::average(const store::List& scores) {
    // Returns before the division, which would otherwise be by zero.
    if (scores.empty()) return 0;
    double sum = 0;
    for (const store::Value& s : scores)
        sum += s.number();
    return store::cutToWhole(sum / static_cast<double>(scores.size()));
}

int AppRoot::percentage(double value, double reference) {
    if (reference <= 0) return 0;
    // Cuts toward zero: 2999 against 5000 is 59.98 and gives 59.
    const double p = std::trunc(value / reference * 100.0);
    // Written as a negated test so that NaN also ends here and never reaches the cast to int.
    if (!(p > 0)) return 0;
    return p > 100 ? 100 : static_cast<int>(p);
}

void AppRoot::setReferenceScores() {
    for (int n = 1; n <= 12; ++n)
        stats(n).referenceScore = kReferenceScores[n - 1];
}

void AppRoot::computePercentages() {
    int sum = 0;
    for (int n = 1; n <= 12; ++n) {
        const store::List* scores = scoreHistory(n);
        stats(n).percentage = scores ? percentage(static_cast<double>(average(*scores)), stats(n).referenceScore) : 0;
        sum += stats(n).percentage;
    }
    // Whole-number division: percentages that sum to 1000 give 83. An exercise without a score
    // list counts as 0 and still has its share in the divisor.
    overallMark = sum / 12;
}

// Returns a pointer into the record's own list, not a copy, so it must not be kept while that list
// is resized. Null means a bad number, unopened records or a slot that is not a list.
store::List* AppRoot::scoreHistory(int exercise) {
    if (exercise < 1 || exercise > 12 || !records.scoreHistories || !records.scoreHistories->isList()) return nullptr;
    store::List& all = records.scoreHistories->list();
    if (all.size() <= static_cast<std::size_t>(exercise) || !all[exercise].isList()) return nullptr;
    return &all[exercise].list();
}

void AppRoot::openTrainingRecords() {
    const engine::DateTime now = m_runtime.localNow();
    // Slot i receives record i of kTrainingRecords, so both must keep the same order and length.
    store::LocalRecord** slots[] = {&records.scores,     &records.todaysExercises, &records.position,
                                    &records.dayResults, &records.dayMarks,        &records.trainingDate};
    for (std::size_t i = 0; i < store::kTrainingRecords.size(); ++i) {
        const store::RecordField& which = store::kTrainingRecords[i];
        store::LocalRecord& record = m_store.openRecord(which.record);
        if (!usable(record, which.field))
            m_store.setAside(record, std::string("field ") + which.field + " is unusable");
        store::openWithDefault(m_store, which, now);
        *slots[i] = &record;
    }
    // Score lists are indexed by exercise number: short lists grow, wrong slots become empty lists.
    store::List& all = records.scores->at(store::kScoreHistories.field).list();
    // Thirteen entries make the indexes 1 to 12 valid; slot 0 belongs to no exercise and is left
    // as it is.
    if (all.size() < 13) all.resize(13);
    for (std::size_t n = 1; n < all.size(); ++n)
        if (!all[n].isList()) all[n] = store::Value{store::List{}};
    records.scoreHistories = &records.scores->at(store::kScoreHistories.field);
    records.dayResultList = &records.dayResults->at(store::kDayResults.field);
    records.dayMarkList = &records.dayMarks->at(store::kDayMarks.field);
}

void AppRoot::openLanguageRecord() {
    languageRecord = &m_store.openRecord(store::kLanguageFlag.record);
    languageRecord->setDefault(store::kLanguageFlag.field, store::Value{firstRunLanguage});
}

std::string AppRoot::language() const {
    if (!languageRecord) return firstRunLanguage;
    const store::Value& flag = languageRecord->get(store::kLanguageFlag.field);
    // A flag that is not text matches neither language, so showHomeLanguage takes look 2 and
    // switchLanguage writes "En".
    return flag.isText() ? flag.text() : std::string{};
}

void AppRoot::showHomeLanguage() {
    const int look = language() == "Ar" ? 1 : 2;
    auto setLook = [&](const std::string& name) {
        if (auto p = control(name)) p->showLook(look);
    };
    for (int n = 1; n <= 15; ++n)
        setLook("Te_A_" + std::to_string(n));
    for (const char* name : {"T_5", "Day_Training0", "buttom_ArEn"})
        setLook(name);
    // The word game is offered in Arabic only; the English games row is laid out without it.
    auto circles = control("WordCircles"), background = control("background2");
    if (background) background->setVisible(look == 1);
    if (circles) circles->setVisible(look == 1);
}

void AppRoot::showLanguageLooks(std::initializer_list<std::string_view> names) {
    const int look = languageLook(language());
    if (look == 0) return;
    for (const std::string_view name : names)
        if (auto picture = control(name)) picture->showLook(look);
}

void AppRoot::showLanguageLooks(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        showLanguageLooks({name});
}

void AppRoot::switchLanguage() {
    if (!languageRecord) return;
    // The flag changes first because showHomeLanguage asks language(), which reads it from this
    // record.
    languageRecord->set(store::kLanguageFlag.field, language() == "En" ? "Ar" : "En");
    m_store.writeBack(*languageRecord);
    m_runtime.screens().applyReadingDirection();
    showHomeLanguage();
    // Pictures that localise themselves take the new language at once, not only on the next page entry.
    std::function<void(engine::Container&)> refresh = [&](engine::Container& c) {
        for (const auto& child : c.children()) {
            // The two casts are tested independently, so a picture that is also a container has
            // its children visited too.
            if (auto* picture = dynamic_cast<LanguagePicture*>(child.get())) picture->relocalise();
            if (auto* inner = dynamic_cast<engine::Container*>(child.get())) refresh(*inner);
        }
    };
    refresh(m_runtime.stage());
}

} // namespace app

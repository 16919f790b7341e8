// records.h: the twelve records of the app, their fields and their first-run defaults.
#pragma once

#include <array>
#include <string>

#include "engine/date_time.h"
#include "store/local_store.h"

namespace store {

struct RecordField {
    const char* record;
    const char* field;
};

// The names on the device are stored data: they keep their spelling whatever the code calls them.
inline constexpr RecordField kLanguageFlag{"MEMORY", "Is_Arabic"};

// The training programme: score histories, today's draw and position, the per-day results and marks, the day.
inline constexpr RecordField kScoreHistories{"Rapor0", "All_Train"};
inline constexpr RecordField kTodaysExercises{"Rapor1", "TrainTodayArray"};
inline constexpr RecordField kTrainingPosition{"Rapor2", "Training"};
inline constexpr RecordField kDayResults{"RaporTTD", "All_TTD"};
inline constexpr RecordField kDayMarks{"RaporMAD", "MAD"};
inline constexpr RecordField kTrainingDate{"Rapor3", "DAT"};

// The word-circle game: the level list's scroll position, each level's mark, its open cells and its state.
inline constexpr RecordField kWordCircleListPosition{"ReperBLCircal", "BLCircal"};
inline constexpr RecordField kWordCircleMarks{"Rapor1_C", "ArrayStar_C"};
inline constexpr RecordField kWordCircleOpenCells{"Rapor2_C", "ArraychOpen_C"};
inline constexpr RecordField kWordCircleLevelStates{"repeCircalword", "MySoCHEK_Circal"};

inline constexpr RecordField kHexagonBestScore{"MaxHexa", "MHScor"};

/// The training records in the order the home page opens them, after the language flag.
inline constexpr std::array<RecordField, 6> kTrainingRecords{kScoreHistories, kTodaysExercises, kTrainingPosition,
                                                             kDayResults,     kDayMarks,        kTrainingDate};

/// Every record the game keeps, in no particular order.
inline constexpr std::array<RecordField, 12> kAllRecords{kLanguageFlag,
                                                         kScoreHistories,
                                                         kTodaysExercises,
                                                         kTrainingPosition,
                                                         kDayResults,
                                                         kDayMarks,
                                                         kTrainingDate,
                                                         kWordCircleListPosition,
                                                         kWordCircleMarks,
                                                         kWordCircleOpenCells,
                                                         kWordCircleLevelStates,
                                                         kHexagonBestScore};

/// The first-run default of a training record's field (`now` is the moment of opening, for the training date).
Value trainingDefault(const RecordField& which, const engine::DateTime& now);

/// Opens the record and fills its field with the default when it is missing (in memory only).
Value& openWithDefault(LocalStore& store, const RecordField& which, const engine::DateTime& now);

} // namespace store

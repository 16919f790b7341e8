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

inline constexpr RecordField kMemory{"MEMORY", "Is_Arabic"};
inline constexpr RecordField kRapor0{"Rapor0", "All_Train"};
inline constexpr RecordField kRapor1{"Rapor1", "TrainTodayArray"};
inline constexpr RecordField kRapor2{"Rapor2", "Training"};
inline constexpr RecordField kRaporTTD{"RaporTTD", "All_TTD"};
inline constexpr RecordField kRaporMAD{"RaporMAD", "MAD"};
inline constexpr RecordField kRapor3{"Rapor3", "DAT"};
inline constexpr RecordField kReperBLCircal{"ReperBLCircal", "BLCircal"};
inline constexpr RecordField kRapor1_C{"Rapor1_C", "ArrayStar_C"};
inline constexpr RecordField kRapor2_C{"Rapor2_C", "ArraychOpen_C"};
inline constexpr RecordField kRepeCircalword{"repeCircalword", "MySoCHEK_Circal"};
inline constexpr RecordField kMaxHexa{"MaxHexa", "MHScor"};

/// The training records in the order the home page opens them, after "MEMORY".
inline constexpr std::array<RecordField, 6> kTrainingRecords{kRapor0, kRapor1, kRapor2, kRaporTTD, kRaporMAD, kRapor3};

/// Every record the game keeps, in no particular order.
inline constexpr std::array<RecordField, 12> kAllRecords{kMemory,   kRapor0,   kRapor1,         kRapor2,
                                                         kRaporTTD, kRaporMAD, kRapor3,         kReperBLCircal,
                                                         kRapor1_C, kRapor2_C, kRepeCircalword, kMaxHexa};

/// The first-run default of a training record's field (`now` is the moment of opening, for "Rapor3").
Value trainingDefault(const RecordField& which, const engine::DateTime& now);

/// Opens the record and fills its field with the default when it is missing (in memory only).
Value& openWithDefault(LocalStore& store, const RecordField& which, const engine::DateTime& now);

} // namespace store

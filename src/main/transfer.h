// transfer.h: --export and --import: every record to one file and back, the file checked before anything changes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/catalog.h"
#include "engine/date_time.h"
#include "engine/look.h"

namespace cli {

/// What a trial start of the game on the imported records needs.
struct GameParts {
    const engine::Catalog& catalog;
    engine::Rasterizer& rasterizer;
    const engine::WallClock& clock;
    std::optional<engine::DateTime> now; ///< the date the trial start sees; the wall clock's when empty
};

/// Writes every record of the data folder's database to `file`; the exit code, with one line on the outcome.
int exportRecords(const std::filesystem::path& dataDir, const std::filesystem::path& file, const std::string& stamp);

/// Checks `file` completely, keeps the current database aside as `nabih.db.before-import-<stamp>`, then makes the
/// file's records the device's in one transaction. A file that fails a check changes nothing and says why.
int importRecords(const std::filesystem::path& dataDir, const std::filesystem::path& file, const std::string& stamp,
                  const GameParts& game);

} // namespace cli

// transfer.cpp: export and import of the records, through the same reading the game does at every start.
#include "main/transfer.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "ads/ad_service.h"
#include "app/app_root.h"
#include "engine/audio.h"
#include "engine/browser.h"
#include "engine/key_value_store.h"
#include "engine/runtime.h"
#include "platform/sqlite_store.h"
#include "store/local_store.h"
#include "store/record_file.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabase = "nabih.db";

// The folder as a run would find it; what it says about itself goes to standard error.
platform::DataFolder openFolder(const fs::path& dataDir, const std::string& stamp) {
    platform::DataFolder folder = platform::SqliteStore::open(dataDir, stamp);
    for (const std::string& notice : folder.notices) std::cerr << "nabih: " << notice << '\n';
    return folder;
}

// Reads no more than one byte past the limit, so that a huge file (or a device that never ends) costs nothing.
std::optional<std::string> readAtMost(const fs::path& file, std::size_t limit) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The game started on the rows in memory, as the next start would be, with every record opened: whatever the
// store's own reading sets aside there, the import refuses. Nothing of this trial reaches the device.
std::string setAsideByTheGame(const store::Rows& rows, const GameParts& game) {
    engine::MemoryStore device;
    device.rows() = rows;
    store::LocalStore records(device);
    engine::SilentAudio silent;
    engine::RuntimeOptions options;
    options.now = game.now;
    engine::Runtime runtime({game.rasterizer, silent, game.clock}, options);
    engine::RecordingBrowser browser;
    app::AppRoot root({runtime, game.catalog, records, ads::noAds(), &browser});
    root.launch();
    for (const auto& [name, row] : rows)
        records.openRecord(name);
    if (device.quarantined().empty()) return "";
    const auto& [name, kept] = *device.quarantined().begin();
    return "the record \"" + name + "\" cannot be used (" + kept.second + ")";
}

fs::path freeCopyName(const fs::path& dataDir, const std::string& stamp) {
    const std::string base = std::string(kDatabase) + ".before-import-" + stamp;
    std::error_code ec;
    fs::path copy = dataDir / base;
    for (int n = 2; fs::exists(copy, ec); ++n)
        copy = dataDir / (base + "-" + std::to_string(n));
    return copy;
}

} // namespace

int exportRecords(const fs::path& dataDir, const fs::path& file, const std::string& stamp) {
    auto nothing = [&] {
        std::cerr << "nabih: there is no saved progress in " << dataDir.string() << " to export\n";
        return 1;
    };
    std::error_code ec;
    if (!fs::exists(dataDir / kDatabase, ec)) return nothing();
    const platform::DataFolder folder = openFolder(dataDir, stamp);
    // A database the game could not read is moved aside by the opening: an empty export would pass for progress.
    const store::Rows rows = folder.device->readAll();
    if (rows.empty()) return nothing();
    std::vector<std::string> unreadable;
    const nlohmann::json document = store::recordFile(rows, unreadable);
    for (const std::string& name : unreadable)
        std::cerr << "nabih: the record \"" << name << "\" cannot be read and is left out of the export\n";
    // Written beside the target and moved over it, so a failed export never leaves half a file.
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << document.dump(1) << '\n';
        if (!out.flush()) {
            fs::remove(part, ec);
            std::cerr << "nabih: cannot write " << file.string() << '\n';
            return 1;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        fs::remove(part, ec);
        std::cerr << "nabih: cannot write " << file.string() << '\n';
        return 1;
    }
    std::cout << "exported " << document["records"].size() << " records to " << file.string() << '\n';
    return 0;
}

int importRecords(const fs::path& dataDir, const fs::path& file, const std::string& stamp, const GameParts& game) {
    auto refuse = [&](const std::string& why) {
        std::cerr << "nabih: cannot import " << file.string() << ": " << why << "; nothing was changed\n";
        return 1;
    };
    const auto text = readAtMost(file, store::kRecordFileMaxBytes);
    if (!text) return refuse("the file cannot be read");
    std::string problem;
    const auto rows = store::readRecordFile(*text, problem);
    if (!rows) return refuse(problem);
    if (problem = setAsideByTheGame(*rows, game); !problem.empty()) return refuse(problem);

    const platform::DataFolder folder = openFolder(dataDir, stamp);
    // Only the folder's own database, opened for writing, takes an import: not a copy in memory.
    auto* device = dynamic_cast<platform::SqliteStore*>(folder.device.get());
    if (!device) return refuse("the data folder " + dataDir.string() + " cannot be written now");
    fs::path copy;
    if (!device->readAll().empty()) {
        copy = freeCopyName(dataDir, stamp);
        if (!device->keepCopy(copy, problem)) return refuse("the current progress cannot be kept aside: " + problem);
    }
    if (!device->replaceAll({rows->begin(), rows->end()})) {
        std::error_code ec;
        if (!copy.empty()) fs::remove(copy, ec);
        return refuse("the database refused the records");
    }
    std::cout << "imported " << rows->size() << " records from " << file.string();
    if (!copy.empty()) std::cout << "; the progress before is kept as " << copy.string();
    std::cout << '\n';
    return 0;
}

} // namespace cli

// caching_rasterizer.h: rasterised looks kept across runs in files, keyed by the look's content and scale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/look.h"

namespace platform {

/// Serves looks from a folder of earlier renderings and renders (and keeps) only the ones it lacks. A key
/// covers the recipe, the content of every SVG file it draws from, the scale and the renderer, so a changed
/// asset or library is rendered afresh.
class CachingRasterizer : public engine::Rasterizer {
public:
    /// `renderer` names what renders (library versions); `assets` is where the SVG files of the looks are.
    CachingRasterizer(engine::Rasterizer& inner, std::filesystem::path folder, std::filesystem::path assets,
                      std::string renderer);

    engine::Bitmap rasterize(const engine::Look& look, double scale) override;
    /// Measures are kept too: laying out a page measures its pictures, and a kept measure spares parsing the SVG.
    engine::Rect measure(const engine::Look& look) override;

    /// `$XDG_CACHE_HOME/nabih/looks`, else `~/.cache/nabih/looks`; nullopt when neither can be named.
    static std::optional<std::filesystem::path> defaultFolder();

private:
    /// The file of a look at a scale; scale 0 names the look's measure.
    std::string fileName(const engine::Look& look, double scale);
    std::uint64_t contentHash(const std::string& file);

    engine::Rasterizer& m_inner;
    std::filesystem::path m_folder;
    std::filesystem::path m_assets;
    std::string m_renderer;
    std::map<std::string, std::uint64_t> m_contentHashes;
};

} // namespace platform

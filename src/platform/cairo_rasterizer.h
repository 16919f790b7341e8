// cairo_rasterizer.h: turns looks into bitmaps with librsvg (artwork), Pango (text) and Cairo (shapes).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/look.h"

namespace platform {

class CairoRasterizer : public engine::Rasterizer {
public:
    explicit CairoRasterizer(std::filesystem::path assetsDir);
    ~CairoRasterizer() override;

    engine::Bitmap rasterize(const engine::Look& look, double scale) override;
    engine::Rect measure(const engine::Look& look) override;

    /// Whether a font family is installed (the game's fonts come from Debian packages).
    [[nodiscard]] bool hasFont(const std::string& family) const;
    /// Files that could not be read or parsed, for a one-line report at start-up.
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    struct Svg;
    Svg* svg(const std::string& file);
    engine::Rect layerBounds(const engine::LookLayer& layer);

    std::filesystem::path m_assets;
    std::map<std::string, std::unique_ptr<Svg>> m_svgs;
    struct Text;
    std::unique_ptr<Text> m_text;
    std::vector<std::string> m_problems;
};

} // namespace platform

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

    /// The versions of the libraries that render, which a kept rendering must match.
    [[nodiscard]] static std::string renderer();
    /// Whether a font family is installed (the game's fonts come from Debian packages); safe on any thread.
    [[nodiscard]] static bool hasFont(const std::string& family);
    /// Files that could not be read or parsed, for a one-line report at start-up.
    [[nodiscard]] const std::vector<std::string>& problems() const { return m_problems; }

private:
    struct Svg;
    Svg* svg(const std::string& file);
    engine::Rect layerBounds(const engine::LookLayer& layer);
    [[nodiscard]] std::size_t copyBytes() const;

    std::filesystem::path m_assets;
    std::map<std::string, std::unique_ptr<Svg>> m_svgs;
    struct Text;
    std::unique_ptr<Text> m_text;
    std::vector<std::string> m_problems;
};

} // namespace platform

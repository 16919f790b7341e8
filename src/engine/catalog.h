// catalog.h: the asset tables: picture looks and screen layouts, read from JSON files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/picture.h"
#include "engine/screens.h"

namespace engine {

/// Pictures by name and screen layouts, loaded from the assets folder:
/// `styles/*.json` (named text styles), `pictures/*.json` and `screens/*.json`. See assets/README.md.
class Catalog {
public:
    /// Loads every table under `assetsDir`; returns an error text naming the file and the fault, or "".
    std::string load(const std::filesystem::path& assetsDir);
    /// Adds the pictures and screens of one JSON text; `origin` names it in error texts.
    std::string loadPictures(const std::string& jsonText, const std::string& origin);
    std::string loadScreens(const std::string& jsonText, const std::string& origin);
    std::string loadStyles(const std::string& jsonText, const std::string& origin);

    [[nodiscard]] std::shared_ptr<const PictureDef> picture(std::string_view name) const;
    [[nodiscard]] const std::vector<ScreenDef>& screens() const { return m_screens; }
    [[nodiscard]] std::optional<TextStyle> style(std::string_view name) const;
    [[nodiscard]] std::size_t pictureCount() const { return m_pictures.size(); }
    /// The assets folder of the last `load`, for data files that are no tables (level files, word lists).
    [[nodiscard]] const std::filesystem::path& directory() const { return m_directory; }

    /// A fresh control: a picture of the catalog, or a text display.
    [[nodiscard]] DisplayPtr make(const ControlDef& def) const;
    /// Places a made control as its definition says (position, rotation, scale, visibility).
    static void place(DisplayObject& object, const ControlDef& def);

private:
    std::map<std::string, std::shared_ptr<PictureDef>, std::less<>> m_pictures;
    std::map<std::string, TextStyle, std::less<>> m_styles;
    std::vector<ScreenDef> m_screens;
    std::filesystem::path m_directory;
};

} // namespace engine

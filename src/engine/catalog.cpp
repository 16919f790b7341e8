// catalog.cpp: reading the JSON asset tables, with error texts that name the file and the entry.
#include "engine/catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

// Reads the JSON style, picture and screen tables and builds display objects from them. load takes
// styles, then pictures, then screens, because later tables name entries of earlier ones, and
// finally checks the pictures that controls name. A helper that meets a bad entry calls fail,
// which throws this type; the loader catches it and returns its text, and an empty string means
// success. make and place then turn a loaded ControlDef into an object on the page.
struct LoadError {
    std::string text;
};

// Called under the three loaders, which catch what it throws, so load reports such errors as text.
// Being noreturn, it also lets parseAlign end without a return value.
[[noreturn]] void fail(const std::string& text) {
    throw LoadError{text};
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields empty text rather than nullopt, so it is the JSON parser that rejects
    // it and not the "cannot be read" check.
    out << in.rdbuf();
    return out.str();
}

TextAlign parseAlign(const std::string& s, const std::string& where) {
    if (s == "start") return TextAlign::Start;
    if (s == "center" || s == "centre") return TextAlign::Centre;
    if (s == "end") return TextAlign::End;
    if (s == "left") return TextAlign::Left;
    if (s == "right") return TextAlign::Right;
    fail(where + ": unknown align \"" + s + "\"");
}

Color parseColor(const json& j, const std::string& where) {
    // A value that is not a string takes the same path as an unreadable colour and gets the same
    // error text.
    auto c = j.is_string() ? Color::parse(j.get<std::string>()) : std::nullopt;
    if (!c) fail(where + ": a colour must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *c;
}

// Overwrites just the keys that are present, so the caller's starting style shows through: a base
// of size 20 with the entry {"bold": true} stays at 20 and turns bold.
void applyStyle(TextStyle& style, const json& j, const std::string& where) {
    if (j.contains("font")) style.font = j.at("font").get<std::string>();
    if (j.contains("size")) style.size = j.at("size").get<double>();
    if (j.contains("bold")) style.bold = j.at("bold").get<bool>();
    if (j.contains("color")) style.color = parseColor(j.at("color"), where);
    if (j.contains("align")) style.align = parseAlign(j.at("align").get<std::string>(), where);
    if (j.contains("width")) style.width = j.at("width").get<double>();
    if (j.contains("lineSpacing")) style.lineSpacing = j.at("lineSpacing").get<double>();
}

Point offsetOf(const json& j) {
    return {j.value("x", 0.0), j.value("y", 0.0)};
}

// The place written for pages that read the other way; a coordinate left out keeps its value.
std::optional<Point> mirroredOf(const json& j, Point position) {
    // Having no mirrored place is kept apart from having one equal to the normal place, because
    // loadScreens takes its mere presence as a wish to mirror.
    if (!j.contains("mirrored")) return std::nullopt;
    const json& mirrored = j.at("mirrored");
    return Point{mirrored.value("x", position.x), mirrored.value("y", position.y)};
}

ReadingDirection layoutOf(const json& j, const std::string& where) {
    // Without a layout key the entry counts as right to left; any name that is not recognised
    // stops the load.
    const auto layout = readingDirectionNamed(j.value("layout", std::string("rtl")));
    if (!layout) fail(where + ": layout is \"rtl\" or \"ltr\"");
    return *layout;
}

Shape parseShape(const json& j, const std::string& where) {
    static const std::map<std::string, Shape::Kind> kinds = {{"line", Shape::Kind::Line},
                                                             {"polygon", Shape::Kind::Polygon},
                                                             {"rect", Shape::Kind::Rectangle},
                                                             {"ellipse", Shape::Kind::Ellipse}};
    Shape s;
    auto kind = kinds.find(j.value("kind", std::string("line")));
    if (kind == kinds.end()) fail(where + ": unknown shape kind");
    s.kind = kind->second;
    // points is required: at() throws when it is missing, and the loader reports that with the
    // file name. Fill and stroke stay unset when they are left out.
    for (const json& p : j.at("points"))
        s.points.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
    if (j.contains("fill")) s.fill = parseColor(j.at("fill"), where);
    if (j.contains("stroke")) s.stroke = parseColor(j.at("stroke"), where);
    s.strokeWidth = j.value("width", 3.0);
    s.radius = j.value("radius", 0.0);
    return s;
}

} // namespace

// Returns an empty string on success, otherwise the first error met. Entries loaded before the
// error stay in the catalog.
std::string Catalog::load(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    m_directory = assetsDir;
    auto loadAll = [&](const fs::path& dir, auto method) -> std::string {
        // A missing folder is no error at this point, which makes styles optional; pictures and
        // screens are checked for before the first call.
        if (!fs::is_directory(dir)) return {};
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory order is unspecified. Sorting fixes which file wins when two define the same
        // name, since the later one replaces the earlier, and lets a file build on styles from
        // files that sort before it.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            auto text = readFile(file);
            if (!text) return file.string() + ": cannot be read";
            if (auto error = (this->*method)(*text, file.filename().string()); !error.empty()) return error;
        }
        return {};
    };
    // Without its tables no screen can be shown: say so here rather than fail later on a missing screen.
    for (const char* table : {"pictures", "screens"})
        if (!fs::is_directory(assetsDir / table)) return (assetsDir / table).string() + ": no such folder";
    if (auto error = loadAll(assetsDir / "styles", &Catalog::loadStyles); !error.empty()) return error;
    if (auto error = loadAll(assetsDir / "pictures", &Catalog::loadPictures); !error.empty()) return error;
    if (auto error = loadAll(assetsDir / "screens", &Catalog::loadScreens); !error.empty()) return error;
    // Runs after every table is in. An empty picture name marks a text control and is skipped; an
    // unknown name is reported here, where make would return null for it.
    for (const ScreenDef& screen : m_screens)
        for (const ControlDef& control : screen.controls)
            if (!control.picture.empty() && !picture(control.picture))
                return "screen " + screen.id + ": control " + control.name + " shows the unknown picture " +
                       control.picture;
    return {};
}

std::string Catalog::loadStyles(const std::string& jsonText, const std::string& origin) {
    try {
        const json root = json::parse(jsonText);
        // JSON objects are walked in key order, not file order, and a base must already be loaded.
        // Within one file "title" can therefore build on "body", but "body" cannot build on a
        // "title" that is not yet known.
        for (const auto& [name, body] : root.at("styles").items()) {
            TextStyle style;
            if (body.contains("base")) {
                auto base = this->style(body.at("base").get<std::string>());
                if (!base) fail(origin + ": style " + name + " builds on an unknown style");
                // The base is copied, so the entry's own keys change the copy and leave the base
                // style as it was.
                style = *base;
            }
            applyStyle(style, body, origin + ": style " + name);
            m_styles.insert_or_assign(name, style);
        }
    } catch (const LoadError& e) {
        // LoadError does not derive from std::exception, so it needs its own handler. Its text
        // already names the file and the entry; the handler below adds the file name to messages
        // from the JSON library.
        return e.text;
    } catch (const std::exception& e) {
        return origin + ": " + e.what();
    }
    return {};
}

std::optional<TextStyle> Catalog::style(std::string_view name) const {
    auto it = m_styles.find(name);
    if (it == m_styles.end()) return std::nullopt;
    return it->second;
}

std::string Catalog::loadPictures(const std::string& jsonText, const std::string& origin) {
    try {
        const json root = json::parse(jsonText);
        // Two passes, so that parts may name pictures defined later in the file.
        std::vector<std::pair<std::string, const json*>> bodies;
        for (const auto& [name, body] : root.at("pictures").items()) {
            // The first pass stores empty definitions, so a part can point to a picture whose body
            // is read later. A name that an earlier file used gets a new object, while parts that
            // already hold the old one keep it.
            m_pictures.insert_or_assign(name, std::make_shared<PictureDef>());
            // The body pointers lead into root, which is const and outlives both passes.
            bodies.emplace_back(name, &body);
        }
        for (const auto& [name, bodyPtr] : bodies) {
            const json& body = *bodyPtr;
            const std::string where = origin + ": picture " + name;
            auto& def = *m_pictures.at(name);
            def.name = name;
            def.control = body.value("control", false);
            def.takesInputWhole = body.value("whole", false);
            // An explicit kind wins; otherwise "localised": true gives the kind "localised", and
            // with neither the kind is empty.
            def.kind = body.value("kind", std::string(body.value("localised", false) ? "localised" : ""));
            const std::string svg = body.value("svg", std::string{});
            // The first matching key decides the type of layer: text before shapes, and shapes
            // before svg or group.
            auto parseLayer = [&](const json& j) {
                LookLayer layer;
                layer.offset = offsetOf(j);
                if (j.contains("text")) {
                    TextStyle style;
                    if (j.contains("style")) {
                        auto named = this->style(j.at("style").get<std::string>());
                        if (!named) fail(where + ": unknown style " + j.at("style").get<std::string>());
                        style = *named;
                    }
                    applyStyle(style, j, where);
                    layer.content = TextLayer{j.at("text").get<std::string>(), style};
                } else if (j.contains("shapes")) {
                    ShapeLayer shapes;
                    for (const json& s : j.at("shapes"))
                        shapes.shapes.push_back(parseShape(s, where));
                    layer.content = shapes;
                } else if (j.contains("svg") || j.contains("group")) {
                    // A layer's own svg file goes before the one named for the whole picture, so
                    // layers drawn from a single file need give just their group.
                    const std::string file = j.value("svg", svg);
                    if (file.empty()) fail(where + ": a layer names a group but no svg file");
                    layer.content = SvgLayer{file, j.value("group", std::string{})};
                } else {
                    fail(where + ": a layer needs svg, group, text or shapes");
                }
                return layer;
            };
            for (const json& lookJson : body.at("looks")) {
                Look look;
                look.label = lookJson.value("label", std::string{});
                if (lookJson.contains("layers")) {
                    for (const json& layer : lookJson.at("layers"))
                        look.layers.push_back(parseLayer(layer));
                } else {
                    // A look without a layers list is itself read as its single layer, with the
                    // content keys written beside its label.
                    look.layers.push_back(parseLayer(lookJson));
                }
                def.looks.push_back(std::move(look));
            }
            // Catches an empty looks list; a missing one has already thrown in at().
            if (def.looks.empty()) fail(where + ": a picture needs at least one look");
            def.computeKeys();
            def.layout = layoutOf(body, where);
            for (const json& partJson : body.value("parts", json::array())) {
                PartDef part;
                part.name = partJson.at("name").get<std::string>();
                part.position = offsetOf(partJson);
                part.visible = partJson.value("visible", true);
                part.mirroredPosition = mirroredOf(partJson, part.position);
                if (partJson.contains("picture")) {
                    auto found = m_pictures.find(partJson.at("picture").get<std::string>());
                    if (found == m_pictures.end()) fail(where + ": part " + part.name + " shows an unknown picture");
                    // Stores the shared pointer, not a copy of the contents, so a definition still
                    // empty at this moment is seen complete once the loop has filled it.
                    part.picture = found->second;
                } else {
                    // An unknown style name falls back to a default TextStyle here, whereas a text
                    // layer with an unknown style stops the load.
                    TextStyle style = partJson.contains("style")
                                          ? this->style(partJson.at("style").get<std::string>()).value_or(TextStyle{})
                                          : TextStyle{};
                    applyStyle(style, partJson, where);
                    part.textStyle = style;
                    part.text = partJson.value("text", std::string{});
                }
                def.parts.push_back(std::move(part));
            }
        }
    } catch (const LoadError& e) {
        return e.text;
    } catch (const std::exception& e) {
        return origin + ": " + e.what();
    }
    return {};
}

std::string Catalog::loadScreens(const std::string& jsonText, const std::string& origin) {
    try {
        const json root = json::parse(jsonText);
        for (const json& s : root.at("screens")) {
            ScreenDef screen;
            screen.id = s.at("id").get<std::string>();
            const std::string where = origin + ": screen " + screen.id;
            for (const json& p : s.at("pages")) {
                // A page is either a bare number, which leaves its label empty, or an object with
                // a number and an optional label.
                if (p.is_number_integer())
                    screen.pages.push_back({p.get<int>(), {}});
                else
                    screen.pages.push_back({p.at("number").get<int>(), p.value("label", std::string{})});
            }
            if (screen.pages.empty()) fail(where + ": a screen needs at least one page");
            const bool screenMirrors = s.value("mirror", false);
            screen.layout = layoutOf(s, where);
            for (const json& c : s.value("controls", json::array())) {
                ControlDef control;
                control.name = c.at("name").get<std::string>();
                control.picture = c.value("picture", std::string{});
                control.position = offsetOf(c);
                // A control that names no pages belongs to the screen's first listed page, which
                // is why the screen's pages are read and checked for being empty beforehand.
                const json pages = c.value("pages", json::array({screen.pages.front().number}));
                // The pages value [2, 5] gives first page 2 and last page 5, and a plain 3 gives 3
                // for both. Entries between the first and the last of a longer list are not looked
                // at, and an empty list throws.
                control.firstPage = pages.is_array() ? pages.at(0).get<int>() : pages.get<int>();
                control.lastPage = pages.is_array() ? pages.at(pages.size() - 1).get<int>() : control.firstPage;
                control.rotation = c.value("rotation", 0.0);
                // scale sets both axes unless an axis has its own key: scale 0.5 with scaleX 2
                // gives 2 across and 0.5 down.
                control.scaleX = c.value("scaleX", c.value("scale", 1.0));
                control.scaleY = c.value("scaleY", c.value("scale", 1.0));
                control.visible = c.value("visible", true);
                control.pointer = c.value("pointer", true);
                control.mirroredPosition = mirroredOf(c, control.position);
                // A mirrored place of its own makes the control mirror even if it says "mirror":
                // false. Otherwise its own mirror key decides, and without one the screen's
                // setting does.
                control.mirrors = control.mirroredPosition || c.value("mirror", screenMirrors);
                if (control.picture.empty()) {
                    TextStyle style = c.contains("style")
                                          ? this->style(c.at("style").get<std::string>()).value_or(TextStyle{})
                                          : TextStyle{};
                    applyStyle(style, c, where);
                    control.textStyle = style;
                    control.text = c.value("text", std::string{});
                }
                screen.controls.push_back(std::move(control));
            }
            // A screen loaded later replaces one with the same id, so there is at most one screen
            // for an id.
            std::erase_if(m_screens, [&](const ScreenDef& d) { return d.id == screen.id; });
            m_screens.push_back(std::move(screen));
        }
    } catch (const LoadError& e) {
        return e.text;
    } catch (const std::exception& e) {
        return origin + ": " + e.what();
    }
    return {};
}

std::shared_ptr<const PictureDef> Catalog::picture(std::string_view name) const {
    auto it = m_pictures.find(name);
    return it == m_pictures.end() ? nullptr : it->second;
}

// An empty picture name makes a text field, a known one a picture. An unknown one gives null,
// which the caller must expect for a definition that load has not checked.
DisplayPtr Catalog::make(const ControlDef& def) const {
    DisplayPtr object;
    if (def.picture.empty()) {
        auto text = std::make_shared<TextField>(def.name, def.textStyle.value_or(TextStyle{}));
        text->setText(def.text);
        object = text;
    } else if (auto picture = this->picture(def.picture)) {
        object = std::make_shared<Picture>(picture, def.name);
    } else {
        return nullptr;
    }
    place(*object, def);
    return object;
}

// Uses the ordinary position, never mirroredPosition, so mirroring has to be applied apart from
// this call.
void Catalog::place(DisplayObject& object, const ControlDef& def) {
    object.setPosition(def.position.x, def.position.y);
    object.setRotation(def.rotation);
    object.setScale(def.scaleX, def.scaleY);
    object.setVisible(def.visible);
    object.setPointerEnabled(def.pointer);
}

} // namespace engine

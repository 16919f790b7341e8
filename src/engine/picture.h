// picture.h: pictures with numbered and labelled looks, named inner parts, animation and steps on looks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "engine/reading_direction.h"

namespace engine {

struct PictureDef;

/// An inner part of a picture: another picture, or a text display.
struct PartDef {
    std::string name;
    Point position;
    std::shared_ptr<const PictureDef> picture; ///< set for a picture part
    std::optional<TextStyle> textStyle;        ///< set for a text part
    std::string text;
    bool visible = true;
    /// Its place on pages that read the other way than the picture's layout; parts without one stay put.
    std::optional<Point> mirroredPosition;
};

/// The looks of a picture, as loaded from the asset tables. Looks are numbered from 1.
struct PictureDef {
    std::string name;
    std::vector<Look> looks;
    std::vector<std::string> keys; ///< cache key of each look
    std::vector<PartDef> parts;
    /// The direction the parts' places are written for.
    ReadingDirection layout = ReadingDirection::RightToLeft;
    bool takesInputWhole = false; ///< inner parts receive no pointer events of their own
    bool control = false;         ///< a button: hand cursor, pressed feedback
    std::string kind;             ///< a picture kind the game knows (e.g. one that localises itself); empty = plain

    /// Fills `keys` from the looks; call once after building the looks.
    void computeKeys();
    /// 1-based number of the look with that label, or 0.
    [[nodiscard]] int lookNumber(std::string_view label) const;
};

class Picture : public Container {
public:
    explicit Picture(std::shared_ptr<const PictureDef> def, std::string name = {});

    [[nodiscard]] const PictureDef& def() const { return *m_def; }
    [[nodiscard]] int look() const { return m_look; }
    [[nodiscard]] int lookCount() const { return static_cast<int>(m_def->looks.size()); }
    [[nodiscard]] std::string lookLabel() const;

    /// Shows a look and holds on it; out-of-range numbers and unknown labels are ignored.
    void showLook(int number);
    bool showLook(std::string_view label);
    /// Shows a look and plays on from it, one look per frame.
    void playFrom(int number);
    bool playFrom(std::string_view label);
    void play();
    void stop();
    [[nodiscard]] bool playing() const { return m_playing; }

    /// A step that runs each time the look is entered, by playing or by showing it.
    void setLookStep(int number, std::function<void()> step);
    void clearLookSteps() { m_steps.clear(); }

    /// Called by the runner once per frame while playing: the next look, wrapping after the last.
    void advance();

    /// Moves the parts that have a mirrored place to the places for a page of that direction.
    void layOutParts(ReadingDirection page);
    /// The first descendant part of that name.
    [[nodiscard]] DisplayPtr part(std::string_view name) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> part(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(part(name));
    }

    [[nodiscard]] const Look* drawnLook() const override;
    [[nodiscard]] const std::string& drawnLookKey() const override;

    /// Pressed feedback of controls.
    [[nodiscard]] bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);

protected:
    /// Runs after a look has been entered, before its step.
    virtual void lookEntered(int /*number*/) {}

private:
    void enter(int number);

    std::shared_ptr<const PictureDef> m_def;
    int m_look = 1;
    bool m_playing = false;
    bool m_pressed = false;
    bool m_inStep = false;
    int m_pendingLook = 0;
    std::map<int, std::function<void()>> m_steps;
};

using PicturePtr = std::shared_ptr<Picture>;

/// A text display; its look is its text in its style.
class TextField : public DisplayObject {
public:
    explicit TextField(std::string name = {}, TextStyle style = {});
    [[nodiscard]] const std::string& text() const;
    void setText(std::string text);
    [[nodiscard]] const TextStyle& style() const;
    void setStyle(TextStyle style);

    [[nodiscard]] const Look* drawnLook() const override;
    [[nodiscard]] const std::string& drawnLookKey() const override { return m_key; }

protected:
    [[nodiscard]] bool hitsByBox() const override { return true; }

private:
    void rebuild();
    Look m_look;
    std::string m_key;
};

using TextFieldPtr = std::shared_ptr<TextField>;

/// Lines and filled shapes drawn by code; cleared and drawn again as a whole.
class VectorLayer : public DisplayObject {
public:
    explicit VectorLayer(std::string name = {});
    void clear();
    void add(Shape shape);
    void addLine(Point from, Point to, double width, Color color);
    [[nodiscard]] const std::vector<Shape>& shapes() const;

    [[nodiscard]] const Look* drawnLook() const override;
    [[nodiscard]] const std::string& drawnLookKey() const override { return m_key; }

private:
    void changed();
    Look m_look;
    std::string m_key;
    std::uint64_t m_serial;
    std::uint64_t m_revision = 0;
};

using VectorLayerPtr = std::shared_ptr<VectorLayer>;

} // namespace engine

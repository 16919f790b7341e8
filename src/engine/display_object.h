// display_object.h: the display list's nodes: objects with a transform, and containers of them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/look.h"
#include "engine/signal.h"

namespace engine {

class Container;
class DisplayObject;
class Stage;

enum class PointerEventType { Press, Release, Click, Move, Enter, Leave };

struct PointerEvent {
    PointerEventType type = PointerEventType::Press;
    Point stagePoint;
    DisplayObject* target = nullptr;        ///< the deepest object under the pointer
    DisplayObject* currentTarget = nullptr; ///< the object whose handlers run now (bubbling upwards)
};

using PointerSignal = Signal<const PointerEvent&>;

/// A node of the display list. Shared ownership: whoever placed or created it, and its parent.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(std::string name = {});
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    [[nodiscard]] double x() const { return m_x; }
    [[nodiscard]] double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    [[nodiscard]] Point position() const { return {m_x, m_y}; }
    [[nodiscard]] double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    [[nodiscard]] double scaleX() const { return m_scaleX; }
    [[nodiscard]] double scaleY() const { return m_scaleY; }
    void setScale(double sx, double sy);
    void setScale(double s) { setScale(s, s); }
    [[nodiscard]] bool mirrored() const { return m_mirrored; }
    /// Flips the object horizontally about its origin.
    void setMirrored(bool mirrored);
    [[nodiscard]] double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    [[nodiscard]] const std::optional<Color>& tint() const { return m_tint; }
    /// Paints every drawn pixel in one colour, keeping its coverage; nullopt removes the tint.
    void setTint(std::optional<Color> tint);
    [[nodiscard]] bool visible() const { return m_visible; }
    void setVisible(bool visible);

    /// Whether the pointer can target this object (and its children, when it is a container).
    [[nodiscard]] bool pointerEnabled() const { return m_pointerEnabled; }
    void setPointerEnabled(bool enabled) { m_pointerEnabled = enabled; }
    /// Whether the pointer shows a hand over it (controls).
    [[nodiscard]] bool handCursor() const { return m_handCursor; }
    void setHandCursor(bool hand) { m_handCursor = hand; }

    [[nodiscard]] Container* parent() const { return m_parent; }
    /// The stage this object is on, or nullptr.
    [[nodiscard]] Stage* stage() const;
    [[nodiscard]] bool onStage() const { return stage() != nullptr; }
    /// Shown: on the stage, and this object and all its ancestors visible.
    [[nodiscard]] bool shown() const;
    void removeFromParent();

    [[nodiscard]] Affine localTransform() const;
    /// Object space to stage space.
    [[nodiscard]] Affine stageTransform() const;
    [[nodiscard]] Point localToStage(Point p) const { return stageTransform().apply(p); }
    [[nodiscard]] Point stageToLocal(Point p) const;

    /// The look this object draws itself with, if any. Containers draw their children on top.
    [[nodiscard]] virtual const Look* drawnLook() const { return nullptr; }
    /// Identifies the drawn look for the bitmap cache; equal keys share a bitmap.
    [[nodiscard]] virtual const std::string& drawnLookKey() const;
    /// The object's own drawn rectangle in its own space (children excluded).
    [[nodiscard]] Rect ownBounds() const;
    /// Bounds of the object and its visible descendants, in stage space.
    [[nodiscard]] virtual Rect stageBounds() const;
    /// Whether a stage point lies on the object's drawn shape (or on a visible descendant's).
    [[nodiscard]] virtual bool hitsPoint(Point stagePoint) const;
    /// Bounding-rectangle overlap of two objects, in stage space.
    [[nodiscard]] bool overlaps(const DisplayObject& other) const;

    /// Handlers for one pointer event type on this object (events bubble up from the target).
    PointerSignal& on(PointerEventType type);
    /// Detaches every pointer handler of this object.
    void clearPointerHandlers();
    void dispatchPointer(const PointerEvent& event);

    /// Marks the stage as needing a new frame.
    void invalidate() const;

protected:
    friend class Container;
    /// How the object is hit-tested against its own look: by drawn shape, or by its box (texts).
    [[nodiscard]] virtual bool hitsByBox() const { return false; }

private:
    std::string m_name;
    double m_x = 0, m_y = 0, m_rotation = 0, m_scaleX = 1, m_scaleY = 1, m_alpha = 1;
    bool m_mirrored = false, m_visible = true, m_pointerEnabled = true, m_handCursor = false;
    std::optional<Color> m_tint;
    Container* m_parent = nullptr;
    std::map<PointerEventType, std::unique_ptr<PointerSignal>> m_handlers;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

/// An object that holds children, drawn in order: later children on top.
class Container : public DisplayObject {
public:
    using DisplayObject::DisplayObject;
    ~Container() override;

    /// Adds on top (moving the child from any other parent).
    void addChild(const DisplayPtr& child);
    void addChildAt(const DisplayPtr& child, std::size_t index);
    /// Returns false when the child is not here.
    bool removeChild(const DisplayObject& child);
    void removeAllChildren();
    [[nodiscard]] const std::vector<DisplayPtr>& children() const { return m_children; }
    [[nodiscard]] std::size_t childIndex(const DisplayObject& child) const;
    /// The first direct child of that name.
    [[nodiscard]] DisplayPtr childByName(std::string_view name) const;
    /// Whether children can be pointer targets; when false the container takes input as one piece.
    [[nodiscard]] bool pointerChildren() const { return m_pointerChildren; }
    void setPointerChildren(bool enabled) { m_pointerChildren = enabled; }

    [[nodiscard]] Rect stageBounds() const override;
    [[nodiscard]] bool hitsPoint(Point stagePoint) const override;
    /// The deepest pointer-enabled, shown object under a stage point, topmost first.
    [[nodiscard]] DisplayObject* pointerTarget(Point stagePoint);

private:
    std::vector<DisplayPtr> m_children;
    bool m_pointerChildren = true;
};

} // namespace engine

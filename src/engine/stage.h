// stage.h: the root of the display list, with its size and the frame revision.
#pragma once

#include <cstdint>

#include "engine/display_object.h"
#include "engine/look_cache.h"

namespace engine {

class Stage : public Container {
public:
    Stage(double width, double height, LookCache& looks);

    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] LookCache& looks() const { return m_looks; }

    /// Rises on every change that alters what a frame shows; a frame is composed only when it moved.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }
    void bump() { ++m_revision; }

    [[nodiscard]] Color background() const { return m_background; }
    void setBackground(Color c) {
        m_background = c;
        bump();
    }

private:
    double m_width;
    double m_height;
    LookCache& m_looks;
    std::uint64_t m_revision = 1;
    Color m_background{0x0F, 0x2C, 0x4C, 0xFF};
};

} // namespace engine

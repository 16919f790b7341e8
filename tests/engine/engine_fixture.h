// engine_fixture.h: a headless runtime with the real rasteriser and small picture and screen tables.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/catalog.h"
#include "engine/picture.h"
#include "engine/runtime.h"
#include "platform/cairo_rasterizer.h"

namespace engine_test {

class FixedClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override { return {2026, 3, 1, 9, 0, 0}; }
};

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(NABIH_TEST_DATA_DIR) + "/fixtures/" + name);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The runtime at 30 frames per second (or `fps`), with the fixture pictures and screens loaded.
class Engine {
public:
    explicit Engine(int fps = 30)
        : rasterizer(NABIH_TEST_DATA_DIR), runtime({rasterizer, audio, clock}, options(fps)) {
        EXPECT_EQ(catalog.loadPictures(readFixture("pictures.json"), "pictures.json"), "");
        EXPECT_EQ(catalog.loadScreens(readFixture("screens.json"), "screens.json"), "");
        for (const engine::ScreenDef& screen : catalog.screens()) runtime.screens().define(screen);
        runtime.setControlFactory([this](const engine::ControlDef& def) { return catalog.make(def); });
    }

    /// A fresh picture of the table, added on top of the run-time pieces at (x, y).
    engine::PicturePtr piece(const std::string& picture, double x = 0, double y = 0, const std::string& name = {}) {
        auto made = std::make_shared<engine::Picture>(catalog.picture(picture), name);
        made->setPosition(x, y);
        runtime.pieces().addChild(made);
        return made;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }

    engine::Catalog catalog;
    platform::CairoRasterizer rasterizer;
    engine::SilentAudio audio;
    FixedClock clock;
    engine::Runtime runtime;

private:
    static engine::RuntimeOptions options(int fps) {
        engine::RuntimeOptions o;
        o.fps = fps;
        return o;
    }
};

} // namespace engine_test

// swipe_play.h: a player's swipes for the exercise tests: a drag in one direction anywhere on the page, and the
// swipe that the shown column of exercise 6 or flock of exercise 7 asks for.
#pragma once

#include <algorithm>
#include <string>

#include "exercises/ex06_swipe_sorting.h"
#include "exercises/ex07_bird_direction.h"
#include "support/app_harness.h"

namespace exercise_test {

/// A drag of `length` units from (x, y) the way `swipe` points, with one move half-way.
inline void swipeOn(app_test::App& app, exercises::Swipe swipe, double x = 240, double y = 400, double length = 120) {
    using exercises::Swipe;
    const double dx = swipe == Swipe::Right ? length : swipe == Swipe::Left ? -length : 0;
    const double dy = swipe == Swipe::Down ? length : swipe == Swipe::Up ? -length : 0;
    auto at = [](double a, double b) { return std::to_string(a) + " " + std::to_string(b); };
    app.run("down " + at(x, y) + "\nmove " + at(x + dx / 2, y + dy / 2) + "\nup " + at(x + dx, y + dy));
}

inline exercises::Swipe opposite(exercises::Swipe swipe) {
    using exercises::Swipe;
    switch (swipe) {
    case Swipe::Right:
        return Swipe::Left;
    case Swipe::Left:
        return Swipe::Right;
    case Swipe::Up:
        return Swipe::Down;
    case Swipe::Down:
        return Swipe::Up;
    case Swipe::None:
        break;
    }
    return Swipe::None;
}

/// The side the bottom piece of exercise 6's column belongs to, by the key place of its kind.
inline exercises::Swipe sideOfBottomPiece(app_test::App& app) {
    const nlohmann::json kinds = app.var("Array_Picture1");
    const nlohmann::json column = app.var("BoxArray6");
    if (column.empty()) return exercises::Swipe::None;
    const auto place = std::find(kinds.begin(), kinds.end(), column.back()) - kinds.begin();
    return exercises::sideOfPlace(static_cast<int>(place));
}

inline void sortBottomPiece(app_test::App& app, bool right) {
    const exercises::Swipe side = sideOfBottomPiece(app);
    swipeOn(app, right ? side : opposite(side));
}

/// The flock of exercise 7 as the game publishes it.
inline exercises::Flock shownFlock(app_test::App& app) {
    exercises::Flock flock;
    flock.kind = app.var("color_bird");
    flock.facing = static_cast<exercises::Heading>(app.var("direction_bird").get<int>());
    flock.flight = static_cast<exercises::Heading>(app.var("pointing_bird").get<int>());
    return flock;
}

/// The flock of exercise 7 as a player sees it: the kind by its picture, the facing by how the first bird is
/// turned or mirrored, the flight by how it moves over one frame (which that frame plays).
inline exercises::Flock seenFlock(app_test::App& app) {
    using exercises::Heading;
    exercises::Flock flock;
    const nlohmann::json before = app.shown("BIRD_1").is_null() ? app.shown("BIRD_2") : app.shown("BIRD_1");
    flock.kind = before["name"] == "BIRD_1" ? 0 : 1;
    const int rotation = before.value("rotation", 0);
    flock.facing = rotation == 90                    ? Heading::Down
                   : rotation == 270                 ? Heading::Up
                   : before.value("mirrored", false) ? Heading::Left
                                                     : Heading::Right;
    app.run("frames 1");
    const nlohmann::json after = app.shown(before["name"].get<std::string>());
    const double dx = after["x"].get<double>() - before["x"].get<double>();
    const double dy = after["y"].get<double>() - before["y"].get<double>();
    flock.flight = dx > 0 ? Heading::Right : dx < 0 ? Heading::Left : dy > 0 ? Heading::Down : Heading::Up;
    return flock;
}

inline void answerFlock(app_test::App& app, bool right) {
    const exercises::Swipe expected = exercises::expectedSwipe(shownFlock(app));
    swipeOn(app, right ? expected : opposite(expected));
}

} // namespace exercise_test

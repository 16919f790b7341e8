// memory_play.h: players of exercises 9 and 10 for the exercise tests: taps on the box pattern's grid and pairs of
// tiles of the colour pairs' board, chosen from what the game publishes.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/app_harness.h"

namespace exercise_test {

constexpr int kNoBox = 1000;

/// The boxes lit in this trial, as grid indices.
inline std::vector<int> litBoxes(app_test::App& app) {
    std::vector<int> lit;
    for (int slot = 1; slot <= 7; ++slot)
        if (const int box = app.var("N" + std::to_string(slot)); box != kNoBox) lit.push_back(box);
    return lit;
}

/// The looks of the grid's boxes, by grid index.
inline std::vector<int> boxLooks(app_test::App& app) {
    std::vector<int> looks;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown)
        if (item["name"] == "T_9_T") looks.push_back(item["look"]);
    return looks;
}

/// The looks of the tally row, first mark first.
inline std::vector<int> tallyLooks(app_test::App& app) {
    std::vector<int> looks;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown)
        if (item["name"] == "T_9_T_Small") looks.push_back(item["look"]);
    return looks;
}

inline void pressBox(app_test::App& app, int index) {
    app.run("press T_9_T#" + std::to_string(index + 1) + "\nrelease T_9_T#" + std::to_string(index + 1));
}

/// A box not yet tapped that was lit (`right`) or was not; -1 if there is none.
inline int untappedBox(app_test::App& app, bool right) {
    const std::vector<int> lit = litBoxes(app);
    const std::vector<int> looks = boxLooks(app);
    for (int box = 0; box < static_cast<int>(looks.size()); ++box) {
        const bool isLit = std::find(lit.begin(), lit.end(), box) != lit.end();
        if (looks[static_cast<std::size_t>(box)] == 1 && isLit == right) return box;
    }
    return -1;
}

/// One tap of a player of exercise 9: waits for the boxes to go dark, then taps a lit box or an unlit one.
inline void tapBox(app_test::App& app, bool right) {
    while (app.var("you_can_play") == true && app.var("Choose_a_box") == false)
        app.run("frames 1");
    if (app.var("Choose_a_box") == false) return;
    if (const int box = untappedBox(app, right); box >= 0) pressBox(app, box);
}

/// Clicks the tiles at these places of the board, in board order from 0.
inline void clickTiles(app_test::App& app, const std::vector<int>& places) {
    for (int place : places)
        app.run("click S_colors#" + std::to_string(place + 1));
}

/// Two places of the board whose tiles share a colour (`same`) or differ.
inline std::vector<int> twoTiles(app_test::App& app, bool same) {
    const std::vector<int> colours = app.var("BoxArray10").get<std::vector<int>>();
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j)
            if ((colours[i] == colours[j]) == same) return {static_cast<int>(i), static_cast<int>(j)};
    return {};
}

/// One answer of a player of exercise 10: waits for the last pair's judgement, then turns a pair or a mismatch.
inline void tapPair(app_test::App& app, bool right) {
    while (app.var("you_can_play") == true && !app.var("second_tile").is_null())
        app.run("frames 1");
    clickTiles(app, twoTiles(app, right));
}

} // namespace exercise_test

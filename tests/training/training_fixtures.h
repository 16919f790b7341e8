// training_fixtures.h: small steps the score and daily-training tests share: stored lists, a stand-in run.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/value.h"
#include "support/app_harness.h"

namespace training_test {

inline store::List scores(const std::vector<int>& values) {
    store::List list;
    for (int v : values)
        list.emplace_back(v);
    return list;
}

/// Replaces the stored score history of one exercise (in memory, as a past run would have left it).
inline void setHistory(app_test::App& app, int exercise, store::List history) {
    app.root().records.scoreHistories->list()[exercise] = store::Value{std::move(history)};
}

/// Stands for a whole exercise run: started, played to `mark`, and handed over to the score screen.
inline void finishRun(app_test::App& app, int exercise, int mark) {
    app::AppRoot& root = app.root();
    root.run.exercise = exercise;
    root.stats(exercise).started = true;
    root.run.score = mark;
    root.goToScreen("T_Scor");
    app.run("frames 1");
}

/// Plays the missing-numbers exercise from its intro page like a player: start, recall at once, pick the
/// three hidden numbers, then let the clock run out. The score screen shows on return.
inline void playMissingNumbers(app_test::App& app) {
    app.run("click btnStartGame1\nframes 1\nclick Ok_1\nframes 1");
    const std::vector<int> hidden = app.var("Short_Array_Number").get<std::vector<int>>();
    const nlohmann::json shown = app.state()["shown"];
    int index = 0;
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i].value("name", "") != "Tile_A") continue;
        ++index;
        const int number = std::stoi(shown[i + 1].value("text", std::string{"0"}));
        if (std::find(hidden.begin(), hidden.end(), number) == hidden.end()) continue;
        const std::string tile = "Tile_A#" + std::to_string(index);
        app.run("press " + tile + "\nrelease " + tile);
    }
    app.run("wait 61000");
}

/// The stored history of one exercise as the device holds it.
inline nlohmann::json storedHistory(app_test::App& app, int exercise) {
    return app.records()["Rapor0"]["All_Train"][exercise];
}

inline nlohmann::json storedToday(app_test::App& app) {
    return app.records()["RaporTTD"]["All_TTD"][0];
}

/// The text of a shown text display ("<not shown>" when none of that name shows).
inline std::string text(app_test::App& app, const std::string& control) {
    const nlohmann::json item = app.shown(control);
    return item.is_null() ? "<not shown>" : item.value("text", std::string{"<no text>"});
}

} // namespace training_test

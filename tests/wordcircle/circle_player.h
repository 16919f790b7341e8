// circle_player.h: plays the word-circle game through the pointer, as a player's finger or mouse would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_harness.h"
#include "wordcircle/arabic_letters.h"
#include "wordcircle/level_set.h"

namespace circle_test {

inline const wordcircle::LevelSetLoad& committedLevels() {
    static const wordcircle::LevelSetLoad load =
        wordcircle::loadLevelSet(std::string(NABIH_ASSETS_DIR) + "/wordcircle/levels.json");
    return load;
}

inline std::string point(const nlohmann::json& shown) {
    return std::to_string(shown["x"].get<int>()) + " " + std::to_string(shown["y"].get<int>());
}

class CirclePlayer {
public:
    explicit CirclePlayer(app_test::App& app) : app(app) {}

    void openSelect() {
        app.run("frames 1");
        app.run("click WordCircles\nframes 1");
        ASSERT_EQ(app.state()["label"], "Start_Circal");
    }

    /// Drags the level list until the level's button lies well inside the page.
    void scrollTo(int level) {
        const int y = app.shown("Button_P" + std::to_string(level))["y"].get<int>();
        if (y > 160 && y < 600) return;
        std::string grip;
        const nlohmann::json state = app.state();
        for (const nlohmann::json& item : state["shown"]) {
            const std::string name = item["name"];
            if (name.rfind("Button_P", 0) == 0 && item["y"].get<int>() > 200 && item["y"].get<int>() < 600) {
                grip = std::to_string(item["x"].get<int>() + 36) + " " + std::to_string(item["y"].get<int>() + 36);
                break;
            }
        }
        ASSERT_FALSE(grip.empty());
        const int gripY = std::stoi(grip.substr(grip.find(' ') + 1));
        const std::string x = grip.substr(0, grip.find(' '));
        std::string moves = "down " + grip + "\n";
        for (int i = 1; i <= 4; ++i)
            moves += "move " + x + " " + std::to_string(gripY - i) + "\n";
        const int to = gripY - 4 + (360 - y);
        moves += "move " + x + " " + std::to_string(to) + "\nup " + x + " " + std::to_string(to);
        app.run(moves);
    }

    void openLevel(int level) {
        scrollTo(level);
        app.run("click Button_P" + std::to_string(level) + "\nframes 1");
        ASSERT_EQ(app.state()["label"], "R" + std::to_string(level));
    }

    /// The wheel letter's centre as a script point ("X Y").
    std::string letter(const std::string& text) {
        const nlohmann::json state = app.state();
        int k = 0;
        for (const nlohmann::json& item : state["shown"]) {
            if (item["name"] != "Circal_Harf") continue;
            ++k;
            if (wheelLetter(k - 1) == text) return point(item);
        }
        ADD_FAILURE() << "no wheel letter " << text;
        return "0 0";
    }

    /// One step of a pointer path: "press X", "enter X" (slides onto letter X), "leave" (slides to the wheel's
    /// empty middle), "release" (on the last point), "release off" (far from the wheel).
    void step(const std::string& what) {
        if (what.rfind("press ", 0) == 0) {
            m_at = letter(what.substr(6));
            app.run("down " + m_at);
        } else if (what.rfind("enter ", 0) == 0) {
            const std::string to = letter(what.substr(6));
            app.run("move 240 620\nmove " + to);
            m_at = to;
        } else if (what == "leave") {
            app.run("move 240 620");
            m_at = "240 620";
        } else if (what == "release") {
            app.run("up " + m_at);
        } else if (what == "release off") {
            app.run("move 240 780\nup 240 780");
        } else {
            ADD_FAILURE() << "unknown step " << what;
        }
    }

    /// Traces the word letter by letter and releases on its last letter.
    void trace(const std::string& word) {
        const std::vector<std::string> letters = wordcircle::splitLetters(word);
        step("press " + letters[0]);
        for (std::size_t i = 1; i < letters.size(); ++i)
            step("enter " + letters[i]);
        step("release");
    }

    /// Runs frames until every tile has landed and the word entry takes input again.
    void settle() {
        for (int i = 0; i < 400; ++i) {
            app.run("frames 5");
            if (app.var("enable_down") == true && !hasShown("Panel_Harf")) return;
        }
        ADD_FAILURE() << "the tiles never landed";
    }

    bool hasShown(const std::string& name) { return !app.shown(name).is_null(); }

    nlohmann::json cells() { return app.var("Arraycharacter3"); }

    int openCells() {
        int open = 0;
        for (const nlohmann::json& cell : cells())
            open += cell["look"] == "open";
        return open;
    }

    nlohmann::json field(const std::string& record, const std::string& name) { return app.records()[record][name]; }

    int storedMark(int level) {
        const nlohmann::json marks = field("Rapor1_C", "ArrayStar_C");
        return marks.is_array() && marks.size() > static_cast<std::size_t>(level) && marks[level].is_number()
                   ? marks[level].get<int>()
                   : 0;
    }

    int storedState(int level) {
        const nlohmann::json states = field("repeCircalword", "MySoCHEK_Circal");
        return states.is_array() && states.size() > static_cast<std::size_t>(level) && states[level].is_number()
                   ? states[level].get<int>()
                   : 0;
    }

    app_test::App& app;
    int level = 1;

private:
    std::string wheelLetter(int position) {
        return committedLevels().levels[static_cast<std::size_t>(level - 1)].wheel[static_cast<std::size_t>(position)];
    }
    std::string m_at;
};

/// Rows for the device so that levels 1 to `upTo` are open: every level before it passed 75 %.
inline void openLevelsUpTo(engine::MemoryStore& device, int upTo) {
    nlohmann::json marks = nlohmann::json::array({nullptr});
    nlohmann::json states = nlohmann::json::array({0});
    for (int level = 1; level < upTo; ++level) {
        marks.push_back(80);
        states.push_back(2);
    }
    device.rows()["Rapor1_C"] = nlohmann::json{{"ArrayStar_C", marks}}.dump();
    device.rows()["repeCircalword"] = nlohmann::json{{"MySoCHEK_Circal", states}}.dump();
}

} // namespace circle_test

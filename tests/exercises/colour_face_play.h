// colour_face_play.h: players of exercises 5 and 8 that act only on what the page shows: the words with their
// inks and places, the faces with the names under them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace exercise_test {

/// The ten colours as the player knows them: the word picture and the ink it names, written out apart from the
/// game's own table.
struct KnownColour {
    const char* word;
    const char* ink;
    /// The ink as one packed red-green-blue number.
    int packed;
};
inline constexpr std::array<KnownColour, 10> kKnownColours{{
    {"WORLD_Gray", "#888888", 8947848},
    {"WORLD_Orange", "#FF9732", 16750386},
    {"WORLD_Red", "#FF0000", 16711680},
    {"WORLD_Brown", "#995A2A", 10050090},
    {"WORLD_Yellow", "#F1E321", 15852321},
    {"WORLD_Green", "#008C00", 35840},
    {"WORLD_Blue", "#0B8DFF", 757247},
    {"WORLD_Black", "#000000", 0},
    {"WORLD_Purple", "#8800FF", 8913151},
    {"WORLD_Fuchsia", "#F86BFF", 16280575},
}};

/// The colour number of a word picture's name or of an ink, or -1.
inline int colourOfWord(const std::string& word) {
    for (std::size_t i = 0; i < kKnownColours.size(); ++i)
        if (word == kKnownColours[i].word) return static_cast<int>(i);
    return -1;
}
inline int colourOfInk(const std::string& ink) {
    for (std::size_t i = 0; i < kKnownColours.size(); ++i)
        if (ink == kKnownColours[i].ink) return static_cast<int>(i);
    return -1;
}

/// A shown word: its colour word, its ink, where it stands, and the script name that reaches it (`NAME#K`).
struct SeenWord {
    int word = -1;
    int ink = -1;
    double x = 0, y = 0;
    int look = 0;
    std::string target;
};

/// The question word (at `b0`) and the words at `b1`, `b2` and `b3`, as the page shows them.
struct SeenQuestion {
    std::optional<SeenWord> question, right, inkOfMeaning, sameWord;
    std::vector<SeenWord> all;
};

inline SeenQuestion seenQuestion(app_test::App& app) {
    SeenQuestion seen;
    std::map<std::string, double> placeX, placeY;
    std::map<std::string, int> count;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown) {
        const std::string name = item["name"];
        if (name.size() == 2 && name[0] == 'b') {
            placeX[name] = item["x"];
            placeY[name] = item["y"];
        }
        if (colourOfWord(name) < 0) continue;
        const int k = ++count[name];
        seen.all.push_back({colourOfWord(name), colourOfInk(item.value("tint", "")), item["x"], item["y"], item["look"],
                            name + "#" + std::to_string(k)});
    }
    for (const SeenWord& word : seen.all) {
        auto at = [&](const char* place) { return word.x == placeX[place] && word.y == placeY[place]; };
        if (at("b0")) seen.question = word;
        if (at("b1")) seen.right = word;
        if (at("b2")) seen.inkOfMeaning = word;
        if (at("b3")) seen.sameWord = word;
    }
    return seen;
}

/// Exercise 5: picks the answer that names the question's ink, or else the question's own word.
inline void answerColourWord(app_test::App& app, bool right) {
    const SeenQuestion seen = seenQuestion(app);
    ASSERT_TRUE(seen.question) << "no question word shown";
    for (const SeenWord& word : seen.all) {
        if (word.x == seen.question->x && word.y == seen.question->y) continue;
        if (right ? word.word == seen.question->ink : word.word == seen.question->word) {
            app.run("click " + word.target);
            return;
        }
    }
    ADD_FAILURE() << "no answer fits";
}

/// The shown pieces whose names start with `prefix`: name and horizontal place.
inline std::vector<std::pair<std::string, double>> shownWithPrefix(app_test::App& app, const std::string& prefix) {
    std::vector<std::pair<std::string, double>> out;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown) {
        const std::string name = item["name"];
        if (name.starts_with(prefix)) out.emplace_back(name, item["x"].get<double>());
    }
    return out;
}

/// Exercise 8: remembers the name under each face while the three show, waits for the lone face and a third of
/// a second more, and taps its name or another one. After the time is up it only taps a name.
inline void answerFaceName(app_test::App& app, bool right) {
    std::map<std::string, std::string> nameOfFace;
    while (app.var("you_can_play") == true && shownWithPrefix(app, "face_").size() != 1) {
        const auto faces = shownWithPrefix(app, "face_");
        const auto names = shownWithPrefix(app, "Name_");
        for (const auto& [face, x] : faces)
            for (const auto& [name, nameX] : names)
                if (x == nameX) nameOfFace[face] = name;
        app.run("frames 1");
    }
    const auto names = shownWithPrefix(app, "Name_");
    if (app.var("you_can_play") != true) {
        if (!names.empty()) app.run("click " + names.front().first);
        return;
    }
    app.run("frames 10");
    if (app.var("you_can_play") != true) return;
    const auto lone = shownWithPrefix(app, "face_");
    ASSERT_EQ(lone.size(), 1u);
    const std::string remembered = nameOfFace[lone.front().first];
    ASSERT_FALSE(remembered.empty()) << "the lone face was not among the three";
    for (const auto& [name, x] : names)
        if ((name == remembered) == right) {
            app.run("click " + name);
            return;
        }
}

} // namespace exercise_test

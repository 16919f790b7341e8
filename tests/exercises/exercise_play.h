// exercise_play.h: players for the exercise tests: an exact reading of the values exercise 2 shows, and steps
// that play an exercise from its intro page to the score screen like a player would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/app_harness.h"

namespace exercise_test {

/// A rational number of the test's own, so the game's arithmetic is checked against an independent one.
struct Exact {
    std::int64_t n = 0, d = 1;
    Exact normal() const {
        const std::int64_t g = std::max<std::int64_t>(std::gcd(n, d), 1) * (d < 0 ? -1 : 1);
        return {n / g, d / g};
    }
    friend Exact operator+(Exact a, Exact b) { return Exact{a.n * b.d + b.n * a.d, a.d * b.d}.normal(); }
    friend Exact operator-(Exact a, Exact b) { return Exact{a.n * b.d - b.n * a.d, a.d * b.d}.normal(); }
    friend Exact operator*(Exact a, Exact b) { return Exact{a.n * b.n, a.d * b.d}.normal(); }
    friend Exact operator/(Exact a, Exact b) { return Exact{a.n * b.d, a.d * b.n}.normal(); }
    friend bool operator==(Exact a, Exact b) { return a.n * b.d == b.n * a.d; }
    friend bool operator<(Exact a, Exact b) { return a.n * b.d < b.n * a.d; }
};

/// Evaluates a shown text such as "(12-5)", "(30/4)", "(4X6)" or "7*3" with the usual precedence; fails the
/// running test on anything else.
class TextValue {
public:
    explicit TextValue(std::string text) : m_text(std::move(text)) {}
    Exact value() {
        const Exact v = sum();
        EXPECT_EQ(m_at, m_text.size()) << "left over in " << m_text;
        return v;
    }

private:
    Exact sum() {
        Exact v = product();
        while (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
            v = m_text[m_at++] == '+' ? v + product() : v - product();
        return v;
    }
    Exact product() {
        Exact v = factor();
        while (m_at < m_text.size() && (m_text[m_at] == 'X' || m_text[m_at] == '*' || m_text[m_at] == '/'))
            v = m_text[m_at++] == '/' ? v / factor() : v * factor();
        return v;
    }
    Exact factor() {
        if (m_at < m_text.size() && m_text[m_at] == '(') {
            ++m_at;
            const Exact v = sum();
            EXPECT_TRUE(m_at < m_text.size() && m_text[m_at] == ')') << "unclosed bracket in " << m_text;
            ++m_at;
            return v;
        }
        const std::size_t start = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        EXPECT_GT(m_at, start) << "a number expected at " << start << " in " << m_text;
        return {m_at > start ? std::stoll(m_text.substr(start, m_at - start)) : 0, 1};
    }

    std::string m_text;
    std::size_t m_at = 0;
};

/// Enters the exercise's intro page and starts a run.
inline void startRun(app_test::App& app, int exercise) {
    const std::string n = std::to_string(exercise);
    app.root().goToScreen("T_" + n);
    app.run("frames 1\nclick btnStartGame" + n + "\nframes 1");
}

/// The text of the value display `N1` or `N2`.
inline std::string valueText(app_test::App& app, const std::string& display) {
    const nlohmann::json shown = app.state()["shown"];
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i]["name"] == display) return shown[i + 1].value("text", "");
    return "";
}

/// The answer button the shown values make right, by the test's own reading of the texts.
inline std::string rightComparisonButton(app_test::App& app) {
    const Exact upper = TextValue(valueText(app, "N1")).value();
    const Exact lower = TextValue(valueText(app, "N2")).value();
    if (lower < upper) return "Check_T2_yes";
    if (upper < lower) return "Check_T2_no";
    return "Check_T2_eq";
}

inline std::string wrongComparisonButton(app_test::App& app) {
    return rightComparisonButton(app) == "Check_T2_yes" ? "Check_T2_no" : "Check_T2_yes";
}

/// The numbers of the shown `Tile_A3` tiles, in drawing order (`Tile_A3#1` first).
inline std::vector<int> orderTiles(app_test::App& app) {
    std::vector<int> out;
    const nlohmann::json shown = app.state()["shown"];
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        if (shown[i]["name"] == "Tile_A3") out.push_back(std::stoi(shown[i + 1].value("text", "0")));
    return out;
}

/// Presses and releases the tile showing `number`.
inline void pressOrderTile(app_test::App& app, int number) {
    const std::vector<int> tiles = orderTiles(app);
    const auto at = std::find(tiles.begin(), tiles.end(), number);
    ASSERT_NE(at, tiles.end()) << "no tile shows " << number;
    const std::string tile = "Tile_A3#" + std::to_string(at - tiles.begin() + 1);
    app.run("press " + tile + "\nrelease " + tile);
}

/// The answer button the shown face makes right, by the rule: the upper place asks for a smile, the lower one
/// for a boy.
inline std::string rightFaceButton(app_test::App& app) {
    const bool yes = app.var("UP_DOWN") == "UP" ? app.var("Smiley_Sad") == "Smiley" : app.var("Boy_Girl") == "Boy";
    return yes ? "Check_T4_yes" : "Check_T4_no";
}

inline std::string wrongFaceButton(app_test::App& app) {
    return rightFaceButton(app) == "Check_T4_yes" ? "Check_T4_no" : "Check_T4_yes";
}

/// One answer of a player, right or wrong: a button of exercise 2 or 4, a tile of exercise 3.
inline void answerComparison(app_test::App& app, bool right) {
    app.run("click " + (right ? rightComparisonButton(app) : wrongComparisonButton(app)));
}

inline void pressInOrder(app_test::App& app, bool right) {
    const int next = app.var("Current_number").get<int>() + 1;
    pressOrderTile(app, right ? next : (next == 16 ? 1 : next + 1));
}

inline void answerFace(app_test::App& app, bool right) {
    app.run("click " + (right ? rightFaceButton(app) : wrongFaceButton(app)));
}

/// A falling piece or a slot of exercise 12 as `state` shows it: its look and its centre.
struct ShownShape {
    int look = 0;
    double x = 0, y = 0;
};

inline std::vector<ShownShape> shownShapes(app_test::App& app, const std::string& name) {
    std::vector<ShownShape> out;
    const nlohmann::json shown = app.state()["shown"];
    for (const nlohmann::json& item : shown)
        if (item["name"] == name)
            out.push_back({item["look"].get<int>(), item["x"].get<double>(), item["y"].get<double>()});
    return out;
}

/// The sixteen slots, slot k (from 1) at index k - 1; lit when its look is its shape.
inline std::vector<ShownShape> slots(app_test::App& app) {
    return shownShapes(app, "Slot");
}

inline bool slotLit(const std::vector<ShownShape>& slots, int shape) {
    return slots.size() >= static_cast<std::size_t>(shape) && slots[static_cast<std::size_t>(shape - 1)].look == shape;
}

inline void pointerAt(app_test::App& app, const char* what, double x, double y) {
    app.run(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
}

/// Presses the piece; whether that made it the held one (it may lie under another, or be matched already).
inline bool grabPiece(app_test::App& app, const ShownShape& piece) {
    pointerAt(app, "down", piece.x, piece.y);
    if (app.var("movingStuff") == piece.look) return true;
    pointerAt(app, "up", piece.x, piece.y);
    return false;
}

/// Carries the held piece to a point, where the next frame puts it, and lets it go there.
inline void dropAt(app_test::App& app, double x, double y) {
    pointerAt(app, "move", x, y);
    app.run("frames 1");
    pointerAt(app, "up", x, y);
}

/// The pieces in sight that a player could take, the oldest first.
inline std::vector<ShownShape> piecesInReach(app_test::App& app, bool matchable) {
    const std::vector<ShownShape> all = slots(app);
    std::vector<ShownShape> out;
    for (const ShownShape& piece : shownShapes(app, "Stuff"))
        if (piece.y > 24 && piece.y < 600 && slotLit(all, piece.look) == matchable) out.push_back(piece);
    return out;
}

/// One drop of a player of exercise 12: a matchable piece onto its lit slot, or any piece onto the slot of
/// another shape. While play runs it waits for a piece to come into sight.
inline void dropShape(app_test::App& app, bool right) {
    for (int wait = 0; wait < 300; ++wait) {
        const std::vector<ShownShape> all = slots(app);
        std::vector<ShownShape> pieces = piecesInReach(app, right);
        if (!right) {
            std::vector<ShownShape> more = piecesInReach(app, true);
            pieces.insert(pieces.end(), more.begin(), more.end());
        }
        for (const ShownShape& piece : pieces) {
            if (!grabPiece(app, piece)) continue;
            const int target = right ? piece.look : piece.look % 16 + 1;
            const ShownShape& slot = all[static_cast<std::size_t>(target - 1)];
            dropAt(app, slot.x, slot.y);
            return;
        }
        if (app.var("you_can_play") != true) return;
        app.run("frames 1");
    }
}

/// From the intro page of an exercise: starts, answers every `pace` frames until the time is up, and lets the
/// score screen open.
inline void playRun(app_test::App& app, int exercise, int pace, bool right,
                    const std::function<void(app_test::App&, bool)>& answer) {
    app.run("click btnStartGame" + std::to_string(exercise) + "\nframes 1");
    while (app.var("you_can_play") == true) {
        answer(app, right);
        app.run("frames " + std::to_string(pace));
    }
    app.run("frames 1");
}

} // namespace exercise_test

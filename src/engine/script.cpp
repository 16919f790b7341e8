// script.cpp: parsing and running script commands, and the `state` report.
#include "engine/script.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/picture.h"

namespace engine {

using nlohmann::json;

namespace {

// Drives the app from a text script. `run` reads lines and hands them to `runLine`, which splits a
// line into words, checks the arguments and calls the runtime or the host. An empty string stands
// for success along this path; any other text is the reason that `run` prints with the line number
// before it stops. Named presses go through `pointFor`, which searches the same visible nodes that
// `state` reports. `m_ended` is the shared stop flag: once it is set, `run` reads no further line.
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stol(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size();
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}

// Visits a parent before its children, in child order. A hidden node cuts off its whole subtree,
// so a visible child of a hidden container is not visited.
void walkShown(const DisplayObject& node, const std::function<void(const DisplayObject&)>& visit) {
    if (!node.visible()) return;
    visit(node);
    if (const auto* c = dynamic_cast<const Container*>(&node))
        for (const auto& child : c->children())
            walkShown(*child, visit);
}

/// The tint a node is drawn with: its own, else the nearest ancestor's, as the compositor inherits it.
std::optional<Color> drawnTint(const DisplayObject& node) {
    // The search starts at the node itself, so its own tint wins over an ancestor's.
    for (const DisplayObject* n = &node; n; n = n->parent())
        if (n->tint()) return n->tint();
    return std::nullopt;
}

/// How a node is drawn, as a player sees it: tint, turn and flip, each only where it is set.
void addDrawnLook(const DisplayObject& node, json& item) {
    // An opaque tint is cut to its first seven characters; one with another alpha keeps its full
    // text.
    if (const auto tint = drawnTint(node)) item["tint"] = tint->a == 255 ? tint->hex().substr(0, 7) : tint->hex();
    Affine t = node.stageTransform();
    // A flipped drawing turns the other way: undo the flip before reading the turn.
    const bool flipped = t.a * t.d - t.b * t.c < 0;
    // A plain mirror has a = -1 and d = 1, so its determinant is -1. Unflipped it reads as 0
    // degrees, where atan2(0, -1) would have given 180.
    if (flipped) t = t * Affine::scaling(-1, 1);
    // Whole degrees from 0 to 359: -90 becomes 270, while -0.3 rounds to zero, becomes 360 and
    // wraps to 0, so no rotation is written.
    const double degrees = std::fmod(std::round(std::atan2(t.b, t.a) * 180.0 / std::numbers::pi) + 360.0, 360.0);
    if (degrees != 0) item["rotation"] = degrees;
    if (flipped) item["mirrored"] = true;
}

// A node counts as within itself, and a null node is within nothing.
bool isWithin(const DisplayObject* node, const DisplayObject* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

} // namespace

Script::Script(Runtime& runtime, ScriptHost& host) : m_runtime(runtime), m_host(host) {}

int Script::run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    // The stop checks come before `getline`, so no line is consumed once the script has ended.
    // Blank and comment lines count too, which keeps the number equal to the line in the input.
    for (int number = 1; !m_ended && !m_host.stopAsked() && std::getline(in, line); ++number) {
        if (std::string error = runLine(line, out); !error.empty()) {
            err << "line " << number << ": " << error << '\n';
            return kScriptError;
        }
    }
    // `getline` fails alike at the end of the input and on a read failure; `bad()` tells the
    // failure apart.
    if (in.bad()) {
        err << "the script cannot be read\n";
        return kScriptError;
    }
    // Reached when the input runs out or a stop was asked: the app is then ended through the host,
    // unless a `quit` line or the runtime has ended it already.
    if (!m_ended && !m_runtime.quitRequested()) m_host.quit();
    m_ended = true;
    return 0;
}

// `count` is an upper limit, as the loop ends after the frame in which the app asks to quit.
std::string Script::frames(long count) {
    for (long i = 0; i < count && !m_runtime.quitRequested(); ++i) {
        m_runtime.runFrame();
        m_host.frameDone();
    }
    if (m_runtime.quitRequested()) m_ended = true;
    return {};
}

std::string Script::runLine(const std::string& line, std::ostream& out) {
    // A word that starts with '#' starts a comment (after spaces or tabs alike); NAME#K is no comment.
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w && w[0] != '#';)
        args.push_back(w);
    if (args.empty()) return {};
    const std::string& cmd = args[0];
    // Counts the words after the command. It is tested before `args[1]` is read, so a missing
    // argument gives the usage text and not an access past the end.
    auto want = [&](std::size_t n) { return args.size() == n + 1; };
    const std::string usage = "usage: ";

    if (cmd == "frames" || cmd == "wait") {
        long n = 0;
        if (!want(1) || !parseLong(args[1], n) || n < 0) return usage + cmd + (cmd == "frames" ? " N" : " MS");
        // At 30 frames per second the limit for `frames` is 86400 * 30 = 2592000.
        const long most = cmd == "frames" ? kMaxWaitMs / 1000 * m_runtime.fps() : kMaxWaitMs;
        if (n > most) return cmd + " takes at most " + std::to_string(most) + " (a day of virtual time)";
        // Rounds up to whole frames: at 30 frames per second 100 ms is 3 frames and 101 ms is 4.
        // The small subtraction keeps floating-point noise just above a whole number from adding a
        // frame.
        if (cmd == "wait") n = static_cast<long>(std::ceil(static_cast<double>(n) * m_runtime.fps() / 1000.0 - 1e-9));
        return frames(n);
    }
    if (cmd == "click" || cmd == "press" || cmd == "release") {
        if (!want(1)) return usage + cmd + " NAME";
        Point at;
        // The point is found once, before the press, so a `click` goes down and up at the same
        // place even if the press moves or hides the object. A separate `release` looks the name
        // up again.
        if (std::string error = pointFor(args[1], at); !error.empty()) return error;
        if (cmd != "release") m_runtime.pointerDown(at);
        if (cmd != "press") m_runtime.pointerUp(at);
        return {};
    }
    // Raw coordinates go straight to the runtime, without the checks for stage edges and covering
    // objects that named presses get.
    if (cmd == "down" || cmd == "move" || cmd == "up") {
        double x = 0, y = 0;
        if (!want(2) || !parseDouble(args[1], x) || !parseDouble(args[2], y)) return usage + cmd + " X Y";
        if (cmd == "down")
            m_runtime.pointerDown({x, y});
        else if (cmd == "move")
            m_runtime.pointerMove({x, y});
        else
            m_runtime.pointerUp({x, y});
        return {};
    }
    if (cmd == "key") {
        if (!want(1) || (args[1] != "back" && args[1] != "menu")) return "usage: key back|menu";
        m_runtime.deviceKey(args[1] == "back" ? DeviceKey::Back : DeviceKey::Menu);
        // The key may have made the app quit; the flag keeps later lines from running.
        if (m_runtime.quitRequested()) m_ended = true;
        return {};
    }
    if (cmd == "now") {
        auto when = want(1) ? DateTime::parse(args[1]) : std::nullopt;
        if (!when) return "usage: now YYYY-MM-DDTHH:MM:SS (a real date)";
        m_runtime.setLocalNow(*when);
        return {};
    }
    if (cmd == "state") {
        if (!want(0)) return "usage: state";
        // Flushed at once, so a program reading through a pipe gets the answer before the next
        // command runs.
        out << state().dump() << '\n' << std::flush;
        return {};
    }
    if (cmd == "records") {
        if (!want(0)) return "usage: records";
        out << m_host.records().dump() << '\n' << std::flush;
        return {};
    }
    if (cmd == "screenshot") {
        if (!want(1)) return "usage: screenshot FILE.png";
        return m_host.screenshot(args[1]);
    }
    if (cmd == "quit") {
        if (!want(0)) return "usage: quit";
        m_host.quit();
        m_ended = true;
        return {};
    }
    return "unknown command \"" + cmd + "\"";
}

json Script::state() {
    Screens& screens = m_runtime.screens();
    json vars = json::object();
    // Published values are functions, called here, so the report shows them as they are at this
    // moment.
    for (const auto& [name, value] : m_runtime.published())
        vars[name] = value();
    json shown = json::array();
    walkShown(m_runtime.stage(), [&](const DisplayObject& o) {
        // An unnamed node is left out, but the walk still goes on to its children.
        if (o.name().empty()) return;
        const Rect b = o.stageBounds();
        // `x` and `y` are the node's own origin on the stage, which need not be the top left
        // corner of the bounds that give `w` and `h`.
        const Point at = o.localToStage({0, 0});
        json item = {{"name", o.name()},
                     {"x", std::round(at.x)},
                     {"y", std::round(at.y)},
                     {"w", std::round(b.w)},
                     {"h", std::round(b.h)}};
        if (const auto* p = dynamic_cast<const Picture*>(&o)) {
            item["look"] = p->look();
            if (!p->lookLabel().empty()) item["lookLabel"] = p->lookLabel();
        }
        if (const auto* t = dynamic_cast<const TextField*>(&o)) item["text"] = t->text();
        addDrawnLook(o, item);
        shown.push_back(std::move(item));
    });
    return {{"screen", screens.screen()},
            {"page", screens.page()},
            {"label", screens.label()},
            {"frame", m_runtime.frame()},
            {"ms", std::llround(m_runtime.nowMs())},
            {"vars", vars},
            {"shown", shown},
            {"sounds", m_runtime.takePlayedSounds()}};
}

// `index` counts from 1. The walk goes on after the match, so `found` ends as the total of shown
// nodes with this name, which `pointFor` needs for its error text.
DisplayObject* Script::findShown(const std::string& name, int index, int& found) {
    DisplayObject* result = nullptr;
    found = 0;
    walkShown(m_runtime.stage(), [&](const DisplayObject& o) {
        if (o.name() == name && ++found == index) result = const_cast<DisplayObject*>(&o);
    });
    return result;
}

std::string Script::pointFor(const std::string& ref, Point& at) {
    std::string name = ref;
    long index = 1;
    // Splits at the last '#': `Tile_A#3` means the third shown `Tile_A`, and a bare name means the
    // first. A '#' in first place stays part of the name.
    if (auto hash = ref.rfind('#'); hash != std::string::npos && hash > 0) {
        // The upper bound protects the cast to `int` below.
        if (!parseLong(ref.substr(hash + 1), index) || index < 1 || index > std::numeric_limits<int>::max())
            return "bad piece number in \"" + ref + "\"";
        name = ref.substr(0, hash);
    }
    int found = 0;
    DisplayObject* object = findShown(name, static_cast<int>(index), found);
    if (!object) {
        if (found == 0) return "\"" + name + "\" is not shown";
        return "only " + std::to_string(found) + " shown pieces are named \"" + name + "\"";
    }
    const Rect stageRect{0, 0, m_runtime.stage().width(), m_runtime.stage().height()};
    const Rect b = object->stageBounds();
    // The centre first, then a grid over the object: the first point where a press would reach it.
    std::vector<Point> candidates{b.centre()};
    // The grid points are the centres of 9 by 9 cells, so none lies on the edge: a width of 90
    // gives offsets 5, 15 and so on up to 85.
    constexpr int kSteps = 9;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i)
            candidates.push_back({b.x + b.w * (i + 0.5) / kSteps, b.y + b.h * (j + 0.5) / kSteps});
    for (const Point& p : candidates) {
        // An object partly off the stage can still be pressed at a point that lies inside it.
        if (!stageRect.contains(p)) continue;
        DisplayObject* target = m_runtime.pointerTargetAt(p);
        // A press also counts when it lands on an ancestor of the object, such as a button around
        // its label. The stage is excluded because it contains every shown object and would make
        // covered ones look reachable. A null target fails both tests.
        if (isWithin(target, object) || (target != &m_runtime.stage() && isWithin(object, target))) {
            at = p;
            return {};
        }
    }
    return "\"" + ref + "\" is covered or cannot be pressed";
}

} // namespace engine

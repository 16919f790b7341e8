// runtime.cpp: the logic frame, pointer dispatch with bubbling, clicks, hover and device keys.
#include "engine/runtime.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/picture.h"

namespace engine {

namespace {
// The look cache holds this many full stages of pixels: a page, what covers it and an animation's last frames.
constexpr double kScreensOfLooks = 8;
// After input the runner stays awake this long, so that what the input set going shows at its own pace.
constexpr double kAwakeAfterInputMs = 500;

// Walks the tree depth first, each picture before the pictures inside it. A picture is itself a
// container, so both casts can match and its inner parts are reached too. The walk iterates the
// live child lists, so `visit` must not add or remove display objects. The starting container is
// not reported.
void forEachPicture(const Container& container, const std::function<void(const DisplayPtr&, const Picture&)>& visit) {
    for (const auto& child : container.children()) {
        if (const auto* p = dynamic_cast<const Picture*>(child.get())) visit(child, *p);
        if (const auto* inner = dynamic_cast<const Container*>(child.get())) forEachPicture(*inner, visit);
    }
}
} // namespace

// The stage is built on the look cache, so `m_looks` has to stay declared before `m_stage`. The
// cache limit is in bytes at four per pixel: a 480 x 800 stage gives 8 * 480 * 800 * 4 =
// 12,288,000.
Runtime::Runtime(RuntimeServices services, RuntimeOptions options)
    : m_services(services), m_options(options),
      m_looks(services.rasterizer, static_cast<std::size_t>(kScreensOfLooks * options.stageWidth * options.stageHeight *
                                                             sizeof(std::uint32_t))),
      m_stage(options.stageWidth, options.stageHeight, m_looks), m_pageLayer(std::make_shared<Container>()),
      m_pieces(std::make_shared<Container>()), m_random(options.seed) {
    // The frame rate is a divisor in `frameTime`, so zero or a negative number falls back to 30.
    if (m_options.fps < 1) m_options.fps = 30;
    m_stage.addChild(m_pageLayer);
    m_stage.addChild(m_pieces);
    // The lambda looks at `m_factory` on each call, so the factory can be set after construction.
    // Until then it yields nullptr and `Screens` leaves the control out.
    m_screens = std::make_unique<Screens>(
        *m_pageLayer, [this](const ControlDef& def) -> DisplayPtr { return m_factory ? m_factory(def) : nullptr; });
    if (options.now) setLocalNow(*options.now);
}

Runtime::~Runtime() = default;

// Multiplies from the frame number instead of adding up periods, so rounding does not build up
// over a long run. At 30 fps, frame 45 is at 1500 ms.
double Runtime::frameTime(std::uint64_t frame) const { return static_cast<double>(frame) * 1000.0 / m_options.fps; }

bool Runtime::anyPicturePlaying() const {
    bool playing = false;
    forEachPicture(m_stage, [&playing](const DisplayPtr&, const Picture& p) { playing = playing || p.playing(); });
    return playing;
}

void Runtime::runFrames(std::uint64_t count) {
    bool still = !anyPicturePlaying();
    for (; count > 0 && !m_quit; --count) {
        const double next = frameTime(m_frame + 1);
        // A skipped frame runs no handler, so no picture can have started in it and `still` needs
        // a new look only after a full frame. The timers' clock moves on all the same, which keeps
        // `nowMs` in step with `m_frame`.
        if (still && m_frameTick.empty() && !m_timers.anyDueBy(next)) {
            ++m_frame;
            m_timers.setNow(next);
            continue;
        }
        runFrame();
        still = !anyPicturePlaying();
    }
}

// Expects to be asked between frames. One per-frame handler that was not attached as polling is
// enough to forbid any delay.
std::uint64_t Runtime::framesAtRest() const {
    if (m_frame < m_awakeUntilFrame) return 0;
    bool polling = m_timers.anyPollingRunning();
    for (const auto& key : m_frameTick.keys()) {
        if (!m_pollingTicks.contains(key)) return 0;
        polling = true;
    }
    if (anyPicturePlaying()) return 0;
    // Looking one second ahead is enough: the runner wakes at least that often.
    const auto horizon = static_cast<std::uint64_t>(m_options.fps);
    // The frame in which a timer falls due must itself be on time, hence k - 1: a timer due five
    // frames ahead leaves four that may run late. A timer further off than the horizon is not
    // seen, so `kNoLimit` does not prove that none is running.
    for (std::uint64_t k = 1; k <= horizon; ++k)
        if (m_timers.anyDueBy(frameTime(m_frame + k), TimerScheduler::Polling::Skip)) return k - 1;
    return polling ? horizon : kNoLimit;
}

void Runtime::attachPollingTick(const std::string& key, std::function<void()> handler) {
    m_pollingTicks.insert(key);
    m_frameTick.attach(key, std::move(handler));
}

void Runtime::noteInput() {
    // Rounded up to whole frames: 500 ms is 15 frames at 30 fps, and 13 at 25 fps.
    m_awakeUntilFrame = m_frame + static_cast<std::uint64_t>(std::ceil(kAwakeAfterInputMs * m_options.fps / 1000));
}

void Runtime::runFrame() {
    ++m_frame;
    const double now = frameTime(m_frame);
    m_timers.setNow(now); // steps and tick handlers see this frame's time, and timers they start count from it
    // Collect the playing pictures first: a step on a look may change the display list.
    std::vector<std::weak_ptr<DisplayObject>> playing;
    forEachPicture(m_stage, [&playing](const DisplayPtr& child, const Picture& p) {
        if (p.playing()) playing.push_back(child);
    });
    // A step run by an earlier picture may have destroyed a later one or taken it off the stage;
    // such a picture is passed over. One that starts playing during this loop was not collected
    // and first advances in the next frame.
    for (auto& weak : playing)
        if (auto p = std::dynamic_pointer_cast<Picture>(weak.lock()); p && p->onStage()) p->advance();
    m_frameTick.emit();
    m_timers.advanceTo(now);
}

// A set date moves on with logic time, not real time, and in whole seconds: set at 1000 ms and
// read at 3900 ms, it has moved by 2 seconds.
DateTime Runtime::localNow() const {
    const auto elapsed = static_cast<std::int64_t>((nowMs() - m_setAtMs) / 1000.0);
    const DateTime now = m_setNow ? m_setNow->plusSeconds(elapsed) : m_services.wallClock.localNow();
    // Time stands still at the end of year 9999, so that every moment the game keeps can be read back.
    return now.serial() > DateTime::latest().serial() ? DateTime::latest() : now;
}

void Runtime::setLocalNow(const DateTime& now) {
    m_setNow = now;
    m_setAtMs = nowMs();
}

DisplayObject* Runtime::pointerTargetAt(Point p) {
    DisplayObject* hit = m_stage.pointerTarget(p);
    return hit ? hit : &m_stage;
}

// Handlers run from the target outwards, with the stage last. Holding the chain also keeps the
// event's raw target pointer valid until the last handler has returned.
void Runtime::bubble(DisplayObject* target, PointerEventType type, Point p) {
    // The path is fixed before dispatch and held: a handler may remove its nodes from the display list.
    std::vector<DisplayPtr> chain;
    for (DisplayObject* node = target; node && node != &m_stage; node = node->parent())
        if (auto held = node->weak_from_this().lock()) chain.push_back(std::move(held));
    const PointerEvent event{type, p, target, nullptr};
    for (auto& node : chain)
        node->dispatchPointer(event);
    m_stage.dispatchPointer(event);
}

// The old control is let go first, so at most one shows as pressed. The nearest control at or
// above the target takes the press, so a press on a button's inner part presses the button;
// nullptr only lets go.
void Runtime::setPressedControl(DisplayObject* target) {
    if (auto old = std::dynamic_pointer_cast<Picture>(m_pressedControl.lock())) old->setPressed(false);
    m_pressedControl.reset();
    for (DisplayObject* node = target; node; node = node->parent()) {
        if (auto* p = dynamic_cast<Picture*>(node); p && p->def().control) {
            p->setPressed(true);
            m_pressedControl = p->weak_from_this();
            return;
        }
    }
}

// Compares the chain under the pointer with the previous one. Moving between two buttons of one
// panel sends Leave and Enter to the buttons only, as the panel is in both chains.
void Runtime::updateHover(Point p) {
    std::vector<std::weak_ptr<DisplayObject>> now;
    for (DisplayObject* node = pointerTargetAt(p); node && node != &m_stage; node = node->parent())
        now.push_back(node->weak_from_this());
    auto contains = [](const std::vector<std::weak_ptr<DisplayObject>>& list, const DisplayObject* o) {
        return std::any_of(list.begin(), list.end(), [&](auto& w) { return w.lock().get() == o; });
    };
    std::vector<DisplayPtr> left, entered;
    for (auto& w : m_hover)
        if (auto o = w.lock(); o && !contains(now, o.get())) left.push_back(o);
    for (auto& w : now)
        if (auto o = w.lock(); o && !contains(m_hover, o.get())) entered.push_back(o);
    // Stored before any handler runs, so a handler that causes another hover update compares with
    // the new chain.
    m_hover = std::move(now);
    for (auto& o : left)
        o->dispatchPointer({PointerEventType::Leave, p, o.get(), nullptr});
    // Enter goes from the outermost object inwards, the reverse of Leave.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        (*it)->dispatchPointer({PointerEventType::Enter, p, it->get(), nullptr});
}

void Runtime::pointerDown(Point p) {
    noteInput();
    m_pointer = p;
    m_held = true;
    m_clickCancelled = false;
    // A finger may land without a move before it, so hover is brought up to date first and Enter
    // comes before Press. The target is looked up afterwards because those handlers may change
    // what lies there.
    updateHover(p);
    DisplayObject* target = pointerTargetAt(p);
    // An empty pointer stands for a press on the stage; `pointerUp` reads it that way.
    m_pressTarget = target == &m_stage ? std::weak_ptr<DisplayObject>{} : target->weak_from_this();
    setPressedControl(target);
    bubble(target, PointerEventType::Press, p);
}

void Runtime::pointerMove(Point p) {
    noteInput();
    m_pointer = p;
    updateHover(p);
    bubble(pointerTargetAt(p), PointerEventType::Move, p);
}

void Runtime::pointerUp(Point p) {
    noteInput();
    m_pointer = p;
    const bool wasHeld = m_held;
    m_held = false;
    setPressedControl(nullptr);
    updateHover(p);
    DisplayObject* target = pointerTargetAt(p);
    auto pressed = m_pressTarget.lock();
    m_pressTarget.reset();
    // A click needs a press before it and the same target at both ends; dragging from one object
    // to another gives none.
    const bool click = wasHeld && (pressed ? pressed.get() == target : target == &m_stage);
    // Held through the Release handlers, which may drop the object. If they took it off the stage,
    // no Click follows.
    auto keep = target == &m_stage ? nullptr : target->weak_from_this().lock();
    bubble(target, PointerEventType::Release, p);
    if (click && !m_clickCancelled && (target == &m_stage || !keep || keep->onStage()))
        bubble(target, PointerEventType::Click, p);
}

// Handlers share one event by reference, so any of them can prevent the default. Only Back has
// one, and it merely sets the quit flag.
void Runtime::deviceKey(DeviceKey key) {
    noteInput();
    KeyEvent event{key, false};
    m_keyDown.emit(event);
    if (!event.defaultPrevented && key == DeviceKey::Back) requestQuit();
}

void Runtime::playSound(const std::string& name) {
    m_played.push_back(name);
    m_services.audio.play(name);
}

void Runtime::stopAllSounds() {
    m_services.audio.stopAll();
}

std::vector<std::string> Runtime::takePlayedSounds() {
    // Leaves the list empty, so each started sound is handed out once.
    return std::exchange(m_played, {});
}

// Stores the function, not a value, so readers get the state at the time they call it. Publishing
// a name again replaces its function.
void Runtime::publish(const std::string& name, std::function<nlohmann::json()> value) {
    m_vars[name] = std::move(value);
}

} // namespace engine

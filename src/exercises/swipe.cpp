// swipe.cpp: the angle and length of a swipe, what they count as, and the stage handlers that read them.
#include "exercises/swipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime.h"

namespace exercises {

using engine::PointerEventType;

namespace {

// The sectors are open and leave gaps between them, so a slanting move is no swipe: 45 degrees
// gives None, and so does exactly 20. Left takes two tests because the angle jumps from 180 to
// -180 there.
Swipe classify(int degrees, int distance) {
    if (distance <= kSwipeMinimum) return Swipe::None;
    if (degrees > -20 && degrees < 20) return Swipe::Right;
    if (degrees > 160 || degrees < -160) return Swipe::Left;
    if (degrees > -110 && degrees < -70) return Swipe::Up;
    if (degrees > 70 && degrees < 110) return Swipe::Down;
    return Swipe::None;
}

} // namespace

// Worked example: from (100, 100) to (103.9, 140.5) the angle is 84.5, cut to 84. The length comes
// from the cut steps 3 and 40, giving 40, so the move reads as Down.
SwipeReading readSwipe(engine::Point press, engine::Point release) {
    const double dx = release.x - press.x, dy = release.y - press.y;
    SwipeReading r;
    r.degrees = static_cast<int>(std::trunc(std::atan2(dy, dx) * 180 / std::numbers::pi));
    const double wholeX = std::trunc(dx), wholeY = std::trunc(dy);
    r.distance = static_cast<int>(std::trunc(std::sqrt(wholeX * wholeX + wholeY * wholeY)));
    r.swipe = classify(r.degrees, r.distance);
    return r;
}

SwipeReader::SwipeReader(engine::Runtime& runtime, std::string pressHandler, std::string releaseHandler,
                         std::initializer_list<Swipe> taken, Handler handler)
    : m_runtime(runtime), m_pressHandler(std::move(pressHandler)), m_releaseHandler(std::move(releaseHandler)),
      m_taken(taken), m_handler(std::move(handler)) {}

// Both handlers capture this, so the reader must stay alive and in place until detach() has run.
void SwipeReader::attach() {
    engine::Stage& stage = m_runtime.stage();
    stage.on(PointerEventType::Press).attach(m_pressHandler, [this](const engine::PointerEvent& event) {
        m_press = event.stagePoint;
    });
    stage.on(PointerEventType::Release).attach(m_releaseHandler, [this](const engine::PointerEvent& event) {
        release(event.stagePoint);
    });
}

void SwipeReader::detach() {
    engine::Stage& stage = m_runtime.stage();
    stage.on(PointerEventType::Press).detach(m_pressHandler);
    stage.on(PointerEventType::Release).detach(m_releaseHandler);
    // Forgets a half-finished swipe, so that a release after the next attach() cannot pair with an
    // old press.
    m_press.reset();
}

void SwipeReader::release(engine::Point at) {
    // A release whose press this page never saw (it began on another page) reads as nothing.
    if (!m_press) return;
    const Swipe swipe = readSwipe(*m_press, at).swipe;
    // Cleared before the filter and the handler, so one press yields at most one swipe.
    m_press.reset();
    // A swipe outside m_taken stops here, before cancelClick(), so the press and release can still
    // count as a click.
    if (std::find(m_taken.begin(), m_taken.end(), swipe) == m_taken.end()) return;
    m_runtime.cancelClick();
    m_handler(swipe);
}

} // namespace exercises

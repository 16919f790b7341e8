// ex07_bird_direction.cpp: exercise 7: the draw of a flock, its flight across the field and the judged swipes.
#include "exercises/ex07_bird_direction.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

namespace {

// Flies a flock of identical birds over the field and judges the player's swipe against it.
// newFlock draws the kind, the facing and the flight, places the birds and attaches the frame tick
// that moves them. A swipe during play scores or costs points and then brings a new flock; the
// last bird leaving the field also brings one, with no judgement. removeFlock goes before every
// draw, so that the old birds and their tick are gone first.
constexpr std::array<const char*, 2> kBirdPictures{"BIRD_1", "BIRD_2"};
constexpr double kFirstX = 110, kColumnGap = 123, kFirstY = 250, kRowGap = 120;
// At 4 units a tick, a flock flying right is gone after 101 ticks, its last column going from 110
// to 514; one flying up needs 81, its last row going from 490 to 166.
constexpr double kStep = 4;
/// A bird whose centre passes out of this field is gone.
constexpr double kFieldLeft = -30, kFieldRight = 510, kFieldTop = 170, kFieldBottom = 600;
constexpr const char* kFlightTick = "MoveBirds";
/// What the intro page shows and the running board does not.
constexpr std::array<const char*, 3> kIntroOnly{"Arrow_start", "IntroArt", "IntroText"};

Swipe swipeOf(Heading heading) {
    switch (heading) {
    case Heading::Right:
        return Swipe::Right;
    case Heading::Left:
        return Swipe::Left;
    case Heading::Down:
        return Swipe::Down;
    case Heading::Up:
        return Swipe::Up;
    }
    return Swipe::None;
}

engine::Point stepOf(Heading heading) {
    switch (heading) {
    case Heading::Right:
        return {kStep, 0};
    case Heading::Left:
        return {-kStep, 0};
    case Heading::Down:
        return {0, kStep};
    case Heading::Up:
        return {0, -kStep};
    }
    return {};
}

bool outOfField(const engine::Picture& bird) {
    return bird.x() > kFieldRight || bird.x() < kFieldLeft || bird.y() < kFieldTop || bird.y() > kFieldBottom;
}

// Right is 0, Left 1, Down 2 and Up 3, the same numbers newFlock turns into headings.
int headingNumber(Heading heading) {
    return static_cast<int>(heading);
}

} // namespace

Swipe expectedSwipe(const Flock& flock) {
    // A flock facing left and flying up asks for Up when its kind is 0 and for Left when it is 1.
    return swipeOf(flock.kind == 0 ? flock.flight : flock.facing);
}

BirdDirection::BirdDirection(training::ExerciseHost& host)
    : m_host(host), m_root(host.root()),
      m_swipes(host.root().runtime(), "fl_MOUSE_DOWN7", "fl_MOUSE_UP7",
               {Swipe::Right, Swipe::Left, Swipe::Up, Swipe::Down}, [this](Swipe swipe) { swiped(swipe); }) {
    publishState();
}

void BirdDirection::introSetUp() {
    removeFlock();
    m_swipes.attach();
}

void BirdDirection::beforeCountdown() {
    for (const char* name : kIntroOnly)
        if (auto control = m_root.control(name)) control->setVisible(false);
}

void BirdDirection::start() {
    m_host.attachEndCheck();
    newFlock();
}

void BirdDirection::newFlock() {
    removeFlock();
    engine::Random& random = m_root.runtime().random();
    Flock flock;
    flock.kind = random.below(2);
    flock.facing = static_cast<Heading>(random.below(4));
    flock.flight = static_cast<Heading>(random.below(4));
    // makeBird reads the kind and the facing through m_flock, so it must be set before the birds
    // are made.
    m_flock = flock;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (auto bird = makeBird(row, column)) m_birds.push_back(bird);
    m_root.runtime().frameTick().attach(kFlightTick, [this] { fly(); });
}

std::shared_ptr<engine::Picture> BirdDirection::makeBird(int row, int column) {
    const char* name = kBirdPictures[static_cast<std::size_t>(m_flock->kind)];
    auto def = m_root.catalog().picture(name);
    if (!def) return nullptr;
    auto bird = std::make_shared<engine::Picture>(def, name);
    bird->setPosition(kFirstX + kColumnGap * column, kFirstY + kRowGap * row);
    // Drawn facing right; the other three ways are a mirror and two quarter turns.
    bird->setMirrored(m_flock->facing == Heading::Left);
    if (m_flock->facing == Heading::Down) bird->setRotation(90);
    if (m_flock->facing == Heading::Up) bird->setRotation(-90);
    bird->setPointerEnabled(false);
    m_root.runtime().pieces().addChild(bird);
    return bird;
}

void BirdDirection::swiped(Swipe swipe) {
    // A swipe outside play or without a flock is dropped, which also keeps expectedSwipe from
    // reading an empty m_flock.
    if (!m_root.run.playing || !m_flock) return;
    if (swipe == expectedSwipe(*m_flock)) {
        m_root.run.score += kRightPoints;
        m_root.playRight();
    } else {
        m_root.run.lose(kWrongPenalty);
        m_root.playWrong();
    }
    m_host.showMark();
    // Right or wrong, the flock is used up, so one flock takes one answer.
    newFlock();
}

void BirdDirection::fly() {
    const engine::Point step = stepOf(m_flock ? m_flock->flight : Heading::Right);
    for (const auto& bird : m_birds) {
        bird->setPosition(bird->x() + step.x, bird->y() + step.y);
        if (outOfField(*bird)) bird->removeFromParent();
    }
    // The birds of a flock leave over several ticks. They are erased after the loop because
    // erasing inside it would invalidate its iterators.
    std::erase_if(m_birds, [](const auto& bird) { return !bird->onStage(); });
    // A flock that leaves unanswered costs nothing; the next one takes its place.
    if (m_birds.empty() && m_root.run.playing) newFlock();
}

void BirdDirection::tidyUp() {
    m_swipes.detach();
    removeFlock();
}

void BirdDirection::removeFlock() {
    m_root.runtime().frameTick().detach(kFlightTick);
    for (const auto& bird : m_birds)
        bird->removeFromParent();
    m_birds.clear();
    m_flock.reset();
}

void BirdDirection::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("color_bird", [this] { return m_flock ? json(m_flock->kind) : json(); });
    // direction_bird carries the facing and pointing_bird the flight; without a flock both are
    // null, as color_bird is.
    rt.publish("direction_bird", [this] { return m_flock ? json(headingNumber(m_flock->facing)) : json(); });
    rt.publish("pointing_bird", [this] { return m_flock ? json(headingNumber(m_flock->flight)) : json(); });
    rt.publish("BIRD_COUNT", [this] { return json(m_birds.size()); });
}

} // namespace exercises

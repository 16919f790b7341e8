// ex12_falling_shapes.cpp: exercise 12: the lit slots, the falling pieces, grab and drop, the streak and the speed.
#include "exercises/ex12_falling_shapes.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "engine/assert.h"

namespace exercises {

using engine::PointerEventType;

namespace {

constexpr const char* kShapePicture = "Stuff";
constexpr const char* kSlotName = "Slot";
constexpr const char* kStreakPicture = "Combo";
constexpr const char* kStepTick = "fl_FallingShapesStep";
constexpr const char* kSpawnTick = "fl_Timer12";
constexpr const char* kReleaseWatch = "fl_ReleaseStuff";
constexpr int kLitSlots = 8;
constexpr double kSpawnX = 24, kSpawnWidth = 400, kSpawnY = -32;
// Each tick covers a tenth of what is left: 100 units away becomes 90, then 81.
constexpr double kEasing = 0.1;
// From full alpha a placed piece is gone after 40 ticks, by when about 1.5 percent of the way to
// its slot is left.
constexpr double kPlacedFade = 0.025;
constexpr double kStreakRise = 2, kStreakFade = 0.05;

/// Speeds by score. Scores on a band's bound, and those from 2500 to 25000, keep the speed they have.
struct SpeedBand {
    int above, below;
    double speed;
};
constexpr std::array<SpeedBand, 6> kSpeedBands{{{-1, 500, 4},
                                                {500, 1000, 6},
                                                {1000, 1500, 10},
                                                {1500, 2000, 12},
                                                {2000, 2500, 15},
                                                {25000, std::numeric_limits<int>::max(), 15}}};

// The tolerance catches the tiny rest that repeated subtraction of a fraction can leave in a
// double.
bool fadedOut(const engine::DisplayObject& object) {
    return object.alpha() <= 1e-9;
}

} // namespace

// The streak grows while the same shape is matched again. At level 2 the shapes 3, 3, 3, 7 bring
// 100, 200, 300 and 100. lastMatched starts at 0, which is no shape, so the first match counts as
// 1.
int FallingShapesScore::match(int shape) {
    ++placed;
    multiplier = shape == lastMatched ? std::min(multiplier + 1, kLongestStreak) : 1;
    lastMatched = shape;
    return kPointsPerLevel * level * multiplier;
}

double baseSpeedFor(int score, double current) {
    for (const SpeedBand& band : kSpeedBands)
        if (score > band.above && score < band.below) return band.speed;
    return current;
}

std::array<bool, kFallingShapeKinds> drawLitSlots(engine::Random& random) {
    std::array<bool, kFallingShapeKinds> lit{};
    for (int count = 0; count < kLitSlots;) {
        // Only a slot not yet lit raises the count, so a repeated draw costs another round.
        // kLitSlots must not exceed kFallingShapeKinds, or the loop would not end.
        bool& slot = lit[static_cast<std::size_t>(random.below(kFallingShapeKinds))];
        if (!slot) ++count;
        slot = true;
    }
    return lit;
}

FallingPiece::FallingPiece(std::shared_ptr<const engine::PictureDef> def, int shape, double speed)
    : Picture(std::move(def), kShapePicture), speed(speed) {
    // shape() reads the look back, so a later change of look would change the piece's shape for
    // release() and ease().
    showLook(shape);
}

FallingShapes::FallingShapes(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

void FallingShapes::introSetUp() {
    removeEverything();
    buildSlots(true);
    m_spawnTimer = m_root.runtime().makeTimer(kSpawnMs);
    m_spawnTimer->onTick().attach(kSpawnTick, [this] { spawn(); });
}

void FallingShapes::start() {
    m_host.attachEndCheck();
    // buildSlots() appends, so the preview's slots must go first to keep m_slots at one slot for
    // each shape.
    removeEverything();
    m_score = {};
    m_baseSpeed = baseSpeedFor(m_root.run.score, m_baseSpeed);
    buildSlots(false);
    light();
    if (m_spawnTimer) {
        m_spawnTimer->reset();
        m_spawnTimer->start();
    }
    m_root.runtime().frameTick().attach(kStepTick, [this] { step(); });
}

// Appends the slots in order of shape, so shape s stands at m_slots[s - 1]; light() and ease()
// count on that.
void FallingShapes::buildSlots(bool lit) {
    auto def = m_root.catalog().picture(kShapePicture);
    if (!def) return;
    for (int shape = 1; shape <= kFallingShapeKinds; ++shape) {
        auto place = m_root.control("pp" + std::to_string(shape));
        NABIH_ASSERT(place && "slot k stands at place k: the page lays out all sixteen");
        if (!place) return;
        place->setVisible(false);
        auto slot = std::make_shared<engine::Picture>(def, kSlotName);
        // Looks 1 to 16 are the lit shapes and 17 to 32 the same shapes unlit: shape 3 unlit is
        // look 19.
        slot->showLook(lit ? shape : shape + kFallingShapeKinds);
        slot->setPosition(place->x(), place->y());
        slot->setPointerEnabled(false);
        m_root.runtime().pieces().addChild(slot);
        m_slots.push_back(slot);
    }
}

void FallingShapes::removeSlots() {
    for (const auto& slot : m_slots)
        slot->removeFromParent();
    m_slots.clear();
}

void FallingShapes::light() {
    ++m_score.level;
    const auto lit = drawLitSlots(m_root.runtime().random());
    for (std::size_t k = 0; k < m_slots.size(); ++k) {
        const int shape = static_cast<int>(k) + 1;
        m_slots[k]->showLook(lit[k] ? shape : shape + kFallingShapeKinds);
    }
}

void FallingShapes::spawn() {
    auto def = m_root.catalog().picture(kShapePicture);
    if (!def) return;
    engine::Random& random = m_root.runtime().random();
    const double x = kSpawnX + kSpawnWidth * random.next();
    const double rotation = 360 * random.next();
    const int shape = 1 + random.below(kFallingShapeKinds);
    // Each piece varies by up to a fifth either way: a base of 4 gives 3.2 to 4.8. Later changes
    // of the base reach new pieces only.
    const double speed = m_baseSpeed * (0.8 + 0.4 * random.next());
    auto piece = std::make_shared<FallingPiece>(def, shape, speed);
    piece->setPosition(x, kSpawnY);
    piece->setRotation(rotation);
    piece->setScale(kPieceScale);
    piece->setHandCursor(true);
    std::weak_ptr<FallingPiece> weak = piece;
    piece->on(PointerEventType::Press).attach(kShapePicture, [this, weak](const engine::PointerEvent&) {
        if (auto pressed = weak.lock()) grab(pressed);
    });
    m_root.runtime().pieces().addChild(piece);
    m_pieces.push_back(std::move(piece));
}

void FallingShapes::grab(const std::shared_ptr<FallingPiece>& piece) {
    if (!m_root.run.playing || m_held || piece->placed) return;
    m_held = piece;
    m_root.sounds().playSoftTap();
    // The held piece is drawn over the others while it is carried.
    m_root.runtime().pieces().addChild(piece);
    // Watched on the stage and not on the piece, because the piece follows the pointer only once a
    // tick and the button may go up beside it.
    m_root.runtime().stage().on(PointerEventType::Release).attach(kReleaseWatch, [this](const engine::PointerEvent&) {
        release();
    });
}

void FallingShapes::release() {
    // Emptied, and the watch detached, before the tests below, so a release after the run has
    // ended leaves nothing held.
    std::shared_ptr<FallingPiece> piece = std::exchange(m_held, nullptr);
    m_root.runtime().stage().on(PointerEventType::Release).detach(kReleaseWatch);
    if (!piece || !m_root.run.playing) return;
    const engine::Point at = m_root.runtime().pointerPosition();
    for (const auto& slot : m_slots)
        if (slot->look() == piece->shape() && slot->hitsPoint(at)) {
            match(*piece);
            showStreak(*slot);
            break;
        }
    // Anywhere else the piece is let go where it is and falls on.
}

void FallingShapes::match(FallingPiece& piece) {
    m_root.playRight();
    piece.placed = true;
    piece.setPointerEnabled(false);
    piece.setHandCursor(false);
    // Inside a score band the next step() sets the band's speed again. The increase lasts where no
    // band applies: between 2500 and 25000 a speed of 15 becomes 15.025, then 15.05.
    m_baseSpeed += kSpeedPerMatch;
    // Must come before light(): the fifth match of a level is still paid at that level.
    const int points = m_score.match(piece.shape());
    // Each match keeps the run going one second longer.
    m_root.clock().seconds += 1;
    m_root.run.score += points;
    m_host.showMark();
    if (m_score.relightDue()) light();
}

void FallingShapes::showStreak(const engine::Picture& slot) {
    if (m_score.multiplier < 2) return;
    auto def = m_root.catalog().picture(kStreakPicture);
    if (!def) return;
    auto streak = std::make_shared<engine::Picture>(def, kStreakPicture);
    // Multiplier 2 is look 1 and the longest streak, 5, is look 4; a first match shows none.
    streak->showLook(m_score.multiplier - 1);
    streak->setPosition(slot.x(), slot.y());
    streak->setPointerEnabled(false);
    m_root.runtime().pieces().addChild(streak);
    m_streaks.push_back(std::move(streak));
}

void FallingShapes::step() {
    m_baseSpeed = baseSpeedFor(m_root.run.score, m_baseSpeed);
    moveStreaks();
    movePieces();
    // Comes after movePieces(), which lets the held piece fall too and may drop it: at y 648 a
    // speed of 4 takes it to 652, past the limit. Otherwise the pointer's place overrides the
    // fall.
    if (m_held) {
        const engine::Point at = m_root.runtime().pointerPosition();
        m_held->setPosition(at.x, at.y);
    }
}

void FallingShapes::moveStreaks() {
    for (const auto& streak : m_streaks) {
        streak->setY(streak->y() - kStreakRise);
        streak->setAlpha(std::max(0.0, streak->alpha() - kStreakFade));
        if (fadedOut(*streak)) streak->removeFromParent();
    }
    // Erasing waits until the loop is over, since it would upset the iteration; having left the
    // stage serves as the mark.
    std::erase_if(m_streaks, [](const auto& streak) { return !streak->onStage(); });
}

void FallingShapes::movePieces() {
    for (auto it = m_pieces.rbegin(); it != m_pieces.rend(); ++it) {
        FallingPiece& piece = **it;
        if (piece.placed)
            ease(piece);
        else
            piece.setY(piece.y() + piece.speed);
        if (piece.y() > kBottomLimit || fadedOut(piece)) {
            piece.removeFromParent();
            // m_held also owns the piece; without this, step() would go on carrying a piece that
            // has left the stage.
            if (m_held.get() == &piece) dropHeld();
        }
    }
    std::erase_if(m_pieces, [](const auto& piece) { return !piece->onStage(); });
}

void FallingShapes::ease(FallingPiece& piece) {
    const auto index = static_cast<std::size_t>(piece.shape() - 1);
    if (index >= m_slots.size()) return;
    const engine::Picture& slot = *m_slots[index];
    piece.setPosition(piece.x() + (slot.x() - piece.x()) * kEasing, piece.y() + (slot.y() - piece.y()) * kEasing);
    piece.setRotation(piece.rotation() * (1 - kEasing));
    const double scale = piece.scaleX() + (slot.scaleX() - piece.scaleX()) * kEasing;
    piece.setScale(scale);
    piece.setAlpha(std::max(0.0, piece.alpha() - kPlacedFade));
}

void FallingShapes::dropHeld() {
    m_held.reset();
    m_root.runtime().stage().on(PointerEventType::Release).detach(kReleaseWatch);
}

// Leaves the spawn timer and the frame step as they are, so tidyUp() stops those itself.
void FallingShapes::removeEverything() {
    removeSlots();
    for (const auto& piece : m_pieces)
        piece->removeFromParent();
    m_pieces.clear();
    for (const auto& streak : m_streaks)
        streak->removeFromParent();
    m_streaks.clear();
    dropHeld();
}

void FallingShapes::tidyUp() {
    removeEverything();
    if (m_spawnTimer) m_spawnTimer->stop();
    m_root.runtime().frameTick().detach(kStepTick);
}

void FallingShapes::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("level", [this] { return json(m_score.level); });
    rt.publish("placed", [this] { return json(m_score.placed); });
    rt.publish("lastMatched", [this] { return json(m_score.lastMatched); });
    rt.publish("multiplier", [this] { return json(m_score.multiplier); });
    rt.publish("fallingSpeed", [this] { return json(m_baseSpeed); });
    rt.publish("NumberArray", [this] { return json(m_pieces.size()); });
    rt.publish("movingStuff", [this] { return m_held ? json(m_held->shape()) : json(); });
    rt.publish("Timer12", [this] { return json(m_spawnTimer && m_spawnTimer->running()); });
}

} // namespace exercises

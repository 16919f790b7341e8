// ex06_swipe_sorting.cpp: exercise 6: the keys, the column, the swipes that send its bottom piece and its flight.
#include "exercises/ex06_swipe_sorting.h"

#include <nlohmann/json.hpp>

#include "app/app_root.h"

namespace exercises {

namespace {

// Runs a sorting game on a column of pieces whose bottom one leaves by a swipe. The intro shuffles
// which kind belongs to which key place, and the start builds the keys and the column from that
// order. A swipe to the correct side scores and sets the bottom piece moving; a frame tick carries
// it off the page, then the column shifts down and a new piece enters at the top. The score
// decides both how many keys show and which kinds are drawn, so it is raised before either is
// looked up.
constexpr double kColumnX = 240, kColumnTop = 250, kSlot = 15;
// From x 240 the centre reaches 510 or -30 after six steps, which does not yet count as gone; the
// seventh, to 555 or -75, ends the flight.
constexpr double kFlightStep = 45;
/// A flying piece has left the page once its centre passes either of these.
constexpr double kGoneRight = 510, kGoneLeft = -30;
constexpr const char* kFlightTick = "MoveParticle";
constexpr std::array<const char*, 4> kKeyMarkers{"R_S", "L_S", "R_S2", "L_S2"};
constexpr std::array<const char*, 4> kKeyNames{"ShapeR", "ShapeL", "ShapeR2", "ShapeL2"};
constexpr std::array<const char*, 4> kIntroPieces{"BB1", "BB2", "BB3", "BB4"};

} // namespace

Swipe sideOfPlace(int place) {
    return place % 2 == 0 ? Swipe::Right : Swipe::Left;
}

// A score of 2950 gives two places and 3000 gives three; with three the right side has two kinds,
// places 0 and 2, and the left still has one.
int placesInPlay(int score) {
    if (score < SwipeSorting::kThirdKindFrom) return 2;
    return score < SwipeSorting::kFourthKindFrom ? 3 : 4;
}

SwipeSorting::SwipeSorting(training::ExerciseHost& host)
    : m_host(host), m_root(host.root()), m_swipes(host.root().runtime(), "fl_MOUSE_DOWN", "fl_MOUSE_UP",
                                                  {Swipe::Right, Swipe::Left}, [this](Swipe swipe) { swiped(swipe); }) {
    publishState();
}

void SwipeSorting::introSetUp() {
    m_swipes.attach();
    clearPieces();
    // Restoring the plain order first makes the result depend on the new draws alone, not on the
    // previous shuffle.
    m_kinds = {1, 2, 3, 4};
    shuffleKinds();
}

void SwipeSorting::shuffleKinds() {
    // Ten times the list's length, two positions drawn independently each time; they may coincide.
    engine::Random& random = m_root.runtime().random();
    for (std::size_t i = 0; i < 10 * m_kinds.size(); ++i) {
        const auto a = static_cast<std::size_t>(random.below(4));
        const auto b = static_cast<std::size_t>(random.below(4));
        std::swap(m_kinds[a], m_kinds[b]);
    }
}

void SwipeSorting::start() {
    m_host.attachEndCheck();
    for (const char* name : kIntroPieces)
        if (auto piece = m_root.control(name)) piece->setVisible(false);
    clearPieces();
    makeKeys();
    fillColumn();
}

void SwipeSorting::makeKeys() {
    for (std::size_t place = 0; place < kKeyMarkers.size(); ++place) {
        auto def = m_root.catalog().picture(kindName(static_cast<int>(place)));
        auto marker = m_root.control(kKeyMarkers[place]);
        if (!def || !marker) continue;
        auto key = std::make_shared<engine::Picture>(def, kKeyNames[place]);
        key->setPosition(marker->x(), marker->y());
        key->setPointerEnabled(false);
        m_root.runtime().pieces().addChild(key);
        m_keys.push_back(key);
    }
    showKeys();
}

void SwipeSorting::fillColumn() {
    for (int i = 0; i < kColumnLength; ++i) {
        Piece piece = drawPiece();
        if (!piece.picture) return;
        // Each piece stands in front of the one above it.
        piece.picture->setPosition(kColumnX, kColumnTop + kSlot * i);
        m_root.runtime().pieces().addChild(piece.picture);
        m_column.push_back(piece);
    }
}

void SwipeSorting::addTopPiece() {
    Piece piece = drawPiece();
    if (!piece.picture) return;
    // The new top piece stands behind the column, which overlaps it from below.
    engine::Container& layer = m_root.runtime().pieces();
    piece.picture->setPosition(kColumnX, kColumnTop);
    // The new piece goes in at the current top piece's index, which moves that piece one further
    // to the front. The index must be taken before the insert below, which changes what front()
    // means.
    layer.addChildAt(piece.picture,
                     m_column.empty() ? layer.children().size() : layer.childIndex(*m_column.front().picture));
    m_column.insert(m_column.begin(), piece);
}

SwipeSorting::Piece SwipeSorting::drawPiece() {
    // The place is drawn at the present score: from 3000 points the draw is below(3), so place 2
    // can come up.
    const int place = m_root.runtime().random().below(placesInPlay(m_root.run.score));
    const std::string name = kindName(place);
    auto def = m_root.catalog().picture(name);
    if (!def) return {};
    auto picture = std::make_shared<engine::Picture>(def, name);
    picture->setPointerEnabled(false);
    return Piece{picture, place, 0};
}

void SwipeSorting::swiped(Swipe swipe) {
    if (!m_root.run.playing || m_column.empty()) return;
    Piece& bottom = m_column.back();
    const Swipe side = sideOfPlace(bottom.place);
    // A piece scores once: a swipe after it towards its own side while it flies does nothing.
    if (bottom.step != 0 && swipe == side) return;
    // What is left as wrong is a standing piece swiped to the other side, or a flying one swiped
    // against its flight. Both bring the sound but cost no points, and the piece stays or flies
    // on.
    if (bottom.step != 0 || swipe != side) {
        m_root.playWrong();
        return;
    }
    send(bottom, side);
}

void SwipeSorting::send(Piece& piece, Swipe side) {
    // A step other than 0 is what marks the piece as flying, for swiped and fly alike.
    piece.step = side == Swipe::Right ? kFlightStep : -kFlightStep;
    m_root.run.score += kSentPoints;
    // Comes after the score is raised, so that going from 2950 to 3000 shows the third key at
    // once.
    showKeys();
    m_host.showMark();
    m_root.runtime().frameTick().attach(kFlightTick, [this] { fly(); });
}

void SwipeSorting::fly() {
    if (m_column.empty() || m_column.back().step == 0) {
        m_root.runtime().frameTick().detach(kFlightTick);
        return;
    }
    engine::Picture& picture = *m_column.back().picture;
    picture.setX(picture.x() + m_column.back().step);
    // land drops the column's hold on this picture, so nothing after it may use the reference.
    if (picture.x() > kGoneRight || picture.x() < kGoneLeft) land();
}

void SwipeSorting::land() {
    m_root.runtime().frameTick().detach(kFlightTick);
    // From the top down, so each piece takes the place its lower neighbour leaves.
    for (std::size_t i = 0; i + 1 < m_column.size(); ++i)
        m_column[i].picture->setY(m_column[i + 1].picture->y());
    m_root.sounds().playSwipe();
    m_column.back().picture->removeFromParent();
    m_column.pop_back();
    addTopPiece();
}

void SwipeSorting::showKeys() {
    const int shown = placesInPlay(m_root.run.score);
    for (std::size_t place = 0; place < m_keys.size(); ++place)
        m_keys[place]->setVisible(static_cast<int>(place) < shown);
}

void SwipeSorting::tidyUp() {
    m_swipes.detach();
    clearPieces();
}

void SwipeSorting::clearPieces() {
    m_root.runtime().frameTick().detach(kFlightTick);
    for (const Piece& piece : m_column)
        piece.picture->removeFromParent();
    m_column.clear();
    for (const auto& key : m_keys)
        key->removeFromParent();
    m_keys.clear();
}

// The shuffled order picks the picture: with m_kinds at {3, 1, 4, 2}, place 0 is ball_3 and place
// 3 is ball_2.
std::string SwipeSorting::kindName(int place) const {
    return "ball_" + std::to_string(m_kinds[static_cast<std::size_t>(place)]);
}

void SwipeSorting::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Array_Picture1", [this] {
        json kinds = json::array();
        for (int place = 0; place < 4; ++place)
            kinds.push_back(kindName(place));
        return kinds;
    });
    // Names run from the top piece to the bottom one, so the last is the next to be sorted.
    rt.publish("BoxArray6", [this] {
        json column = json::array();
        for (const Piece& piece : m_column)
            column.push_back(piece.picture->name());
        return column;
    });
    rt.publish("BoxArray60", [this] { return json(m_keys.size()); });
}

} // namespace exercises

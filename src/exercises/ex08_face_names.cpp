// ex08_face_names.cpp: exercise 8: the shuffles, the three-second show, the returning face and the answer.
#include "exercises/ex08_face_names.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/app_root.h"
#include "app/localised_pictures.h"

namespace exercises {

using engine::PointerEventType;

namespace {

constexpr int kColumns = 3;
constexpr int kSwapsPerItem = 10;
/// Column c's face stands at (kColumnX + kColumnStep * c, kFaceY), its name below it; the lone face stands above.
constexpr double kColumnX = 80, kColumnStep = 160, kFaceY = 400, kNameY = 520;
constexpr double kLoneFaceX = 240, kLoneFaceY = 320;
/// The intro page makes the show timer with this period; every question sets its own.
constexpr double kIntroTimerMs = 1000;

FaceOrder plainOrder() {
    FaceOrder order{};
    std::iota(order.begin(), order.end(), 1);
    return order;
}

} // namespace

void shuffleFaces(FaceOrder& order, engine::Random& random) {
    const int length = static_cast<int>(order.size());
    for (int i = 0; i < kSwapsPerItem * length; ++i) {
        const int a = random.below(length), b = random.below(length);
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
    }
}

FaceNames::FaceNames(training::ExerciseHost& host) : m_host(host), m_root(host.root()) {
    publishState();
}

double FaceNames::columnX(int column) const {
    // The columns run the way the page reads: the first at the right in Arabic.
    const bool rightToLeft = m_root.runtime().screens().readingDirection() == engine::ReadingDirection::RightToLeft;
    return kColumnX + kColumnStep * (rightToLeft ? kColumns - 1 - column : column);
}

void FaceNames::introSetUp() {
    removeAll();
    m_faces = plainOrder();
    m_names = plainOrder();
    m_showTimer = m_root.runtime().makeTimer(kIntroTimerMs, 1);
    m_showTimer->onTick().attach("Pause_Timer", [this] { bringOneFaceBack(); });
    // The preview: the first three faces over the first three names, which do not score.
    showPairs();
}

void FaceNames::start() {
    if (m_showTimer) m_showTimer->reset();
    nextQuestion();
}

void FaceNames::nextQuestion() {
    m_host.attachEndCheck();
    removeAll();
    shuffleFaces(m_faces, m_root.runtime().random());
    shuffleFaces(m_names, m_root.runtime().random());
    showPairs();
    m_root.sounds().playChime();
    if (!m_showTimer) return;
    m_showTimer->reset();
    m_showTimer->setPeriod(kShowMs);
    m_showTimer->start();
}

void FaceNames::showPairs() {
    for (int column = 0; column < kColumns; ++column) {
        addFace(m_faces[static_cast<std::size_t>(column)], column, columnX(column), kFaceY);
        addName(m_names[static_cast<std::size_t>(column)], column);
    }
}

void FaceNames::bringOneFaceBack() {
    // Time may run out during the show: the run has ended and no face comes back.
    if (!m_root.run.playing) return;
    m_root.sounds().playSmallBell();
    const int column = m_root.runtime().random().below(kColumns);
    for (const Shown& face : m_shownFaces)
        face.picture->removeFromParent();
    m_shownFaces.clear();
    addFace(m_faces[static_cast<std::size_t>(column)], column, kLoneFaceX, kLoneFaceY);
    m_awaitingName = true;
}

void FaceNames::answer(int column) {
    if (!m_awaitingName || !m_root.run.playing || m_shownFaces.empty()) return;
    if (column == m_shownFaces.front().column) {
        m_root.run.score += kRightPoints;
        m_host.showMark();
        m_root.playRight();
    } else {
        m_host.showMark();
        m_root.playWrong();
    }
    nextQuestion();
}

void FaceNames::addFace(int number, int column, double x, double y) {
    const std::string name = "face_" + std::to_string(number);
    auto def = m_root.catalog().picture(name);
    if (!def) return;
    auto face = std::make_shared<engine::Picture>(def, name);
    face->setPosition(x, y);
    face->setPointerEnabled(false);
    m_root.runtime().pieces().addChild(face);
    m_shownFaces.push_back({std::move(face), column});
}

void FaceNames::addName(int number, int column) {
    const std::string name = "Name_" + std::to_string(number);
    auto def = m_root.catalog().picture(name);
    if (!def) return;
    auto picture = std::make_shared<engine::Picture>(def, name);
    picture->showLook(app::languageLook(m_root.language()));
    picture->setPosition(columnX(column), kNameY);
    // The name counts at the press, not at the release.
    picture->on(PointerEventType::Press).attach("fl_Name", [this, column](const engine::PointerEvent&) {
        answer(column);
    });
    m_root.runtime().pieces().addChild(picture);
    m_shownNames.push_back({std::move(picture), column});
}

void FaceNames::removeAll() {
    for (auto* list : {&m_shownFaces, &m_shownNames}) {
        for (const Shown& shown : *list)
            shown.picture->removeFromParent();
        list->clear();
    }
    m_awaitingName = false;
}

void FaceNames::tidyUp() {
    if (m_showTimer) m_showTimer->stop();
    removeAll();
}

void FaceNames::publishState() {
    using nlohmann::json;
    engine::Runtime& rt = m_root.runtime();
    rt.publish("Choose", [this] { return json(m_awaitingName ? 1 : 0); });
    rt.publish("BoxArrayFace", [this] {
        json faces = json::array();
        for (const Shown& face : m_shownFaces)
            faces.push_back({{"name", face.picture->name()}, {"STEP", face.column}});
        return faces;
    });
    rt.publish("BoxArrayName", [this] {
        json names = json::array();
        for (const Shown& name : m_shownNames)
            names.push_back({{"name", name.picture->name()}, {"STEP", name.column}});
        return names;
    });
}

} // namespace exercises

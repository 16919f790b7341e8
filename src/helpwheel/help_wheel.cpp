// help_wheel.cpp: the help wheel overlay: its spin, the rule that decides where it stops, and its ways out.
#include "helpwheel/help_wheel.h"

#include "ads/ad_break.h"
#include "app/app_root.h"
#include "engine/assert.h"

namespace helpwheel {

using engine::PointerEventType;

namespace {
const std::string kOverlayPicture = "HelpWheel";
const std::string kWaitPicture = "AdBreakWait";
/// The overlay's texts that come in an Arabic and an English look.
constexpr std::array<std::string_view, 6> kLanguageParts{"WheelTitle", "WheelHint", "YesNoAdsMove",
                                                         "YES",        "NO",        "SymbolNoADS"};

// For parts the wheel cannot work without. Parts that may be absent are looked up with part()
// directly and tested for null.
engine::PicturePtr pictureIn(const engine::Picture& parent, std::string_view name) {
    auto found = parent.part<engine::Picture>(name);
    NABIH_ASSERT(found && "the help wheel picture has every part the overlay uses");
    return found;
}

// A null control is skipped, so an overlay picture without one of the optional buttons still
// opens.
void onClick(const engine::PicturePtr& control, const std::string& handler, std::function<void()> action) {
    if (!control) return;
    control->on(PointerEventType::Click).attach(handler, [action = std::move(action)](const engine::PointerEvent&) {
        action();
    });
}
} // namespace

std::string_view overlayName(Variant variant) {
    return variant == Variant::WordCircle ? "MORE_HELP_C" : "MORE_HELP_H";
}

HelpWheel::HelpWheel(app::AppRoot& root, Variant variant, RewardCounter& counter)
    : m_root(root), m_variant(variant), m_counter(counter) {
    auto def = root.catalog().picture(kOverlayPicture);
    NABIH_ASSERT(def && "assets/pictures defines the help wheel");
    m_overlay = std::make_shared<engine::Picture>(def, std::string(overlayName(variant)));
    findParts();
    // The wait sequence is an ad break that rests until the offer is taken.
    if (auto wait = root.catalog().picture(kWaitPicture)) {
        // As a child of the overlay, the panel enters and leaves the screen with it. Without a
        // wait picture in the catalogue m_waitPanel stays null, which answerYes() allows for.
        m_waitPanel = std::make_shared<ads::AdBreak>(wait, "waitPanelS", root, ads::AdBreakKind::WaitsForPlay);
        m_overlay->addChild(m_waitPanel);
    }
}

HelpWheel::~HelpWheel() {
    // The frame handler captures this, so it has to be detached before the wheel's members go.
    takeOff();
}

void HelpWheel::findParts() {
    m_disc = pictureIn(*m_overlay, "wheel");
    m_markerArea = pictureIn(*m_overlay, "hArea");
    m_spinButton = pictureIn(*m_overlay, "button_Wheel");
    // Part names count from 1 and the arrays from 0. Sector k and number k share an index, and k
    // itself is the reward.
    for (int k = 1; k <= kSectors; ++k) {
        m_sectors[k - 1] = pictureIn(*m_disc, "p" + std::to_string(k));
        m_numbers[k - 1] = pictureIn(*m_disc, "number_" + std::to_string(k));
        // The look step captures a plain reference. A captured PicturePtr would let the picture
        // keep itself alive through its own callback.
        engine::Picture& number = *m_numbers[k - 1];
        // A won number swells once and rests on its last look.
        number.setLookStep(number.lookCount(), [&number] { number.stop(); });
    }
}

void HelpWheel::open(std::function<void()> collect) {
    m_collect = std::move(collect);
    m_speed = 0;
    m_lastSector = 0;
    m_overlay->setPosition(0, 0);
    showLanguage();
    m_root.runtime().pieces().addChild(m_overlay);
    // Comes after showLanguage(), which gives this part its look along with the other language
    // parts.
    if (auto notice = m_overlay->part("SymbolNoADS")) notice->setVisible(false);
    onClick(m_spinButton, "fl_button_Wheel", [this] { clickSpinButton(); });
    onClick(m_overlay->part<engine::Picture>("Close"), "fl_Close", [this] { close(); });
    onClick(m_overlay->part<engine::Picture>("NO"), "fl_NO", [this] { close(); });
    onClick(m_overlay->part<engine::Picture>("YES"), "fl_YES", [this] { answerYes(); });
}

void HelpWheel::showLanguage() {
    // Only "En" selects the English look; any other language value falls back to the Arabic one.
    const int look = m_root.language() == "En" ? 2 : 1;
    for (std::string_view name : kLanguageParts)
        if (auto part = m_overlay->part<engine::Picture>(name)) part->showLook(look);
    m_overlay->layOutParts(m_root.runtime().screens().readingDirection());
}

// Shared by the destructor, close() and the game's collect step. It leaves the counter alone, so a
// reward already given stays.
void HelpWheel::takeOff() {
    stopTurning();
    m_overlay->removeFromParent();
}

bool HelpWheel::shown() const {
    return m_overlay->onStage();
}

SpinButton HelpWheel::button() const {
    // The button's look is the only record of the wheel's state, so the picture's look numbers
    // must match the values of SpinButton.
    return static_cast<SpinButton>(m_spinButton->look());
}

double HelpWheel::turn() const {
    return m_disc->rotation();
}

void HelpWheel::clickSpinButton() {
    switch (button()) {
    case SpinButton::Ready:
        startSpin();
        break;
    case SpinButton::Spinning:
        break;
    case SpinButton::Stopped:
        if (m_collect) m_collect();
        break;
    }
}

void HelpWheel::startSpin() {
    m_root.sounds().levelButton.play();
    m_root.sounds().playWheelTurning();
    // The result hides every number but the won one and moves that one off its first look, so a
    // spin begins by undoing both.
    for (const engine::PicturePtr& number : m_numbers) {
        number->setVisible(true);
        number->showLook(1);
    }
    m_spinButton->showLook(static_cast<int>(SpinButton::Spinning));
    // The draw gives 0 to 12, which makes the speed 18 to 30.
    m_speed = m_root.runtime().random().below(kStartingSpeeds) + kSlowestStart;
    m_turning = true;
    m_root.runtime().frameTick().attach(spinHandler(), [this] { turnOneFrame(); });
}

// The marker's area is tested against each sector's bounding rectangle, not its shape; where several overlap, the
// last in order wins. The disc's drawing paints each number over the angles this rule gives it.
void HelpWheel::turnOneFrame() {
    // The disc turns before it slows, so the first frame uses the full starting speed. From 18 the
    // steps are 18, 17.9, 17.8 and so on down to 0.1, about 180 frames and 1629 degrees in all.
    m_disc->setRotation(m_disc->rotation() + m_speed);
    // The sectors are parts of the disc, so they are tested after the turn. When none overlaps the
    // marker, the sector from an earlier frame stands.
    for (int k = 1; k <= kSectors; ++k)
        if (m_markerArea->overlaps(*m_sectors[k - 1])) m_lastSector = k;
    m_speed -= kSlowingPerFrame;
    if (m_speed > 0) return;
    stopTurning();
    giveResult();
    m_spinButton->showLook(static_cast<int>(SpinButton::Stopped));
    m_root.hideBanner();
}

void HelpWheel::stopTurning() {
    // The flag lets takeOff() run at any time, whether or not a spin ever started.
    if (!m_turning) return;
    m_turning = false;
    m_root.runtime().frameTick().detach(spinHandler());
}

void HelpWheel::giveResult() {
    m_root.sounds().playBell();
    // With no sector found during the spin, the bell still rings but the counter and the numbers
    // stay as they were.
    if (m_lastSector == 0) return;
    m_counter.setReward(m_lastSector);
    for (int k = 1; k <= kSectors; ++k) {
        const engine::PicturePtr& number = m_numbers[k - 1];
        number->setVisible(k == m_lastSector);
        // Look 1 is the resting look, so the swelling runs from look 2 to the last one, where the
        // step set in findParts() stops it.
        if (k == m_lastSector) number->playFrom(2);
    }
}

void HelpWheel::answerYes() {
    // Starts the resting ad break, then hides the question and its two answers so that it cannot
    // be answered twice.
    if (m_waitPanel) m_waitPanel->playFrom(2);
    for (std::string_view name : {"YesNoAdsMove", "YES", "NO"})
        if (auto part = m_overlay->part(name)) part->setVisible(false);
}

void HelpWheel::close() {
    m_root.hideBanner();
    m_root.sounds().levelButton.play();
    takeOff();
    // takeOff() ends the turning but not the sound that startSpin() began, so a close in mid-spin
    // has to silence it here.
    m_root.runtime().stopAllSounds();
}

// Attach and detach must use the same name, so both take it from here. The variant in it keeps the
// wheels of the two games apart.
std::string HelpWheel::spinHandler() const {
    return "F_spin_" + std::string(overlayName(m_variant));
}

} // namespace helpwheel

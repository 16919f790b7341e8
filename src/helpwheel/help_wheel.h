// help_wheel.h: the help wheel: a full-screen overlay whose wheel of fortune, spun once, wins a game 1 to 5 helps.
//
// A game that offers the wheel makes one, opens it, and reads what it won from its own counter when the player
// collects:
//
//     struct Helps : helpwheel::RewardCounter { int left = 0; void setReward(int n) override { left = n; } };
//     m_wheel = std::make_unique<helpwheel::HelpWheel>(root, helpwheel::Variant::Hexagon, m_helps);
//     m_wheel->open([this] { m_wheel->takeOff(); showHelps(m_helps.left); });
//
// The wheel writes the counter itself, at the moment it stops, so the helps stay won when the player closes the
// overlay after the stop; closing during the spin wins nothing. Each opening is a new wheel: nothing of an earlier
// one survives.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/picture.h"

namespace app {
class AppRoot;
}

namespace helpwheel {

/// Where a game keeps what the wheel wins.
class RewardCounter {
public:
    virtual ~RewardCounter() = default;
    /// Called once per spin, as the wheel stops, with the number it stopped on (1 to 5). It replaces what the
    /// counter held; it is never added to it.
    virtual void setReward(int helps) = 0;
};

/// The games that open the wheel. They see the same overlay and differ only in the counter it writes and the
/// name it carries on the screen.
enum class Variant {
    WordCircle, ///< named "MORE_HELP_C"
    Hexagon,    ///< named "MORE_HELP_H"
};
[[nodiscard]] std::string_view overlayName(Variant variant);

/// The spin button's looks, which it only ever takes in this order.
enum class SpinButton { Ready = 1, Spinning = 2, Stopped = 3 };

/// A spin starts at a whole number of degrees per frame, 18 to 30, each equally likely, and slows by a tenth of a
/// degree every frame until its speed is no longer above zero: it lasts about ten frames per degree of its
/// starting speed and turns the wheel by about 5 s² + s / 2 degrees for a starting speed s.
inline constexpr int kSlowestStart = 18;
inline constexpr int kStartingSpeeds = 13;
inline constexpr double kSlowingPerFrame = 0.1;
inline constexpr int kSectors = 5;

class HelpWheel {
public:
    /// Makes the overlay, not yet on the screen. `counter` must outlive the wheel.
    HelpWheel(app::AppRoot& root, Variant variant, RewardCounter& counter);
    /// Takes the overlay off the screen and stops it turning.
    ~HelpWheel();
    HelpWheel(const HelpWheel&) = delete;
    HelpWheel& operator=(const HelpWheel&) = delete;

    /// Puts the overlay on top of the screen at (0, 0). A click on the spin button starts the spin while it is
    /// ready, does nothing while it spins, and runs `collect` once it has stopped; the game takes the overlay off
    /// there and reads its counter.
    void open(std::function<void()> collect);
    /// Takes the overlay off the screen and stops it turning, without a sound: the game's collect step, and every
    /// way the game leaves its page while the overlay shows.
    void takeOff();

    [[nodiscard]] bool shown() const;
    [[nodiscard]] SpinButton button() const;
    /// Degrees per frame; 0 until a spin starts.
    [[nodiscard]] double speed() const { return m_speed; }
    /// The sector last found under the marker, 1 to 5; 0 while none has been.
    [[nodiscard]] int sectorUnderMarker() const { return m_lastSector; }
    /// The disc's turn since it was drawn, in degrees clockwise.
    [[nodiscard]] double turn() const;
    [[nodiscard]] const engine::PicturePtr& picture() const { return m_overlay; }

private:
    void findParts();
    void showLanguage();
    void clickSpinButton();
    void startSpin();
    void turnOneFrame();
    void stopTurning();
    void giveResult();
    void answerYes();
    void close();
    [[nodiscard]] std::string spinHandler() const;

    app::AppRoot& m_root;
    Variant m_variant;
    RewardCounter& m_counter;
    engine::PicturePtr m_overlay;
    engine::PicturePtr m_disc;
    engine::PicturePtr m_markerArea;
    engine::PicturePtr m_spinButton;
    engine::PicturePtr m_waitPanel;
    std::array<engine::PicturePtr, kSectors> m_sectors;
    std::array<engine::PicturePtr, kSectors> m_numbers;
    std::function<void()> m_collect;
    double m_speed = 0;
    int m_lastSector = 0;
    bool m_turning = false;
};

} // namespace helpwheel

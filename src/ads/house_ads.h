// house_ads.h: the game's own advertising service: offline, tracks nobody, and shows the app's free games.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "engine/picture.h"
#include "engine/timer.h"

namespace ads {

/// How long the house service takes, as a network would; on the runner's time.
struct HouseTimings {
    double bannerCreationMs = 300;
    double bannerLoadMs = 700;
    double fullScreenLoadMs = 1500;
    double bannerRotationMs = 8000;
};

/// The game's own windowed run: the house service fetches nothing, so its banner is made on the first frame and
/// loads at once. Scripts keep the default timings, which stand in for a service on a network.
inline constexpr HouseTimings kInstantHouseTimings{.bannerCreationMs = 0, .bannerLoadMs = 0};

/// The house service with other timings than the default ones.
AdServiceFactory houseAds(HouseTimings timings);

/// The looks of a house picture that advertise one game each in the player's language, in turn.
/// Looks are labelled "Ar:<screen>" or "En:<screen>", the screen being the game's; a language without looks of its
/// own uses the Arabic ones.
class GameRotation {
public:
    GameRotation(std::shared_ptr<const engine::PictureDef> def, std::function<std::string()> language);
    /// The look of the current game in the current language; 0 when the picture has none.
    [[nodiscard]] int look() const;
    /// The screen of the game a look advertises; empty for a look without one.
    [[nodiscard]] std::string game(int look) const;
    void next() { ++m_turn; }

private:
    [[nodiscard]] std::vector<int> looksFor(const std::string& language) const;
    std::shared_ptr<const engine::PictureDef> m_def;
    std::function<std::string()> m_language;
    std::size_t m_turn = 0;
};

class HouseAds : public AdService {
public:
    explicit HouseAds(const AdContext& context, HouseTimings timings = {});
    ~HouseAds() override;

    [[nodiscard]] bool isSupported() const override { return true; }
    void setUp() override { m_setUp = true; }
    [[nodiscard]] RequestConfiguration requestConfiguration() const override { return m_configuration; }
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    void initialize() override { m_initialized = m_setUp; }
    void createBannerView(std::function<void(std::shared_ptr<BannerView>)> created) override;
    [[nodiscard]] AdSize adaptiveBannerSize() const override;
    [[nodiscard]] bool fullScreenAdsAvailable() const override { return m_initialized; }
    [[nodiscard]] std::shared_ptr<FullScreenAd> createFullScreenAd(const std::string& adUnitId,
                                                                   FullScreenEvents events) override;
    [[nodiscard]] std::string name() const override { return "house"; }

private:
    AdContext m_context;
    HouseTimings m_timings;
    bool m_setUp = false;
    bool m_initialized = false;
    RequestConfiguration m_configuration;
    std::unique_ptr<engine::Timer> m_creation;
};

} // namespace ads

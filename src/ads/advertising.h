// advertising.h: the game's side of advertising: launch set-up, the banner, the full-screen advertisement.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ads/ad_service.h"

namespace engine {
class Runtime;
}

namespace ads {

/// Every call into the service is guarded: when the service is missing or a call fails, nothing happens and
/// play goes on.
class Advertising {
public:
    Advertising(engine::Runtime& runtime, std::unique_ptr<AdService> service);
    ~Advertising();
    Advertising(const Advertising&) = delete;
    Advertising& operator=(const Advertising&) = delete;

    /// The launch's service set-up: request tags, initialisation, and the banner once its view exists.
    void setUp();
    /// Showing and hiding also say what a banner whose view is made later starts as: a page that hid the banner
    /// before the service was ready keeps it hidden.
    void showBanner();
    void hideBanner();
    /// Creates the full-screen advertisement the first time, then requests a new one.
    void loadFullScreenAd();
    /// Shows a loaded advertisement after stopping every sound; otherwise requests a new one.
    void showFullScreenAd();
    /// Whether an advertisement is loaded; when none is, a new one is requested.
    [[nodiscard]] bool checkFullScreenAd();

    /// What scripts see: the service, the tags it applies, the banner and the full-screen advertisement.
    [[nodiscard]] nlohmann::json state() const;

private:
    void bannerCreated(std::shared_ptr<BannerView> view);
    [[nodiscard]] bool fullScreenLoaded() const;

    engine::Runtime& m_runtime;
    std::unique_ptr<AdService> m_service; // declared first: the views it made go before it
    std::shared_ptr<BannerView> m_banner;
    bool m_bannerWanted = true;
    std::shared_ptr<FullScreenAd> m_fullScreenAd;
    int m_fullScreenShows = 0;
};

} // namespace ads

// advertising.cpp: guarded calls into the advertising service.
#include "ads/advertising.h"

#include <nlohmann/json.hpp>

#include "engine/runtime.h"

#ifndef NABIH_BANNER_AD_UNIT
// A build may define its own unit ids; these stand in otherwise.
#define NABIH_BANNER_AD_UNIT "house-banner"
#endif
#ifndef NABIH_FULL_SCREEN_AD_UNIT
#define NABIH_FULL_SCREEN_AD_UNIT "house-full-screen"
#endif

namespace ads {

namespace {
// A failing optional service must never stop play, so whatever it throws ends here.
template <class Call> void guarded(Call&& call) {
    // What the call did before it threw stays done, and the rest of it is skipped.
    try {
        call();
    } catch (...) {
    }
}
} // namespace

Advertising::Advertising(engine::Runtime& runtime, std::unique_ptr<AdService> service)
    : m_runtime(runtime), m_service(std::move(service)) {}

Advertising::~Advertising() = default;

void Advertising::setUp() {
    if (!m_service) return;
    guarded([this] {
        if (!m_service->isSupported()) return;
        m_service->setUp();
        // The service's own configuration is read and changed, so its other settings survive. The
        // tags go in before initialize() and before a banner is asked for; if setting them throws,
        // neither of those is reached.
        RequestConfiguration configuration = m_service->requestConfiguration();
        configuration.tagForUnderAgeOfConsent = true;
        configuration.tagForChildDirectedTreatment = true;
        m_service->setRequestConfiguration(configuration);
        m_service->initialize();
        // The view may arrive after this guard has ended, so bannerCreated() has a guard of its
        // own.
        m_service->createBannerView([this](std::shared_ptr<BannerView> view) { bannerCreated(std::move(view)); });
    });
}

void Advertising::bannerCreated(std::shared_ptr<BannerView> view) {
    guarded([&] {
        m_banner = std::move(view);
        if (!m_banner) return;
        m_banner->setAdUnitId(NABIH_BANNER_AD_UNIT);
        m_banner->setAdSize(m_service->adaptiveBannerSize());
        m_banner->setAlignment(VerticalAlign::Bottom, HorizontalAlign::Centre);
        m_banner->load(AdRequest{});
        // The wish starts as true, so the banner shows unless the latest call before the view
        // arrived was hideBanner().
        if (m_bannerWanted) m_banner->show();
    });
}

void Advertising::showBanner() {
    // The wish is recorded even without a view, for bannerCreated() to read later.
    m_bannerWanted = true;
    if (m_banner) guarded([this] { m_banner->show(); });
}

void Advertising::hideBanner() {
    m_bannerWanted = false;
    if (m_banner) guarded([this] { m_banner->hide(); });
}

void Advertising::loadFullScreenAd() {
    if (!m_service) return;
    guarded([this] {
        if (!m_service->isSupported() || !m_service->fullScreenAdsAvailable()) return;
        // The advertisement is made once and reused; later calls only load it again. If the
        // service hands back null, the next call tries afresh.
        if (!m_fullScreenAd) {
            FullScreenEvents events;
            // A dismissed advertisement is replaced at once, so one is always loaded or on its way.
            events.dismissed = [this] { loadFullScreenAd(); };
            // Shows are counted from the service's report, so a request to show that fails adds
            // nothing.
            events.shown = [this] { ++m_fullScreenShows; };
            events.failedToShow = [] {};
            m_fullScreenAd = m_service->createFullScreenAd(NABIH_FULL_SCREEN_AD_UNIT, std::move(events));
        }
        if (m_fullScreenAd) m_fullScreenAd->load(AdRequest{});
    });
}

void Advertising::showFullScreenAd() {
    if (!m_fullScreenAd) return;
    guarded([this] {
        if (m_fullScreenAd->isLoaded()) {
            // Sounds stop only when an advertisement is about to appear; without a loaded one the
            // game keeps its sound.
            m_runtime.stopAllSounds();
            m_fullScreenAd->show();
        } else {
            m_fullScreenAd->load(AdRequest{});
        }
    });
}

bool Advertising::checkFullScreenAd() {
    if (!m_fullScreenAd) return false;
    // This starts as false outside the guard, so a throwing isLoaded() reads as not loaded.
    bool loaded = false;
    guarded([&] {
        loaded = m_fullScreenAd->isLoaded();
        if (!loaded) m_fullScreenAd->load(AdRequest{});
    });
    // This is the answer from before any new request, so it stays false even if that load finishes
    // at once.
    return loaded;
}

// Unlike checkFullScreenAd(), this requests nothing, so reading the state does not set off a load.
bool Advertising::fullScreenLoaded() const {
    bool loaded = false;
    if (m_fullScreenAd) guarded([&] { loaded = m_fullScreenAd->isLoaded(); });
    return loaded;
}

nlohmann::json Advertising::state() const {
    using nlohmann::json;
    // Each guarded part writes over a default, so a call that throws costs only its own entry: if
    // requestConfiguration() fails, the service name is still reported and the tags are left out.
    json out = {{"service", nullptr}};
    guarded([&] {
        if (!m_service) return;
        out["service"] = m_service->name();
        const RequestConfiguration c = m_service->requestConfiguration();
        out["requestConfiguration"] = {{"tagForUnderAgeOfConsent", c.tagForUnderAgeOfConsent},
                                       {"tagForChildDirectedTreatment", c.tagForChildDirectedTreatment}};
    });
    json banner = {{"created", m_banner != nullptr}, {"visible", false}};
    if (m_banner) guarded([&] { banner["visible"] = m_banner->visible(); });
    json fullScreen = {{"created", m_fullScreenAd != nullptr},
                       {"loaded", fullScreenLoaded()},
                       {"showing", false},
                       {"shows", m_fullScreenShows}};
    if (m_fullScreenAd) guarded([&] { fullScreen["showing"] = m_fullScreenAd->showing(); });
    out["banner"] = banner;
    out["fullScreen"] = fullScreen;
    return out;
}

} // namespace ads

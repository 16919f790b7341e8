// advertising.cpp: guarded calls into the advertising service.
#include "ads/advertising.h"

#include <nlohmann/json.hpp>

#include "engine/runtime.h"

#ifndef NABIH_BANNER_AD_UNIT
#define NABIH_BANNER_AD_UNIT "house-banner"
#endif
#ifndef NABIH_FULL_SCREEN_AD_UNIT
#define NABIH_FULL_SCREEN_AD_UNIT "house-full-screen"
#endif

namespace ads {

namespace {
// A failing optional service must never stop play, so whatever it throws ends here.
template <class Call> void guarded(Call&& call) {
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
        RequestConfiguration configuration = m_service->requestConfiguration();
        configuration.tagForUnderAgeOfConsent = true;
        configuration.tagForChildDirectedTreatment = true;
        m_service->setRequestConfiguration(configuration);
        m_service->initialize();
        m_service->createBannerView([this](std::shared_ptr<BannerView> view) { bannerCreated(std::move(view)); });
    });
}

void Advertising::bannerCreated(std::shared_ptr<BannerView> view) {
    guarded([&] {
        _adView = std::move(view);
        if (!_adView) return;
        _adView->setAdUnitId(NABIH_BANNER_AD_UNIT);
        _adView->setAdSize(m_service->adaptiveBannerSize());
        _adView->setAlignment(VerticalAlign::Bottom, HorizontalAlign::Centre);
        _adView->load(AdRequest{});
        _adView->show();
    });
}

void Advertising::showBanner() {
    if (_adView) guarded([this] { _adView->show(); });
}

void Advertising::hideBanner() {
    if (_adView) guarded([this] { _adView->hide(); });
}

void Advertising::loadFullScreenAd() {
    if (!m_service) return;
    guarded([this] {
        if (!m_service->isSupported() || !m_service->fullScreenAdsAvailable()) return;
        if (!_interstitial) {
            FullScreenEvents events;
            // A dismissed advertisement is replaced at once, so one is always loaded or on its way.
            events.dismissed = [this] { loadFullScreenAd(); };
            events.shown = [this] { ++m_fullScreenShows; };
            events.failedToShow = [] {};
            _interstitial = m_service->createFullScreenAd(NABIH_FULL_SCREEN_AD_UNIT, std::move(events));
        }
        if (_interstitial) _interstitial->load(AdRequest{});
    });
}

void Advertising::showFullScreenAd() {
    if (!_interstitial) return;
    guarded([this] {
        if (_interstitial->isLoaded()) {
            m_runtime.stopAllSounds();
            _interstitial->show();
        } else {
            _interstitial->load(AdRequest{});
        }
    });
}

bool Advertising::checkFullScreenAd() {
    if (!_interstitial) return false;
    bool loaded = false;
    guarded([&] {
        loaded = _interstitial->isLoaded();
        if (!loaded) _interstitial->load(AdRequest{});
    });
    return loaded;
}

bool Advertising::fullScreenLoaded() const {
    bool loaded = false;
    if (_interstitial) guarded([&] { loaded = _interstitial->isLoaded(); });
    return loaded;
}

nlohmann::json Advertising::state() const {
    using nlohmann::json;
    json out = {{"service", nullptr}};
    guarded([&] {
        if (!m_service) return;
        out["service"] = m_service->name();
        const RequestConfiguration c = m_service->requestConfiguration();
        out["requestConfiguration"] = {{"tagForUnderAgeOfConsent", c.tagForUnderAgeOfConsent},
                                       {"tagForChildDirectedTreatment", c.tagForChildDirectedTreatment}};
    });
    json banner = {{"created", _adView != nullptr}, {"visible", false}};
    if (_adView) guarded([&] { banner["visible"] = _adView->visible(); });
    json fullScreen = {{"created", _interstitial != nullptr},
                       {"loaded", fullScreenLoaded()},
                       {"showing", false},
                       {"shows", m_fullScreenShows}};
    if (_interstitial) guarded([&] { fullScreen["showing"] = _interstitial->showing(); });
    out["banner"] = banner;
    out["fullScreen"] = fullScreen;
    return out;
}

} // namespace ads

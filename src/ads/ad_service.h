// ad_service.h: what the game needs of an advertising service: set-up, request tags, a banner, full-screen ads.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Catalog;
class Runtime;
} // namespace engine

namespace ads {

/// The tags every request carries. The game is for children, so both are set before anything is requested.
struct RequestConfiguration {
    bool tagForUnderAgeOfConsent = false;
    bool tagForChildDirectedTreatment = false;
};

/// A plain request: no keywords, no targeting.
struct AdRequest {};

struct AdSize {
    double width = 0;
    double height = 0;
};

enum class VerticalAlign { Top, Bottom };
enum class HorizontalAlign { Left, Centre, Right };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual void setAdSize(AdSize size) = 0;
    virtual void setAlignment(VerticalAlign vertical, HorizontalAlign horizontal) = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    [[nodiscard]] virtual bool visible() const = 0;
};

/// What a full-screen advertisement reports back; any of them may be empty.
struct FullScreenEvents {
    std::function<void()> dismissed;
    std::function<void()> shown;
    std::function<void()> failedToShow;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void load(const AdRequest& request) = 0;
    [[nodiscard]] virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    [[nodiscard]] virtual bool showing() const = 0;
};

/// Any call may throw: the game guards every call and carries on without the advertisement.
class AdService {
public:
    virtual ~AdService() = default;
    /// Whether the service runs on this device and supports its network.
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void setUp() = 0;
    [[nodiscard]] virtual RequestConfiguration requestConfiguration() const = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void initialize() = 0;
    /// Creation completes later: `created` runs once the view exists.
    virtual void createBannerView(std::function<void(std::shared_ptr<BannerView>)> created) = 0;
    /// A banner as wide as the stage, as high as the service makes it for that width.
    [[nodiscard]] virtual AdSize adaptiveBannerSize() const = 0;
    [[nodiscard]] virtual bool fullScreenAdsAvailable() const = 0;
    [[nodiscard]] virtual std::shared_ptr<FullScreenAd> createFullScreenAd(const std::string& adUnitId,
                                                                           FullScreenEvents events) = 0;
    /// A short name for script state ("house", ...).
    [[nodiscard]] virtual std::string name() const = 0;
};

/// What a service may draw on: the runner (time, pieces above the page), the pictures, the player's language, and
/// the way into one of the app's own games (by its screen), as the home page's game buttons go there.
struct AdContext {
    engine::Runtime& runtime;
    const engine::Catalog& catalog;
    std::function<std::string()> language;
    std::function<void(const std::string& screen)> openGame;
};

/// Makes the service for a run; returns nullptr when the run has none.
using AdServiceFactory = std::function<std::unique_ptr<AdService>(const AdContext&)>;

/// The game's own offline service (house ads); the default.
AdServiceFactory houseAds();
/// No service at all: every advertising call does nothing.
AdServiceFactory noAds();

} // namespace ads

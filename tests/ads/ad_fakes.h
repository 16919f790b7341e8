// ad_fakes.h: an advertising service under the test's control that notes every call, and can fail in any.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_service.h"

namespace ads_test {

/// What the fake was asked to do, in order; shared by the service and the views it makes.
struct CallLog {
    // Entries include the arguments where the fakes add them, as in "banner.setAdSize 480x60".
    std::vector<std::string> calls;
    /// Calls named here throw instead of doing their work ("*" makes every call throw).
    std::set<std::string> failing;

    // The call is recorded before it can throw, so a failed call still counts. The fakes note
    // first and change their state afterwards, so a failing "banner.show" leaves the banner
    // hidden.
    void note(const std::string& call) {
        calls.push_back(call);
        if (failing.count(call) || failing.count("*")) throw std::runtime_error(call + " failed");
    }
    // Matches the whole entry: "banner.setAdUnitId" without the id counts 0.
    [[nodiscard]] int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

class FakeBanner : public ads::BannerView {
public:
    // Holds the log by reference, so the log must outlive the view.
    explicit FakeBanner(CallLog& log) : m_log(log) {}
    void setAdUnitId(const std::string& id) override { m_log.note("banner.setAdUnitId " + id); }
    void setAdSize(ads::AdSize size) override {
        m_log.note("banner.setAdSize " + std::to_string(static_cast<int>(size.width)) + "x" +
                   std::to_string(static_cast<int>(size.height)));
    }
    // An alignment other than Bottom is noted as "top", and one other than Centre as "side".
    void setAlignment(ads::VerticalAlign v, ads::HorizontalAlign h) override {
        m_log.note(std::string("banner.setAlignment ") + (v == ads::VerticalAlign::Bottom ? "bottom" : "top") +
                   (h == ads::HorizontalAlign::Centre ? " centre" : " side"));
    }
    void load(const ads::AdRequest&) override { m_log.note("banner.load"); }
    void show() override {
        m_log.note("banner.show");
        shown = true;
    }
    void hide() override {
        m_log.note("banner.hide");
        shown = false;
    }
    [[nodiscard]] bool visible() const override { return shown; }
    bool shown = false;

private:
    CallLog& m_log;
};

class FakeFullScreen : public ads::FullScreenAd {
public:
    FakeFullScreen(CallLog& log, ads::FullScreenEvents events) : events(std::move(events)), m_log(log) {}
    // Only noted: a request does not make the advertisement ready, so a test decides that by
    // setting loaded.
    void load(const ads::AdRequest&) override { m_log.note("fullScreen.load"); }
    // The log can be written from this const method because it is held by reference.
    [[nodiscard]] bool isLoaded() const override {
        m_log.note("fullScreen.isLoaded");
        return loaded;
    }
    // Uses the advertisement up, so a second show needs loaded to be set again. It does not check
    // that one was loaded.
    void show() override {
        m_log.note("fullScreen.show");
        loaded = false;
        isShowing = true;
    }
    [[nodiscard]] bool showing() const override { return isShowing; }
    // Stands for the player closing the advertisement. The showing mark is cleared first, so the
    // callback already finds it closed; an empty callback is skipped.
    void dismiss() {
        isShowing = false;
        if (events.dismissed) events.dismissed();
    }
    ads::FullScreenEvents events;
    bool loaded = false;
    bool isShowing = false;

private:
    CallLog& m_log;
};

/// The banner view comes only when the test calls `createBanner`, as a real service's callback would.
class FakeAdService : public ads::AdService {
public:
    explicit FakeAdService(CallLog& log) : m_log(log) {}
    [[nodiscard]] bool isSupported() const override {
        m_log.note("isSupported");
        return supported;
    }
    void setUp() override { m_log.note("setUp"); }
    [[nodiscard]] ads::RequestConfiguration requestConfiguration() const override {
        m_log.note("requestConfiguration");
        return configuration;
    }
    void setRequestConfiguration(const ads::RequestConfiguration& c) override {
        m_log.note("setRequestConfiguration");
        configuration = c;
    }
    void initialize() override { m_log.note("initialize"); }
    // Keeps the callback instead of calling it, so a test can look at the time before the banner
    // exists. A later call replaces the callback.
    void createBannerView(std::function<void(std::shared_ptr<ads::BannerView>)> created) override {
        m_log.note("createBannerView");
        m_created = std::move(created);
    }
    [[nodiscard]] ads::AdSize adaptiveBannerSize() const override {
        m_log.note("adaptiveBannerSize");
        return {480, 60};
    }
    [[nodiscard]] bool fullScreenAdsAvailable() const override {
        m_log.note("fullScreenAdsAvailable");
        return true;
    }
    // The test's handle points to the newest advertisement and is null until the app asks for one.
    // It is shared with the app, so flags set through it are the ones the app reads.
    [[nodiscard]] std::shared_ptr<ads::FullScreenAd> createFullScreenAd(const std::string& unit,
                                                                        ads::FullScreenEvents events) override {
        m_log.note("createFullScreenAd " + unit);
        fullScreen = std::make_shared<FakeFullScreen>(m_log, std::move(events));
        return fullScreen;
    }
    // Not noted, so it neither appears in the log nor fails under "*".
    [[nodiscard]] std::string name() const override { return "fake"; }

    /// Completes the banner view's creation; returns the view handed over.
    std::shared_ptr<FakeBanner> createBanner() {
        // The handle is set before the callback runs, and the callback is kept, so another call
        // hands over a fresh view. Without an earlier createBannerView the view is only returned.
        banner = std::make_shared<FakeBanner>(m_log);
        if (m_created) m_created(banner);
        return banner;
    }

    // Tests set these two fields directly; the app sees them through isSupported and
    // requestConfiguration.
    bool supported = true;
    ads::RequestConfiguration configuration;
    std::shared_ptr<FakeBanner> banner;
    std::shared_ptr<FakeFullScreen> fullScreen;

private:
    CallLog& m_log;
    std::function<void(std::shared_ptr<ads::BannerView>)> m_created;
};

} // namespace ads_test

// ads_support.h: a game run with the fake advertising service, and a page that holds an ad break.
#pragma once

#include <memory>
#include <string>

#include "ad_fakes.h"
#include "support/app_harness.h"

namespace ads_test {

/// The whole game with a fake service; `prepare` runs on the service before the launch uses it.
class FakeRun {
public:
    explicit FakeRun(std::function<void(FakeAdService&, CallLog&)> prepare = {}) {
        app_test::AppOptions options;
        options.adService = [this, prepare](const ads::AdContext&) {
            auto made = std::make_unique<FakeAdService>(log);
            if (prepare) prepare(*made, log);
            service = made.get();
            return made;
        };
        app = std::make_unique<app_test::App>(options);
    }
    FakeRun(const FakeRun&) = delete;
    FakeRun& operator=(const FakeRun&) = delete;

    CallLog log;
    FakeAdService* service = nullptr; // owned by the game's advertising unit
    std::unique_ptr<app_test::App> app;
};

/// A page "AdTest" with a promotion box (hidden, as placed on the home page) and an ad break of that picture.
inline void enterBreakPage(app_test::App& app, const std::string& breakPicture) {
    if (!app.runtime().screens().has("AdTest")) {
        engine::ScreenDef page;
        page.id = "AdTest";
        page.pages = {{1, ""}};
        engine::ControlDef box;
        box.name = "RIVEZUDAV_Button";
        box.picture = "HouseBanner";
        box.position = {0, 88};
        box.visible = false;
        engine::ControlDef adBreak;
        adBreak.name = "adBreak";
        adBreak.picture = breakPicture;
        page.controls = {box, adBreak};
        app.runtime().screens().define(page);
    }
    app.root().goToScreen("AdTest");
}

inline std::shared_ptr<engine::Picture> adBreak(app_test::App& app) {
    return app.root().control("adBreak");
}

/// Plays in English from now on, whether or not the language record is open.
inline void useEnglish(app_test::App& app) {
    app.root().firstRunLanguage = "En";
    if (app.root().languageRecord) app.root().languageRecord->set("Is_Arabic", "En");
}

} // namespace ads_test

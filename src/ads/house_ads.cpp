// house_ads.cpp: the house banner strip, the house full-screen card, and their simulated loading.
#include "ads/house_ads.h"

#include <algorithm>

#include "engine/catalog.h"
#include "engine/runtime.h"

namespace ads {

namespace {
// Draws the app's own advertisements from catalog pictures and uses timers for the delays of
// loading, behind the BannerView and FullScreenAd interfaces. HouseAds hands out a banner after a
// creation delay and a full-screen card at once; each owns a HousePiece, which keeps the picture
// and its GameRotation. The rotation picks the look for the current turn and language, and put()
// shows it above the page. Both must load before they appear: the banner remembers an earlier
// show(), while the card reports a failure and needs a new load for each showing. Taps end in the
// context's openGame callback.
constexpr double kDesignWidth = 480; // the house pictures are drawn for a stage this wide
constexpr double kBannerHeight = 60;
constexpr char kBannerPicture[] = "HouseBanner";
constexpr char kFullScreenPicture[] = "HouseFullScreen";
constexpr char kCloseControl[] = "closeAd";
constexpr double kLanguageCheckMs = 250;

// A house picture made once and put above the page while it is shown.
class HousePiece {
public:
    // The picture and the rotation are set together or not at all. When the catalog lacks the
    // picture, both stay empty and the other methods do nothing, so callers need no check of their
    // own.
    HousePiece(const AdContext& context, const char* picture) : m_runtime(context.runtime) {
        if (auto def = context.catalog.picture(picture)) {
            m_picture = std::make_shared<engine::Picture>(def, picture);
            m_rotation.emplace(def, context.language);
            m_picture->setVisible(false);
        }
    }
    /// A tap on the piece itself (not on a control inside it) goes to the game it shows; `before` runs first.
    void onTap(const AdContext& context, std::function<void()> before) {
        if (!m_picture) return;
        m_picture->on(engine::PointerEventType::Click)
            .attach("houseAdTap", [this, openGame = context.openGame, before](const engine::PointerEvent& event) {
                // A click on a control inside the piece has that control as its target, so closing
                // the card does not also open a game.
                if (!m_picture->shown() || event.target != m_picture.get()) return;
                // The name comes from the look on screen, not from the rotation's turn, and is
                // read before `before` runs, because that callback may move the rotation on.
                const std::string game = m_rotation->game(m_picture->look());
                if (before) before();
                if (openGame && !game.empty()) openGame(game);
            });
    }
    ~HousePiece() {
        // The tap handler holds a bare pointer to this piece, so the picture must not stay on the
        // layer after it.
        if (m_picture) m_picture->removeFromParent();
    }
    HousePiece(const HousePiece&) = delete;
    HousePiece& operator=(const HousePiece&) = delete;

    [[nodiscard]] engine::Picture* picture() const { return m_picture.get(); }
    // Shows the current game; on appearing (or when a screen has cleared the layer) it goes on top of every piece.
    void put() {
        if (!m_picture) return;
        if (const int look = m_rotation->look()) m_picture->showLook(look);
        // A picture that is already visible keeps its place in the layer, so a change of game does
        // not lift the banner over pieces opened later.
        if (!m_picture->parent() || !m_picture->visible()) m_runtime.pieces().addChild(m_picture);
        m_picture->setVisible(true);
    }
    void take() {
        // The picture is only hidden and stays in the layer; being invisible is what makes the
        // next put() bring it to the top again.
        if (m_picture) m_picture->setVisible(false);
    }
    void nextGame() {
        if (m_rotation) m_rotation->next();
    }
    // Whether the shown look is no longer the current game in the current language.
    [[nodiscard]] bool stale() const {
        // A rotation look of 0 means there is nothing to change to, so it never counts as stale;
        // otherwise the language check would refresh again on each tick.
        return m_picture && m_rotation->look() && m_picture->look() != m_rotation->look();
    }

private:
    engine::Runtime& m_runtime;
    std::shared_ptr<engine::Picture> m_picture;
    std::optional<GameRotation> m_rotation;
};

class HouseBanner : public BannerView {
public:
    HouseBanner(const AdContext& context, const HouseTimings& timings)
        : m_stage(context.runtime.stage()), m_piece(context, kBannerPicture),
          m_loadMs(timings.bannerLoadMs), m_load(context.runtime.makeTimer(timings.bannerLoadMs, 1)),
          m_rotate(context.runtime.makeTimer(timings.bannerRotationMs)),
          m_language(context.runtime.makeTimer(kLanguageCheckMs)) {
        // With no callback to run first, the banner stays up after a tap.
        m_piece.onTap(context, {});
        m_load->onTick().attach("bannerLoaded", [this] {
            m_loaded = true;
            refresh();
        });
        m_rotate->onTick().attach("bannerNextGame", [this] {
            m_piece.nextGame();
            refresh();
        });
        // A change of language shows at once, not only at the next game's turn. It follows input, and the
        // runner stays awake after input, so the check itself need not wake it.
        m_language->setPolling(true);
        m_language->onTick().attach("bannerLanguage", [this] {
            if (m_piece.stale()) refresh();
        });
    }

    // The house service has one banner of its own, whatever the unit.
    void setAdUnitId(const std::string&) override {}
    void setAdSize(AdSize size) override {
        // Size and alignment may come in either order: each call stores its value and places the
        // banner again from both.
        m_size = size;
        place();
    }
    void setAlignment(VerticalAlign vertical, HorizontalAlign horizontal) override {
        m_vertical = vertical;
        m_horizontal = horizontal;
        place();
    }
    void load(const AdRequest&) override {
        // One load lasts for the banner's life; later calls return here, and the games change by
        // rotation instead.
        if (m_loaded) return;
        if (m_loadMs > 0) return m_load->start();
        m_loaded = true;
        refresh();
    }
    void show() override {
        // The wish is kept even before the load has finished; the load's own refresh() then shows
        // the banner without another call.
        m_wanted = true;
        refresh();
    }
    void hide() override {
        m_wanted = false;
        refresh();
    }
    [[nodiscard]] bool visible() const override {
        const auto* p = m_piece.picture();
        return p && p->shown();
    }

private:
    void place() {
        auto* p = m_piece.picture();
        // Without a positive size there is nothing to scale to, so the picture stays as it was
        // until setAdSize() gives one.
        if (!p || m_size.width <= 0 || m_size.height <= 0) return;
        // The two axes scale apart: a 720 by 90 banner gives 1.5 and 1.5, but 320 by 50 gives
        // about 0.67 and 0.83, slightly stretching the height.
        p->setScale(m_size.width / kDesignWidth, m_size.height / kBannerHeight);
        // The width left beside the banner: on a stage 800 wide, a 720 banner leaves 80, so x is 0
        // at the left, 40 in the centre and 80 at the right.
        const double free = m_stage.width() - m_size.width;
        p->setX(m_horizontal == HorizontalAlign::Left ? 0 : m_horizontal == HorizontalAlign::Right ? free : free / 2);
        p->setY(m_vertical == VerticalAlign::Top ? 0 : m_stage.height() - m_size.height);
    }
    // Nothing shows before the first banner has arrived; while shown, the games take turns.
    void refresh() {
        if (m_loaded && m_wanted) {
            m_piece.put();
            m_rotate->start();
            m_language->start();
        } else {
            m_piece.take();
            // The turn does not advance while the banner is hidden, so it comes back with the game
            // it last showed.
            m_rotate->stop();
            m_language->stop();
        }
    }

    engine::Stage& m_stage;
    // Declared before the timers, so they are destroyed first and no tick can reach a piece that
    // is gone.
    HousePiece m_piece;
    double m_loadMs;
    std::unique_ptr<engine::Timer> m_load;
    std::unique_ptr<engine::Timer> m_rotate;
    std::unique_ptr<engine::Timer> m_language;
    AdSize m_size;
    VerticalAlign m_vertical = VerticalAlign::Bottom;
    HorizontalAlign m_horizontal = HorizontalAlign::Centre;
    bool m_loaded = false;
    bool m_wanted = false;
};

class HouseFullScreen : public FullScreenAd {
public:
    HouseFullScreen(const AdContext& context, const HouseTimings& timings, FullScreenEvents events)
        : m_piece(context, kFullScreenPicture), m_load(context.runtime.makeTimer(timings.fullScreenLoadMs, 1)),
          m_events(std::move(events)) {
        m_load->onTick().attach("fullScreenLoaded", [this] { m_loaded = true; });
        // The card closes before the game it shows opens, as its close control would close it.
        m_piece.onTap(context, [this] { dismiss(); });
        if (auto* p = m_piece.picture()) {
            if (auto close = p->part(kCloseControl))
                close->on(engine::PointerEventType::Click).attach("closeAd", [this](const engine::PointerEvent&) {
                    dismiss();
                });
        }
    }

    void load(const AdRequest&) override {
        if (!m_loaded) m_load->start();
    }
    [[nodiscard]] bool isLoaded() const override { return m_loaded; }
    void show() override {
        // A card already on screen refuses a second show() even if another load has finished
        // meanwhile; that load is kept for later.
        if (!m_loaded || m_showing) {
            if (m_events.failedToShow) m_events.failedToShow();
            return;
        }
        // Showing uses up the load, so isLoaded() is false again before the shown event runs and
        // its handler may ask for the next one.
        m_loaded = false;
        m_showing = true;
        m_piece.put();
        if (m_events.shown) m_events.shown();
    }
    [[nodiscard]] bool showing() const override { return m_showing; }

private:
    // Both the close control and a tap on the card end here. The check on m_showing lets the
    // dismissed event run once per showing, and the flag is cleared first so that a handler sees
    // the card as closed.
    void dismiss() {
        if (!m_showing) return;
        m_showing = false;
        m_piece.take();
        m_piece.nextGame();
        if (m_events.dismissed) m_events.dismissed();
    }

    HousePiece m_piece;
    std::unique_ptr<engine::Timer> m_load;
    FullScreenEvents m_events;
    bool m_loaded = false;
    bool m_showing = false;
};
} // namespace

GameRotation::GameRotation(std::shared_ptr<const engine::PictureDef> def, std::function<std::string()> language)
    : m_def(std::move(def)), m_language(std::move(language)) {}

// Gives look numbers counted from 1, leaving 0 free to mean none. With labels "Ar:A", "En:A" and
// "Ar:B", the language "Ar" gives 1 and 3.
std::vector<int> GameRotation::looksFor(const std::string& language) const {
    std::vector<int> looks;
    const std::string prefix = language + ":";
    for (std::size_t i = 0; i < m_def->looks.size(); ++i)
        if (m_def->looks[i].label.starts_with(prefix)) looks.push_back(static_cast<int>(i) + 1);
    return looks;
}

std::string GameRotation::game(int look) const {
    // Takes the same numbers that look() gives, so 0 and numbers past the last look yield an empty
    // name instead of reading outside the list.
    if (look < 1 || look > static_cast<int>(m_def->looks.size())) return {};
    const std::string& label = m_def->looks[static_cast<std::size_t>(look) - 1].label;
    const auto colon = label.find(':');
    return colon == std::string::npos ? std::string{} : label.substr(colon + 1);
}

int GameRotation::look() const {
    std::vector<int> looks = looksFor(m_language ? m_language() : std::string{});
    if (looks.empty()) looks = looksFor("Ar");
    // The turn only grows and is wrapped here: with three looks, turn 4 picks index 1, the second
    // look. Languages share the turn, so a switch keeps the position when their lists follow the
    // same order.
    return looks.empty() ? 0 : looks[m_turn % looks.size()];
}

HouseAds::HouseAds(const AdContext& context, HouseTimings timings) : m_context(context), m_timings(timings) {}

HouseAds::~HouseAds() = default;

void HouseAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    m_configuration = configuration;
}

void HouseAds::createBannerView(std::function<void(std::shared_ptr<BannerView>)> created) {
    // The timer belongs to the service because its callback uses the service's context and
    // timings, which must still exist when the banner is made.
    m_creation = m_context.runtime.makeTimer(m_timings.bannerCreationMs, 1);
    m_creation->onTick().attach("bannerCreated", [this, created = std::move(created)] {
        if (created) created(std::make_shared<HouseBanner>(m_context, m_timings));
    });
    m_creation->start();
}

AdSize HouseAds::adaptiveBannerSize() const {
    const double width = m_context.runtime.stage().width();
    // An eighth of the width, held between 50 and 90: a width of 480 gives 60, 320 gives 40 and is
    // raised to 50, and 800 gives 100 and is lowered to 90.
    return {width, std::clamp(width / kDesignWidth * kBannerHeight, 50.0, 90.0)};
}

std::shared_ptr<FullScreenAd> HouseAds::createFullScreenAd(const std::string&, FullScreenEvents events) {
    // The card starts unloaded; the caller has to call load() and wait for isLoaded() before
    // show().
    return std::make_shared<HouseFullScreen>(m_context, m_timings, std::move(events));
}

AdServiceFactory houseAds() { return houseAds(HouseTimings{}); }

AdServiceFactory houseAds(HouseTimings timings) {
    return [timings](const AdContext& context) { return std::make_unique<HouseAds>(context, timings); };
}

AdServiceFactory noAds() {
    // The factory itself exists but makes a null service, the same value AppRoot passes on when it
    // was given no factory.
    return [](const AdContext&) { return std::unique_ptr<AdService>{}; };
}

} // namespace ads

// The first duel screen: the own figure, score and rank, and the ways to the ranking, the guild ranking, the medal
// shop, the battle log and matching. While no duel event is held, only the shop opens.
#pragma once

#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/ui/binding/LayoutView.h"

#include <optional>

namespace QVN::Model::Dto {
struct PvPHunterDto;
}

namespace engine {
class BitmapText;
class Text;
} // namespace engine

namespace QVN::View {
class ButtonView;
} // namespace QVN::View

namespace QVN::PvP {

namespace PvPHelper {
/// A rank in decimal, or `fallback` when there is none or it is 0.
std::string rankToString(std::optional<int> rank, const std::string& fallback);
} // namespace PvPHelper

/// The guild ranking's web page in a dialog, closed by its OK.
class PvPGuildRankingView : public engine::Node, public HoldsLayout<PvPGuildRankingView> {
public:
    static constexpr const char* Layout = "PvP/Ranking/GuildRankingView.csb";
    static PvPGuildRankingView* create() { return engine::makeWithInit<PvPGuildRankingView>(); }
    bool init() override;
    void setCloseCallback(std::function<void()> callback) { _onClose = std::move(callback); }

private:
    void _createWebview();

    engine::Node* _webviewParent = nullptr;
    std::function<void()> _onClose;
};

class PvPTopScene : public NamedScreen<PvPTopScene, PvPBaseSubScene>, public HoldsLayout<PvPTopScene> {
public:
    static constexpr const char* Layout = "PvP/BattleTopSceneV2.csb";
    static constexpr const char* SceneIdentifier = "PvPTopScene";
    static constexpr const char* ClosedTitle = "確認";
    static constexpr const char* ClosedMessage =
        "闘技場イベントは開催されていません。\n\n最新の状態と異なる場合は、一旦ホーム画面にお戻り頂き、"
        "再度アクセスすることで最新の状態が反映される場合がございます。";
    /// Fresh enough to show without asking again.
    static constexpr unsigned StandingMaxAge = 300;
    using Back = std::function<void(PvPTopScene*)>;

    using PvPBaseSubScene::init;
    bool init(Director* director, IPvPSceneManager* manager, Back back);
    void onEnter() override;

    void showPvPRankingView();

private:
    void _initUI(engine::Node* container);
    void _updateButtonColor();
    void _loadStanding();
    void _showStanding(const Model::Dto::PvPHunterDto* standing);
    /// Puts a new `T` in this screen's place; its back brings a new top screen.
    template <class T>
    void _goTo();

    Back _back;
    engine::Text* _scoreText = nullptr;
    engine::BitmapText* _rankText = nullptr;
    View::ButtonView *_ranking = nullptr, *_guildRanking = nullptr, *_shop = nullptr, *_log = nullptr,
                     *_matching = nullptr;
};

} // namespace QVN::PvP

// The duel ranking: the top places and the places around the player's own, switched by the second header's side
// button with a short slide; and the ranking's rewards, pushed over it.
#pragma once

#include "game/base/Signal.h"
#include "game/features/pvp/PvPBaseSubScene.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {
class BaseRankingListView;
class ButtonView;
class RankingRewardListView;
} // namespace QVN::View

namespace QVN::PvP {

// Its content is read once from `init`; `onEnter` only sets the info bar again.
class PvPRankingRewardScene : public NamedScreen<PvPRankingRewardScene, PvPBaseSubScene>,
                              public HoldsLayout<PvPRankingRewardScene> {
public:
    static constexpr const char* Layout = "PvP/BattleRankingRewardScene.csb";
    static constexpr const char* SceneIdentifier = "PvPRankingRewardScene";
    using Back = std::function<void(PvPRankingRewardScene*)>;
    using Done = std::function<void(bool ok)>;

    using PvPBaseSubScene::init;
    // Returns false if the base or the layout fails. The using declaration above keeps the base's
    // `init` overloads visible, which this one would otherwise hide.
    bool init(Director* director, IPvPSceneManager* manager, Back back);
    void onEnter() override;

    void updateReward(Done done);

private:
    // Null until `init` has looked it up in the layout.
    View::RankingRewardListView* _list = nullptr;
};

class PvPRankingScene : public NamedScreen<PvPRankingScene, PvPBaseSubScene>, public HoldsLayout<PvPRankingScene> {
public:
    static constexpr const char* Layout = "PvP/BattleRankingScene.csb";
    static constexpr const char* SceneIdentifier = "PvPRankingScene";
    static constexpr unsigned RankingMaxAge = 120;
    /// Frames of the slide between the two lists.
    static constexpr int SwitchSteps = 7;
    enum ListType { TopList = 0, SelfList = 1 };
    using Back = std::function<void(PvPRankingScene*)>;
    using Done = std::function<void(bool ok)>;

    using PvPBaseSubScene::init;
    bool init(Director* director, IPvPSceneManager* manager, Back back);
    void onEnter() override;
    void update(float seconds) override;

    void toggleRankingType();
    // Refills both lists and the own row; `done` receives false when the read fails.
    void updateRanking(Done done);
    int getShownType() const { return _type; }
    bool isSwitching() const { return _switching; }

private:
    void _initUI(engine::Node* container);
    void _updateRankingViewType();
    void _updateAnimation();
    void _jumpToSelf();
    void _gotoStatusScene(const Model::Dto::HunterLiteDto& hunter);

    // Changes at the press, ahead of the picture, which `_step` brings after it.
    int _type = TopList;
    View::BaseRankingListView *_top = nullptr, *_self = nullptr;
    // Index into the rows around the player, not a rank; empty before the first successful read.
    std::optional<unsigned> _ownRow;
    std::vector<zadurodi::ScopedConnection> _connections;
    // True while `_step` has yet to reach the end that `_type` asks for, as of the last `update`.
    bool _switching = false;
    // Runs from 0, the top list fully shown, to `SwitchSteps`, the player's list fully shown.
    int _step = 0;
};

} // namespace QVN::PvP

// The screen after a won quest: the rewards, then what the equipment has gained, then the partners, if there were any.
// The server has already paid; this only shows it.
#pragma once

#include "game/base/Signal.h"
#include "game/records/HunterRequestDtos.h"
#include "game/ui/menu/BaseMenuScene.h"

namespace QVN {

namespace View {
class ButtonView;
class QuestResultExperienceView;
class QuestResultFriendView;
class QuestResultView;
class ReviewRequestLayer;
} // namespace View
namespace ViewModel {
class QuestResultViewModel;
}

class QuestResultScene : public BaseMenuScene {
public:
    /// The result of that room is being fetched when this returns.
    static engine::Scene* createScene(std::string roomId);

    QuestResultScene();
    using BaseMenuScene::init;
    bool init() override;
    /// The result's views run their own counts.
    void update(float) override {}

private:
    void _init(std::string roomId);
    void _onLoad();
    void _showResultView();
    void _showStatsView();
    void _showResultExperienceView();
    void _showResultFriendView();
    void _replaceBackScene();

    void _showReviewRequestView(const Callback& next);
    void _onReviewAnswer(Model::ReviewRequestUserActionType type, const Callback& next);
    void _sendReviewUserActionRequest(Model::ReviewRequestUserActionType type, const std::function<void(bool)>& done);

    void _sendFriendRequest(const Model::Dto::HunterLiteDto& partner, View::ButtonView* button);
    void _sendAllFriendRequest();

    std::shared_ptr<ViewModel::QuestResultViewModel> _viewModel;
    View::QuestResultView* _resultView = nullptr;
    View::ReviewRequestLayer* _reviewLayer = nullptr;
    View::QuestResultExperienceView* _experienceView = nullptr;
    View::QuestResultFriendView* _friendView = nullptr;
    std::vector<zadurodi::ScopedConnection> _connections;
};

} // namespace QVN

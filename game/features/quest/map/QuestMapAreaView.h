// The area map: one area at a time, with its stages, roads and clouds, the player's hunter and the other hunters.
// A tap on an open stage walks the hunter there and reports the quest. The rules are the view model's.
#pragma once

#include "game/base/Event.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

#include <map>

namespace engine {
class ScrollView;
class Widget;
} // namespace engine

namespace QVN {

class QuestMapAvatarView;
namespace Model::Dto {
struct AreaQuestDto;
}
namespace View {
class QuestMapModeButtonView;
}
namespace ViewModel {
class QuestMapAreaViewModel;
}

class QuestMapAreaView : public engine::Node, public HoldsLayout<QuestMapAreaView>, public System::EventListener {
public:
    std::function<void(int areaId, int areaQuestId)> onSelectQuest;
    std::function<void(int areaId, int)> onPressAreaGacha;
    std::function<void()> onPressEventQuest;
    /// An area could not be shown, most likely because its pack did not download; `retry` loads it again.
    std::function<void(std::function<void()> retry)> onAreaMissing;

    static QuestMapAreaView* create(const engine::Rect& contentRect);

    void onEnter() override;
    void onExit() override;
    /// A hunter's row that arrives after the area was drawn (the end of a quest) opens its stages and roads.
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

private:
    struct Stage {
        bool isBoss = false;
        engine::Ref<engine::Node> node;
        unsigned questId = 0, nextQuestId = 0;
        engine::Ref<engine::Node> road; ///< To the next stage; none for a stage without a way on.
    };
    using Done = std::function<void(bool loaded)>;

    void _init(const engine::Rect& contentRect);
    void _initWorldNavigatorView(const engine::Rect& contentRect);
    void _initBannerView(const engine::Rect& contentRect);
    void _initTouchListener();

    void _initArea(Done done);
    void _loadZip(int areaId, Done done);
    engine::ScrollView* _createArea(int areaId);
    void _addStage(int areaId, unsigned number, const Model::Dto::AreaQuestDto& quest);
    engine::Node* _addRoad(engine::Node* roads, unsigned fromStage, bool isOpen);
    void _openStages();
    void _addAvatar();
    void _switchArea(int direction);
    void _prevArea();
    void _nextArea();

    void _updateArea();
    void _updateModeButton();
    void _updateNodes();
    void _updateEventButton();
    void _updateFriend();
    void _removeFriendMarkers();
    void _updateFriendView(unsigned stage, const std::vector<Model::Dto::HunterLiteDto>& hunters);
    void _focusHunter();
    void _onPressStage(int areaId, unsigned stage, unsigned normalQuestId);

    std::shared_ptr<ViewModel::QuestMapAreaViewModel> _viewModel;
    engine::Node *_mapRoot = nullptr, *_navigator = nullptr;
    View::QuestMapModeButtonView* _modeButton = nullptr;
    engine::Widget* _eventQuestButton = nullptr;
    bool _loading = false, _inputEnabled = true;

    // Of the area that is shown; empty while one loads.
    engine::ScrollView* _scrollView = nullptr;
    engine::Node* _stageContainer = nullptr;
    QuestMapAvatarView* _avatar = nullptr;
    std::map<unsigned, Stage> _stages;
    std::vector<engine::Ref<engine::Node>> _friendMarkers;
};

} // namespace QVN

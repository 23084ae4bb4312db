// The co-op history: the hunters the player last played quests with, newest first, each opening that hunter's status.
#pragma once

#include "game/features/friends/FriendViews.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/PageRequestDto.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN {

namespace View {

/// A hunter played with: the plate of the friend lists, whether that hunter is a friend or of the player's guild, and
/// the quest played together with its date.
class VezuLogListItem : public engine::Widget, public HoldsLayout<VezuLogListItem> {
public:
    static constexpr const char* Layout = "Friend/VezuLogList/VezuLogListItem.csb";

    /// Null when the layout is missing.
    static VezuLogListItem* createLayer() { return engine::makeWithInit<VezuLogListItem>(); }
    static VezuLogListItem* createLayer(const Model::Dto::HunterLiteDto& hunter)
    {
        return engine::makeWithInit<VezuLogListItem>(hunter);
    }
    static VezuLogListItem* create() { return createLayer(); }
    bool init() override;
    bool init(const Model::Dto::HunterLiteDto& hunter);

    void setAvatarInfo(const Model::Dto::HunterLiteDto& hunter);

private:
    engine::Node* _root = nullptr;
    engine::Node* _thumbnail = nullptr;
};

class VezuLogListView : public HunterRowsView<VezuLogListView, VezuLogListItem> {
public:
    static constexpr const char* Layout = "Friend/VezuLogList/VezuLogListView.csb";
    static void fill(VezuLogListItem* item, const Model::Dto::HunterLiteDto& hunter) { item->setAvatarInfo(hunter); }
};

} // namespace View

namespace ViewModel {

class VezuLogListViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<VezuLogListViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;
    /// The latest partners, as many as the row gives in one page.
    static constexpr unsigned Limit = Model::Dto::VezuLogPageRequestDto::LargestPage;

    /// The first page only. A failure keeps the rows held before.
    void RequestAllVezuHistory(Done done, engine::Node* owner);
    const std::vector<Model::Dto::HunterLiteDto>& GetAllList() const { return _rows; }
    /// Null for an index past the rows.
    const Model::Dto::HunterLiteDto* GetHunterLiteDto(unsigned index) const
    {
        return index < _rows.size() ? &_rows[index] : nullptr;
    }

private:
    unsigned _ownId();

    std::vector<Model::Dto::HunterLiteDto> _rows;
    unsigned _hunterId = 0;
};

} // namespace ViewModel

class VezuLogListScene : public MenuScreen<VezuLogListScene>,
                         public SubSceneHelper<VezuLogListScene>,
                         public HoldsLayout<VezuLogListScene> {
public:
    static constexpr const char* SceneIdentifier = "VezuLogListScene";
    static constexpr auto Page = Model::InfoBarPageId::CoopHistory;
    static constexpr const char* Layout = "Friend/VezuLogList/VezuLogListContentLayer.csb";

    VezuLogListScene();
    ~VezuLogListScene() override;
    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }

    bool init() override;
    void onEnter() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

    void RequestAllList();
    void updateVezuLogList();

private:
    void _openStatus(int index);

    std::shared_ptr<ViewModel::VezuLogListViewModel> _viewModel;
    engine::Node* _centerPanel = nullptr;
    View::VezuLogListView* _list = nullptr;
};

} // namespace QVN

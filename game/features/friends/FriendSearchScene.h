// The friend search: the player's own code, a field for another hunter's code, and the hunter found as one row.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/ServiceDtos.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/viewmodel/BaseViewModel.h"
#include "platform/engine/widgets/TextInput.h"

#include <optional>
#include <vector>

namespace QVN {

namespace View {
class FriendListItem;
class UIListView;

class FriendSearchListView : public LayoutView<FriendSearchListView> {
public:
    static constexpr const char* Layout = "Friend/FriendSearch/FriendSearchListView.csb";

    void setViewData(const std::vector<Model::Dto::HunterLiteDto>& rows);
    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }

private:
    void bind() override;

    std::vector<engine::Ref<FriendListItem>> _items;
    std::function<void(int)> _onSelect;
    UIListView* _list = nullptr;
};
} // namespace View

/// Says that no hunter has the code.
class SearchNotFoundLayer : public BaseLayer, public HoldsLayout<SearchNotFoundLayer> {
public:
    static constexpr const char* Layout = "Friend/FriendSearch/SearchNotFoundLayer.csb";

    static SearchNotFoundLayer* create() { return engine::makeWithInit<SearchNotFoundLayer>(); }
    bool init() override;
    void setCloseCallback(std::function<void()> close) { _close = std::move(close); }

private:
    std::function<void()> _close;
};

namespace ViewModel {
class FriendSearchViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<FriendSearchViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

    static std::string GetHunterCode();
    /// Drops the last result first. A code that nobody has succeeds without one.
    void RequestFriendSearch(const std::string& code, Done done);
    bool HaveFriendSearchResult() const { return _result.has_value(); }
    const Model::Dto::HunterLiteDto& GetSearchResult() const { return *_result; }

    /// The friend search's campaign banners. A failure keeps those held before.
    void bannersGetRequest(Done done);
    /// Of the first banner; 0 without one.
    unsigned getBannerRelationId() const { return _banners.empty() ? 0 : _banners.front().relation_id; }
    /// The first banner's picture, once it is on the device. Nothing without a banner or when it cannot be had.
    void BannerDownload(std::function<void(const std::string& imagePath)> done);

private:
    std::optional<Model::Dto::HunterLiteDto> _result;
    std::vector<Model::Dto::BannerDto> _banners;
};
} // namespace ViewModel

class FriendSearchScene : public MenuScreen<FriendSearchScene>,
                          public engine::EditBoxDelegate,
                          public SubSceneHelper<FriendSearchScene>,
                          public HoldsLayout<FriendSearchScene> {
public:
    static constexpr const char* SceneIdentifier = "FriendSearchScene";
    static constexpr auto Page = Model::InfoBarPageId::FriendSearch;
    static constexpr const char* Layout = "Friend/FriendSearch/FriendSearchContentLayer.csb";

    FriendSearchScene();
    ~FriendSearchScene() override;
    static engine::Scene* createScene() { return SubSceneHelper::createScene(); }

    bool init() override;
    void onEnter() override;

    void editBoxEditingDidEnd(engine::EditBox*) override;
    void editBoxReturn(engine::EditBox*) override;

private:
    void requestHunterCodeSearch(const std::string& code);
    void createSearchResultList();
    void updateSearchResultList();
    void showNotFoundDialog();
    void getBanners();
    void loadBanner();
    void openInvitation();

    std::shared_ptr<ViewModel::FriendSearchViewModel> _viewModel;
    engine::Node* _centerPanel = nullptr;
    engine::Node* _frame = nullptr;
    engine::Node* _banner = nullptr;
    engine::Node* _bannerSprite = nullptr;
    engine::EditBox* _editBox = nullptr;
    View::FriendSearchListView* _list = nullptr;
    std::vector<Model::Dto::HunterLiteDto> _rows;
};

} // namespace QVN

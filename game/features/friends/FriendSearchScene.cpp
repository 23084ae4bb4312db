#include "game/features/friends/FriendSearchScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/friends/FriendTopScene.h"
#include "game/features/friends/InvitationScene.h"
#include "game/features/friends/VezuLogListScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/touch/TouchbleSprite.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;

namespace {

void runScene(engine::Scene* scene)
{
    if (scene)
        engine::director().replaceScene(scene);
}

} // namespace

void View::FriendSearchListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->setEnableReuse(false);
    _list->getItemNum = [this](UIListView*) { return unsigned(_items.size()); };
    _list->getItemSize = [this](UIListView*, unsigned index) {
        return index < _items.size() ? _items[index]->getContentSize() : engine::Size();
    };
    _list->createItem = [this](UIListView*, unsigned index) -> engine::Node* {
        return index < _items.size() ? _items[index].get() : nullptr;
    };
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

void View::FriendSearchListView::setViewData(const std::vector<HunterLiteDto>& rows)
{
    lazyInit();
    _items.clear();
    for (const HunterLiteDto& row : rows)
        if (FriendListItem* item = FriendListItem::createLayer(row, 0))
            _items.emplace_back(item);
    if (_list)
        _list->updateView(true);
}

bool SearchNotFoundLayer::init()
{
    engine::Node* layout = createLayout();
    if (!BaseLayer::init() || !layout)
        return false;
    addChild(layout);
    for (const char* name : {"PanelBack/SpriteBase/BtnClose", "PanelBack/SpriteBase/BtnBack"})
        if (auto* button = childOf<View::ButtonView>(layout, name))
            button->pressAction = weakly(this, [this] {
                SoundController::ButtonSE();
                Maybe::call(_close);
            });
    return true;
}

std::string ViewModel::FriendSearchViewModel::GetHunterCode()
{
    return Model::HunterModel::getInstance()->GetHunter().code;
}

void ViewModel::FriendSearchViewModel::RequestFriendSearch(const std::string& code, Done done)
{
    _result.reset();
    Model::API::CodeSearchRequest(code).send(
        weakly(this, [this, done](const ErrorCodeDto& error, std::optional<HunterLiteDto>& hunter) {
            if (error.succeeded())
                _result = hunter;
            Maybe::call(done, error.succeeded(), error);
        }));
}

void ViewModel::FriendSearchViewModel::bannersGetRequest(Done done)
{
    Model::API::BannersGetRequest(Model::BannerCategory::FriendSearch)
        .send(weakly(this, [this, done](const ErrorCodeDto& error, std::vector<Model::Dto::BannerDto>& banners) {
            if (error.succeeded())
                _banners = std::move(banners);
            Maybe::call(done, error.succeeded(), error);
        }));
}

void ViewModel::FriendSearchViewModel::BannerDownload(std::function<void(const std::string&)> done)
{
    using Model::Assets::AssetEventObject;
    if (_banners.empty())
        return;
    Model::Assets::AssetDownloadManager::getInstance()->AddDownloadQueue(
        "banners/b_" + std::to_string(_banners.front().id) + ".png",
        weakly(this,
               [done](const AssetEventObject& event) {
                   if (event.code == AssetEventObject::EventCode::Downloaded ||
                       event.code == AssetEventObject::EventCode::AlreadyDownloaded)
                       Maybe::call(done, event.path);
               }),
        false, true);
}

FriendSearchScene::FriendSearchScene() : _viewModel(std::make_shared<ViewModel::FriendSearchViewModel>()) {}
FriendSearchScene::~FriendSearchScene() = default;

bool FriendSearchScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "フレンド検索", [](BaseMenuScene*) { runScene(FriendTopScene::createScene()); }, true);
    engine::Node* content = HoldsLayout<FriendSearchScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());

    _frame = childOf(_centerPanel, "Sp_Frame");
    Maybe::setString(childOf<engine::Text>(_frame, "TxSelfId"), _viewModel->GetHunterCode());
    if (auto* field = childOf<engine::TextInput>(_frame, "TextField")) {
        _editBox = engine::EditBox::create(field->getContentSize(), "res/images/Common/alpha0.png");
        _editBox->setFontName(field->getFontName());
        _editBox->setFontSize(field->getFontSize());
        _editBox->setAnchorPoint(field->getAnchorPoint());
        _editBox->setPosition(field->getPosition());
        _editBox->setPlaceholder(field->getPlaceholder());
        _editBox->setPlaceholderColor(field->getPlaceholderColor());
        _editBox->setTextColor(field->getPlaceholderColor());
        _editBox->setInputMode(engine::TextInput::InputMode::Numeric);
        _editBox->setDelegate(this);
        _editBox->setName("TextField");
        field->removeFromParent();
        _frame->addChild(_editBox);
    }
    if (auto* search = childOf<View::ButtonView>(_frame, "BtnSearch"))
        search->pressAction = weakly(this, [this] {
            Helper::Platform::hideNaviBarAndStatusBar();
            if (_editBox && !_editBox->getString().empty())
                requestHunterCodeSearch(_editBox->getString());
        });
    if (auto* history = childOf<View::ButtonView>(_frame, "BtnVezu"))
        history->pressAction = [](View::ButtonView*) { runScene(VezuLogListScene::createScene()); };
    _banner = childOf(_centerPanel, "NodeBanner");
    Maybe::setVisible(_banner, !Model::context().system.isReviewMode);
    createSearchResultList();
    return true;
}

void FriendSearchScene::onEnter()
{
    MenuScreen::onEnter();
    if (!Model::context().system.isReviewMode)
        getBanners();
}

void FriendSearchScene::getBanners()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->bannersGetRequest(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
            if (end(ok, error))
                loadBanner();
        }));
    });
}

void FriendSearchScene::loadBanner()
{
    if (_bannerSprite)
        _bannerSprite->removeFromParent();
    _bannerSprite = nullptr;
    _viewModel->BannerDownload(weakly(this, [this](const std::string& path) {
        auto* banner = View::Common::TouchbleSprite::create(path);
        if (!banner || !_banner)
            return;
        if (_bannerSprite)
            _bannerSprite->removeFromParent();
        banner->setTouchBeganScaleUp(false);
        banner->setAnchorPoint({0, 0});
        banner->setName("Banner");
        banner->setTouchCallBack(weakly(this, &FriendSearchScene::openInvitation));
        _banner->addChild(banner);
        _bannerSprite = banner;
    }));
}

void FriendSearchScene::openInvitation()
{
    SubDirector* director = getManagingSubDirector();
    if (!director)
        return;
    director->pushSubScene(InvitationScene::createSubScene(director, _viewModel->getBannerRelationId(),
                                                           [director] { director->popSubScene(); }));
}

void FriendSearchScene::editBoxEditingDidEnd(engine::EditBox*)
{
    Helper::Platform::hideNaviBarAndStatusBar();
}

void FriendSearchScene::editBoxReturn(engine::EditBox*)
{
    Helper::Platform::hideNaviBarAndStatusBar();
}

void FriendSearchScene::createSearchResultList()
{
    engine::Node* host = childOf(_centerPanel, "NodeListView");
    _list = View::FriendSearchListView::create();
    if (!host || !_list)
        return;
    _list->setAnchorPoint({0.5f, 1.0f});
    _list->setSelectCallback(weakly(this, [this](int index) {
        if (index < 0 || size_t(index) >= _rows.size())
            return;
        runScene(Routes::otherStatus(_rows[size_t(index)], Routes::StatusCameFrom::List,
                                     [] { runScene(FriendSearchScene::createScene()); }));
    }));
    _list->setVisible(false);
    host->addChild(_list);
}

void FriendSearchScene::requestHunterCodeSearch(const std::string& code)
{
    _viewModel->RequestFriendSearch(code, weakly(this, [this](bool ok, const ErrorCodeDto&) {
                                        if (!ok)
                                            return showSimpleInputDialog("", "通信エラー", {}, {});
                                        if (_viewModel->HaveFriendSearchResult())
                                            return updateSearchResultList();
                                        Maybe::setVisible(_list, false);
                                        Maybe::setVisible(_banner, true);
                                        showNotFoundDialog();
                                    }));
}

void FriendSearchScene::updateSearchResultList()
{
    Maybe::setVisible(_banner, false);
    _rows = {_viewModel->GetSearchResult()};
    if (!_list)
        return;
    _list->setViewData(_rows);
    _list->setVisible(true);
}

void FriendSearchScene::showNotFoundDialog()
{
    SearchNotFoundLayer* dialog = SearchNotFoundLayer::create();
    if (!dialog)
        return;
    addTopLayer(dialog);
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    dialog->setCloseCallback(weakly(this, [this, shown, dialog] {
        if (shown.lock())
            removeTopLayer(dialog);
    }));
}

} // namespace QVN

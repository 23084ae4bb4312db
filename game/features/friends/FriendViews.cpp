#include "game/features/friends/FriendViews.h"

#include "game/base/TimeHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

using Model::Dto::HunterLiteDto;
using Model::Dto::WeaponType;

/// A dialog button: its sound, then its callback when one is set.
void bindDialogButton(engine::Node* root, std::string_view path, std::function<void()> sound,
                      std::function<void()> action)
{
    if (auto* button = childOf<ButtonView>(root, path))
        button->pressAction = [sound = std::move(sound), action = std::move(action)](ButtonView*) {
            sound();
            Maybe::call(action);
        };
}

} // namespace

std::string weaponTypeIconFile(WeaponType type)
{
    static constexpr std::string_view Folder = "images/Common/Equip/";
    static const std::pair<WeaponType, std::string_view> Files[] = {
        {WeaponType::Sword, "equip_type_sword.png"}, {WeaponType::LongSword, "equip_type_longsword.png"},
        {WeaponType::Gun, "equip_type_gun.png"},     {WeaponType::Bow, "equip_type_bow.png"},
        {WeaponType::Magic, "equip_type_magic.png"}, {WeaponType::Orb, "equip_type_orb.png"}};
    for (const auto& [known, file] : Files)
        if (known == type)
            return std::string(Folder) + std::string(file);
    return std::string(Folder);
}

FriendListItem* FriendListItem::createLayer()
{
    auto* item = engine::make<FriendListItem>();
    return item && item->_load() ? item : nullptr;
}

FriendListItem* FriendListItem::createLayer(const HunterLiteDto& hunter, int)
{
    FriendListItem* item = createLayer();
    if (item)
        item->setAvatarInfo(hunter, 0);
    return item;
}

bool FriendListItem::_load()
{
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    setRootLayer(childOf(layout, "container"));
    setContentSize(layout->getContentSize());
    addChild(layout);
    return _root != nullptr;
}

void FriendListItem::updateAvatarView(const HunterLiteDto& hunter)
{
    engine::Node* holder = childOf(_root, "avatarContainer");
    if (!holder)
        return;
    if (_avatar)
        _avatar->removeFromParent();
    _avatar = AvatarThumbnailView::create(hunter);
    if (_avatar) {
        _avatar->setPosition(145, 55);
        holder->addChild(_avatar);
    }
}

void FriendListItem::setAvatarInfo(const HunterLiteDto& hunter, int)
{
    updateAvatarView(hunter);
    Maybe::setString(childOf<engine::Text>(_root, "SpFrameLv/TxLevel"), std::to_string(hunter.level));
    if (auto* icon = childOf<engine::Sprite>(_root, "SpFrameLv/SpWeaponType")) {
        const std::string file = weaponTypeIconFile(hunter.weapon_type);
        // The folder alone is no picture: the icon is then left out rather than drawn from nothing.
        icon->setVisible(file.ends_with(".png") && icon->setImage(file));
    }
    Maybe::setString(childOf<engine::Text>(_root, "TxName"), hunter.name);
    Maybe::setString(childOf<engine::Text>(_root, "TxTitle"),
                     Model::CommendsModel::getInstance()->GetCommendName(hunter.commend_id));
    Maybe::setString(childOf<engine::Text>(_root, "TxLastLogin"),
                     Helper::TimeHelper::GetLastLoginTime(hunter.last_accessed_at));
    Maybe::setString(childOf<engine::Text>(_root, "TxTotalPower"), std::to_string(hunter.total_power));
    Maybe::setString(childOf<engine::Text>(_root, "TxComment"), hunter.introduction);
}

void FriendListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    const FriendListItem* sample = FriendListItem::createLayer();
    const engine::Size size = sample ? sample->getContentSize() : engine::Size(600, 160);
    _list->reuseItems<FriendListItem>(size, _rows, [this](FriendListItem* item, unsigned index) {
        if (index < _rows.size())
            item->setAvatarInfo(_rows[index], 0);
    });
    _list->createReusableItem = [](UIListView*) -> engine::Node* { return FriendListItem::createLayer(); };
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

void FriendListView::setViewData(const std::vector<HunterLiteDto>& rows)
{
    lazyInit();
    _rows = rows;
    if (!_list)
        return;
    _list->resetAllItem();
    _list->updateView(true);
    _list->jumpToTop();
}

void FriendListView::setNoDataLabelText(const std::string& text)
{
    lazyInit();
    if (_list)
        _list->changeNoDataLabel(text);
}

FriendApprovalLayer* FriendApprovalLayer::create(const HunterLiteDto& hunter)
{
    return engine::makeWithInit<FriendApprovalLayer>(hunter);
}

bool FriendApprovalLayer::init(const HunterLiteDto& hunter)
{
    engine::Node* layout = createLayout();
    if (!BaseLayer::init() || !layout)
        return false;
    addChild(layout);
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    Maybe::setString(childOf<engine::Text>(base, "TxMessage"),
                     hunter.name + "さんからの\nフレンド申請を承認しますか？");
    const auto decide = [] { SoundController::getInstance()->PlaySE(SEList::Decide); };
    const unsigned id = hunter.id;
    bindDialogButton(base, "BtnClose", decide, weakly(this, [this] { Maybe::call(_close); }));
    bindDialogButton(base, "BtnOk", decide, weakly(this, [this, id] { Maybe::call(_approve, id); }));
    bindDialogButton(base, "BtnNg", decide, weakly(this, [this, id] { Maybe::call(_refuse, id); }));
    return true;
}

void FriendApprovalLayer::setCloseCallback(std::function<void()> close, HunterAction approve, HunterAction refuse)
{
    _close = std::move(close);
    _approve = std::move(approve);
    _refuse = std::move(refuse);
}

FriendSendRequestLayer* FriendSendRequestLayer::create(const HunterLiteDto& hunter)
{
    return engine::makeWithInit<FriendSendRequestLayer>(hunter);
}

bool FriendSendRequestLayer::init(const HunterLiteDto& hunter)
{
    engine::Node* layout = createLayout();
    if (!BaseLayer::init() || !layout)
        return false;
    addChild(layout);
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    Maybe::setString(childOf<engine::Text>(base, "TxMessage"),
                     hunter.name + "さんへの\nフレンド申請を取り消しますか？");
    const unsigned id = hunter.id;
    bindDialogButton(base, "BtnClose", &SoundController::ButtonNegativeSE,
                     weakly(this, [this] { Maybe::call(_close); }));
    bindDialogButton(base, "BtnSuccess", &SoundController::ButtonSE,
                     weakly(this, [this, id] { Maybe::call(_withdraw, id); }));
    return true;
}

void FriendSendRequestLayer::setCloseCallback(std::function<void()> close, HunterAction withdraw)
{
    _close = std::move(close);
    _withdraw = std::move(withdraw);
}

} // namespace QVN::View

namespace QVN {

void registerFriendViews()
{
    registerView<View::FriendListView>();
}

} // namespace QVN

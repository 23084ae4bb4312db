/*
 * Builds the popups that offer parts and voices: each loads its layout, puts a list view into it
 * and fills that with row nodes made from the records. A tap runs from the list widget to the list
 * view, which moves the mark, then to the popup and on to the callback its owner has set. The list
 * view holds the rows, and the widget asks for them by index.
 */
#include "game/features/title/avatar/AvatarLists.h"

#include "game/render/avatar/AvatarView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace {

void showSqueezed(engine::Text* text, const std::string& string)
{
    constexpr float MaxWidth = 178;
    if (!text)
        return;
    text->setString(string);
    // Text up to 178 wide keeps a scale of 1; at 356 the scale is 178 / 356 = 0.5. The string has
    // to be set first, because the width is measured from it.
    text->setScaleX(MaxWidth / std::max(MaxWidth, text->getContentSize().width));
}

const char* iconOf(Model::PartsGroup group)
{
    using enum Model::PartsGroup;
    switch (group) {
    case Face: return "icon_face.png";
    case EyeColor: return "icon_eyecolor.png";
    case Hairdo: return "icon_hairdo.png";
    case HairColor: return "icon_haircolor.png";
    default: return "icon_skincolor.png";
    }
}

} // namespace

namespace View {

bool AvatarListItem::initWithLayout(const char* layout)
{
    Node* root = createLayout(layout);
    if (!root || !Panel::init())
        return false;
    _panelBase = childOf(root, "PanelBase");
    _selectedFrame = root->getChildByName("SpSelectedFrame");
    changeSelectFrame(false);
    setContentSize(root->getContentSize());
    addChild(root);
    return true;
}

bool AvatarPartsListItem::init(const Record& hunter)
{
    if (!initWithLayout(Layout))
        return false;
    setAvatarInfo(hunter);
    return true;
}

void AvatarPartsListItem::setAvatarInfo(const Record& hunter)
{
    Node* holder = Maybe::getChildByName<Node>(_panelBase, "NodeAvatar");
    if (!holder)
        return;
    AvatarView* avatar = AvatarView::create(AvatarViewParam(hunter));
    avatar->setScale(0.8f);
    avatar->setPosition(-10, 5);
    avatar->play("wait_mypage");
    // Played and then paused, so that the row shows a pose of this motion without moving.
    avatar->pauseMotion();
    avatar->setLoadingSpritePosition({5, 120});
    holder->removeAllChildren();
    holder->addChild(avatar);
}

bool AvatarVoiceListItem::init(const Record& voice)
{
    if (!initWithLayout(Layout))
        return false;
    setVoiceInfo(voice);
    return true;
}

void AvatarVoiceListItem::setVoiceInfo(const Record& voice)
{
    showSqueezed(childOf<engine::Text>(_panelBase, "TxVoiceName"), voice.name);
    auto* actor = childOf<engine::Text>(_panelBase, "TxCv");
    showSqueezed(actor, "CV." + voice.cv_name);
    // Without a name the line would read just "CV.", so it is hidden.
    Maybe::setVisible(actor, !voice.cv_name.empty());
}

void AvatarListViewBase::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->getItemNum = [this](UIListView*) { return unsigned(_items.size()); };
    _list->getItemSize = [this](UIListView*, unsigned row) { return _items[row]->getContentSize(); };
    // The rows exist already and are handed out as they are, so the widget's row numbers are
    // indexes into `_items`, the same ones that the mark and the select callback use.
    _list->createItem = [this](UIListView*, unsigned row) -> Node* { return _items[row]; };
    _list->setOnTap([this](unsigned row) {
        changeSelectIndex(int(row));
        Maybe::call(_onSelect, int(row));
    });
}

void AvatarListViewBase::setItems(int selectedIndex, Items items)
{
    // Has to come before `_list` is tested below, because bind() is what sets it.
    lazyInit();
    _items = std::move(items);
    changeSelectIndex(selectedIndex);
    if (_list) {
        _list->resetAllItem();
        _list->updateView(true);
    }
}

void AvatarListViewBase::changeSelectIndex(int index)
{
    // An index that matches no row, such as AvatarDraft::NoRow, clears every mark.
    for (int row = 0; row < int(_items.size()); ++row)
        _items[row]->changeSelectFrame(row == index);
}

} // namespace View

engine::Node* AvatarListLayer::initWithList(const char* layout, View::AvatarListViewBase* list)
{
    Node* root = createLayout(layout);
    Node* panel = childOf(root, "PanelBase");
    Node* holder = childOf(panel, "frameBack/NodeListView");
    if (!holder || !list || !Panel::init())
        return nullptr;
    // Both callbacks are looked up when they fire, not when they are bound here, so the owner may
    // set them after init and empty them while the popup slides out.
    if (auto* close = childOf<View::ButtonView>(panel, "BtnClose"))
        close->pressAction = weakly(this, [this] { Maybe::call(_onClose); });
    list->setSelectCallback(weakly(this, [this](int row) { Maybe::call(_onSelect, row); }));
    list->setPosition(20, 0);
    holder->addChild(list);
    addChild(root);
    return panel;
}

bool PartsListLayer::init(int selectedRow, Model::PartsGroup group, const Previews& previews)
{
    auto* list = View::AvatarPartsListView::create();
    Node* panel = initWithList(Layout, list);
    // The list may be filled only once it hangs in the popup; on null it was not added to
    // anything.
    if (!panel)
        return false;
    if (auto* icon = childOf<engine::Sprite>(panel, "SpPartsType"))
        icon->setImage(std::string("images/AvatarMaking/") + iconOf(group));
    list->setViewData(selectedRow, previews);
    return true;
}

bool VoiceListLayer::init(int selectedRow, const AvatarDraft::Voices& voices)
{
    auto* list = View::AvatarVoiceListView::create();
    if (!initWithList(Layout, list))
        return false;
    list->setViewData(selectedRow, voices);
    return true;
}

void VoiceListLayer::changeSpriteFile(const std::string& path)
{
    engine::textures().load(path);
}

} // namespace QVN

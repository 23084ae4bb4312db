/*
 * Shows hunters, guild members or applications as rows of one reusable list. `setViewData` picks
 * the mode through its overload, copies the rows and refreshes the list, which then asks back
 * through the callbacks set in `bind` for the count, the size and the content of its rows. Each
 * kind of record ends in `_showHunter`, which fills the part they share. Since rows are reused, a
 * fill has to overwrite or clear what the previous one left.
 */
#include "game/features/guild/GuildMemberListView.h"

#include "game/base/TimeHelper.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/records/GuildTypes.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

using Model::Dto::GuildMemberApplyDto;
using Model::Dto::GuildMemberDto;
using Model::Dto::HunterDto;
using Model::Dto::HunterLiteDto;
namespace GuildRank = Model::GuildRank;

// Set as the thumbnail's position inside "avatarContainer", so it is relative to that node and not
// to the row.
constexpr engine::Vec2 ThumbnailPlace{145, 55};

void setText(engine::Node* root, std::string_view path, const std::string& text)
{
    Maybe::setString(childOf<engine::Text>(root, path), text);
}

} // namespace

GuildMemberListItem* GuildMemberListItem::createLayer(bool isMyGuild)
{
    return engine::makeWithInit<GuildMemberListItem>(isMyGuild);
}

GuildMemberListItem* GuildMemberListItem::createLayer(const GuildMemberDto& member, bool isMyGuild)
{
    GuildMemberListItem* row = createLayer(isMyGuild);
    // A null row means the layout failed to load or had no container; it is passed on to the
    // caller unfilled.
    if (row)
        row->updateAvatarInfo(member);
    return row;
}

GuildMemberListItem* GuildMemberListItem::createLayer(const GuildMemberApplyDto& application, bool isMyGuild)
{
    GuildMemberListItem* row = createLayer(isMyGuild);
    // A row made this way has no place in a list, so its avatar taps report index 0.
    if (row)
        row->updateAvatarInfo(application, 0);
    return row;
}

GuildMemberListItem* GuildMemberListItem::createLayer(const HunterDto& hunter, bool isMyGuild)
{
    GuildMemberListItem* row = createLayer(isMyGuild);
    if (row)
        row->updateAvatarInfo(hunter);
    return row;
}

bool GuildMemberListItem::init(bool isMyGuild)
{
    // The layout is chosen once, here; a row cannot change between the two kinds later.
    engine::Node* layout = engine::loadLayoutAs<engine::Node>(isMyGuild ? FileNameMyGuild : FileNameNormal);
    if (!Widget::init() || !layout)
        return false;
    _root = childOf(layout, "container");
    _isMyGuild = isMyGuild;
    setContentSize(layout->getContentSize());
    // Lists place a row by its lower-left corner.
    setAnchorPoint({0, 0});
    addChild(layout);
    // A layout without "container" fails the row, because each later lookup starts from `_root`.
    return _root != nullptr;
}

void GuildMemberListItem::updateAvatarView(engine::Node* thumbnail)
{
    engine::Node* holder = childOf(_root, "avatarContainer");
    if (!holder)
        return;
    // The old thumbnail must go before the pointer is overwritten, or it would stay in the holder
    // under the new one. Passing null just empties the holder.
    if (_thumbnail)
        _thumbnail->removeFromParent();
    _thumbnail = thumbnail;
    if (!thumbnail)
        return;
    thumbnail->setPosition(ThumbnailPlace);
    holder->addChild(thumbnail);
    if (auto* widget = dynamic_cast<engine::Widget*>(holder))
        widget->setTouchEnabled(false);
}

void GuildMemberListItem::_showHunter(const HunterLiteDto* hunter)
{
    // A recycled row must not keep the hunter it showed before.
    updateAvatarView(hunter ? AvatarThumbnailView::create(*hunter) : nullptr);
    // Without a hunter, the empty record supplies a blank name and introduction. Level and power
    // are blanked explicitly, as converting their numbers would give text such as "0".
    const HunterLiteDto shown = hunter ? *hunter : HunterLiteDto{};
    setText(_root, "SpFrameLv/TxLevel", hunter ? std::to_string(shown.level) : "");
    if (auto* weapon = childOf<engine::Sprite>(_root, "SpFrameLv/SpWeaponType")) {
        weapon->setVisible(hunter != nullptr);
        if (hunter)
            weapon->setImage(FriendListItem::weaponTypeImage(unsigned(shown.weapon_type)));
    }
    setText(_root, "TxName", shown.name);
    setText(_root, "TxTitle", hunter ? Model::CommendsModel::getInstance()->GetCommendName(shown.commend_id) : "");
    setText(_root, "TxLastLogin", hunter ? Helper::TimeHelper::GetLastLoginTime(shown.last_accessed_at) : "");
    setText(_root, "TxTotalPower", hunter ? std::to_string(shown.total_power) : "");
    setText(_root, "TxComment", shown.introduction);
}

void GuildMemberListItem::_showBand(uint32_t rank)
{
    auto* band = childOf<engine::Sprite>(_root, "SpPositionBand");
    if (!band)
        return;
    // Hidden first, so that a reused row loses the band of the member it showed before; the return
    // below then leaves it hidden. Only rows of the own guild show a band.
    band->setVisible(false);
    if (!_isMyGuild || (rank != GuildRank::Master && rank != GuildRank::SubMaster))
        return;
    const bool master = rank == GuildRank::Master;
    band->setVisible(true);
    band->setImage(master ? "images/Guild/frame_guildmaster_band.png" : "images/Guild/frame_submaster_band.png");
    setText(band, "TxPosition", master ? "ギルドマスター" : "サブマスター");
}

void GuildMemberListItem::updateAvatarInfo(const GuildMemberDto& member)
{
    // A member may come without a hunter: the hunter's part is then blank, while the funds and the
    // band are still filled.
    _showHunter(member.hunter ? &*member.hunter : nullptr);
    setText(_root, "TxTotalPower_0", std::to_string(member.funds.gold));
    _showBand(member.rank);
}

void GuildMemberListItem::updateAvatarInfo(const GuildMemberApplyDto& application, unsigned index)
{
    _showHunter(application.hunter ? &*application.hunter : nullptr);
    _showBand(0);
    // Has to follow `_showHunter`, which replaces the thumbnail that the listener is attached to.
    _listenToAvatarTaps(index);
}

void GuildMemberListItem::updateAvatarInfo(const HunterDto& hunter)
{
    // Converted to the lite record so that full hunters go through the same fill as members and
    // applicants.
    const HunterLiteDto lite = Model::HunterDtoHelper::convertToLite(hunter);
    _showHunter(&lite);
    _showBand(0);
}

void GuildMemberListItem::_listenToAvatarTaps(unsigned index)
{
    engine::Node* holder = childOf(_root, "avatarContainer");
    // An application without a hunter has no thumbnail, and so gets no avatar tap.
    if (!holder || !_thumbnail)
        return;
    // Bound to the figure, so that it goes with the figure when the row is filled again.
    auto* listener = engine::TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = [holder](engine::Touch& touch) {
        engine::Node* parent = holder->getParent();
        // A node's bounding box is in its parent's coordinates, so the touch is converted to the
        // parent's space, not the holder's. Touches outside the box are declined here and stay
        // available to the row.
        return parent && holder->getBoundingBox().contains(parent->convertToNodeSpace(touch.getLocation()));
    };
    // The callback is read at the moment of the tap, so it may be set after the row was filled;
    // the index is fixed at the fill.
    listener->onEnded = [this, index](engine::Touch&) { Maybe::call(avatarTapCallback, index); };
    engine::events().add(listener, _thumbnail);
}

void GuildMemberListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->setEnableReuse(true);
    // The prototype is made at the first count rather than in `bind`, so the value of `_isMyGuild`
    // at that time picks its layout. It is used only for measuring.
    _list->getItemNum = [this](UIListView*) {
        if (!_prototype)
            _prototype = GuildMemberListItem::createLayer(_isMyGuild);
        return _count();
    };
    _list->getItemSize = [this](UIListView*, unsigned) {
        // Falls back to 608 by 150 while there is no prototype, or if it could not be created.
        return _prototype ? _prototype->getContentSize() : engine::Size(608, 150);
    };
    _list->createReusableItem = [this](UIListView*) -> engine::Node* {
        return GuildMemberListItem::createLayer(_isMyGuild);
    };
    // New rows arrive blank from `createReusableItem`; the content is set here, for new and reused
    // rows alike.
    _list->updateReusableItem = [this](UIListView*, engine::Node* item, unsigned index) {
        if (auto* row = dynamic_cast<GuildMemberListItem*>(item))
            _fill(row, index);
    };
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

// Counts only the vector of the current mode; the others may still hold rows from an earlier
// `setViewData`.
unsigned GuildMemberListView::_count() const
{
    switch (_mode) {
    case Mode::Hunters: return unsigned(_hunters.size());
    case Mode::Members: return unsigned(_members.size());
    case Mode::Applications: return unsigned(_applications.size());
    case Mode::None: break;
    }
    return 0;
}

void GuildMemberListView::_fill(GuildMemberListItem* row, unsigned index)
{
    // An index past the end leaves the row as it is instead of reading outside the vector.
    if (index >= _count())
        return;
    switch (_mode) {
    case Mode::Hunters: return row->updateAvatarInfo(_hunters[index]);
    case Mode::Members: return row->updateAvatarInfo(_members[index]);
    case Mode::Applications:
        // Handed over at each fill, so a callback set on the view later reaches a row when it is
        // next filled.
        row->avatarTapCallback = avatarTapCallback;
        return row->updateAvatarInfo(_applications[index], index);
    case Mode::None: break;
    }
}

void GuildMemberListView::changeNoDataLabel(const std::string& text)
{
    // `_list` is null until `bind` has run, so the view is initialised before the label is set.
    lazyInit();
    if (_list)
        _list->changeNoDataLabel(text);
}

void GuildMemberListView::_refresh()
{
    if (!_list)
        return;
    _list->updateView(true);
    // New data is shown from its first row, wherever the list was scrolled before.
    _list->jumpToTop();
}

template <class Row>
void GuildMemberListView::_replace(Mode mode, std::vector<Row>& shown, const std::vector<Row>& rows)
{
    lazyInit();
    _mode = mode;
    if (_list)
        _list->resetAllItem();
    // The rows are copied, so the caller's vector need not outlive the call. The refresh comes
    // after the copy, as the list's callbacks read from `shown`.
    shown = rows;
    _refresh();
}

void GuildMemberListView::setViewData(const std::vector<GuildMemberDto>& members)
{
    _replace(Mode::Members, _members, members);
}

void GuildMemberListView::setViewData(const std::vector<GuildMemberApplyDto>& applications)
{
    _replace(Mode::Applications, _applications, applications);
}

void GuildMemberListView::setViewData(const std::vector<HunterDto>& hunters)
{
    _replace(Mode::Hunters, _hunters, hunters);
}

} // namespace QVN::View

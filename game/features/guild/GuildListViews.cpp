/*
 * Builds the guild rows and the two lists that show them. A list view keeps its own copy of the
 * guilds, and its reuse callback fills a row from that copy by index. Since a row may have shown
 * another guild before, filling it has to overwrite or clear whatever depends on the guild.
 * Invitations are first turned into guilds and then take the same path.
 */
#include "game/features/guild/GuildListViews.h"

#include "game/features/guild/GuildHelpers.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using Model::Dto::GuildDto;
using Model::Dto::GuildMemberInvitationDto;

namespace {

constexpr engine::Vec2 ThumbnailPlace{145, 55};

} // namespace

GuildListItem* GuildListItem::createLayer()
{
    return engine::makeWithInit<GuildListItem>();
}

GuildListItem* GuildListItem::createLayer(const GuildDto& guild)
{
    GuildListItem* row = createLayer();
    if (row)
        row->updateLayer(guild);
    return row;
}

GuildListItem* GuildListItem::createLayer(const GuildMemberInvitationDto& invitation)
{
    GuildListItem* row = createLayer();
    // The master here comes from the invitation's hunter, not from the guild's own. Without a
    // guild the row stays as the layout made it.
    if (row && invitation.guild) {
        row->setAvatarInfo(*invitation.guild);
        if (invitation.hunter)
            row->setAvatarHunterInfo(*invitation.hunter);
    }
    return row;
}

bool GuildListItem::init()
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    _root = childOf(layout, "container");
    setContentSize(layout->getContentSize());
    // Lists place a row by its lower-left corner.
    setAnchorPoint({0, 0});
    addChild(layout);
    // Every text and picture is looked up below the container, so a layout without one fails the
    // row.
    return _root != nullptr;
}

void GuildListItem::updateLayer(const GuildDto& guild)
{
    setAvatarInfo(guild);
    if (guild.hunter)
        setAvatarHunterInfo(*guild.hunter);
    else
        _clearMaster();
}

void GuildListItem::setAvatarInfo(const GuildDto& guild)
{
    Maybe::setString(childOf<engine::Text>(_root, "TxTitle"), guild.name);
    for (const auto& [type, label] : Guild::WeaponCountLabels) {
        auto* count = childOf<engine::Text>(_root, label);
        if (!count)
            continue;
        count->setString(std::to_string(Guild::weaponCount(guild, type)));
        // A guild without any weapon data hides the counts. One that has the data but no entry for
        // this type shows 0.
        count->setVisible(guild.weapon_types.has_value());
    }
    Maybe::setString(childOf<engine::Text>(_root, "TxComment"), guild.comment);
}

void GuildListItem::setAvatarHunterInfo(const Model::Dto::HunterLiteDto& master)
{
    if (engine::Node* holder = childOf(_root, "avatarContainer")) {
        if (_thumbnail)
            _thumbnail->removeFromParent();
        // The former figure is removed first, and the member takes the result even when it is
        // null, so it never points to the removed figure.
        _thumbnail = AvatarThumbnailView::create(master);
        if (_thumbnail) {
            _thumbnail->setPosition(ThumbnailPlace);
            holder->addChild(_thumbnail);
        }
    }
    Maybe::setString(childOf<engine::Text>(_root, "TxName"), master.name);
    if (auto* weapon = childOf<engine::Sprite>(_root, "SpFrameLv/SpWeaponType")) {
        // `_clearMaster` may have hidden the picture when this row showed a guild without a
        // master.
        weapon->setVisible(true);
        weapon->setImage(FriendListItem::weaponTypeImage(unsigned(master.weapon_type)));
    }
    Maybe::setString(childOf<engine::Text>(_root, "SpFrameLv/TxLevel"), std::to_string(master.level));
}

void GuildListItem::_clearMaster()
{
    if (_thumbnail)
        _thumbnail->removeFromParent();
    // Forgotten at once, or the next master would try to remove a figure that is already gone.
    _thumbnail = nullptr;
    Maybe::setString(childOf<engine::Text>(_root, "TxName"), "");
    Maybe::setString(childOf<engine::Text>(_root, "SpFrameLv/TxLevel"), "");
    if (auto* weapon = childOf<engine::Sprite>(_root, "SpFrameLv/SpWeaponType"))
        weapon->setVisible(false);
}

template <class Self>
void GuildRowsView<Self>::bind()
{
    _list = this->template child<UIListView>("list");
    if (!_list)
        return;
    // Made only to measure a row, and let go at the end of this method. If it cannot be created,
    // 608 by 200 stands in.
    const engine::Ref<GuildListItem> sample(GuildListItem::createLayer());
    const engine::Size size = sample ? sample->getContentSize() : engine::Size(608, 200);
    _list->reuseItems<GuildListItem>(size, _guilds, [this](GuildListItem* row, unsigned index) {
        if (index < _guilds.size())
            row->updateLayer(_guilds[index]);
    });
    _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
}

template <class Self>
void GuildRowsView<Self>::setViewData(const std::vector<GuildDto>& guilds)
{
    // Binding has to come first, because it sets `_list`.
    this->lazyInit();
    _guilds = guilds;
    if (!_list)
        return;
    if (discardsRows())
        _list->resetAllItem();
    _list->updateView(true);
    // New data starts at the first row, wherever the former data was scrolled to.
    _list->jumpToTop();
}

template <class Self>
void GuildRowsView<Self>::setViewData(const std::vector<GuildMemberInvitationDto>& invitations)
{
    std::vector<GuildDto> guilds;
    // One row for each, so that an index still names its invitation; one without its guild shows the name alone.
    for (const GuildMemberInvitationDto& invitation : invitations)
        guilds.push_back(
            invitation.guild.value_or(GuildDto{.id = invitation.guild_id, .name = invitation.guild_name.value_or("")}));
    setViewData(guilds);
}

void GuildListView::changeNoDataLabel(const std::string& text)
{
    // The label may be set before any data arrives, when the list is not bound yet.
    lazyInit();
    if (_list)
        _list->changeNoDataLabel(text);
}

// The template's bodies live in this source file, so each list class needs a line here. Without
// it, other files would fail to link.
template class GuildRowsView<GuildListView>;
template class GuildRowsView<GuildSearchListView>;

} // namespace QVN::View

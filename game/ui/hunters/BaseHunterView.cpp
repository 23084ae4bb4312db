/*
 * Fills a hunter's card from a record, or from an id whose record is looked up first. Both ways
 * end in updateViewWithHunter, which keeps the figure, name, level and weapon type in fields. From
 * these _applyAvatar and _applyIdentity can redraw the card, hidden or open, without the record.
 * _requestSerial ties an answer to the call that asked for it.
 */
#include "game/ui/hunters/BaseHunterView.h"

#include "game/base/TimeHelper.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/Routes.h"
#include "game/ui/hunters/AvatarHolderViews.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/text/BitmapText.h"

namespace QVN::View {

using engine::BitmapText;
using Model::Dto::HunterLiteDto;

namespace {

constexpr unsigned SummaryMaxAge = 600;

/// These two keep their own outline as a silhouette.
bool keepsFigureWhenHidden(unsigned hunterId)
{
    return hunterId == 1000 || hunterId == 1001;
}

} // namespace

void BaseHunterView::bind()
{
    cascadeColorAndOpacity();
    _container = getContainerNode();
    _avatarHolder = _part<AvatarHolderView>("avatar_container");
    // The holder starts with this motion when it binds, so a later request for it counts as no
    // change.
    _avatarMotion = AvatarHolderView::IdleMotion;
    Maybe::setString(_part<BitmapText>("rank"), "");
    // Both calls are virtual, so an override in a subclass already runs during binding. They look
    // parts up through _container, which must be set by now.
    onUpdatedEnabledHideHunterInfomation();
    updateViewWithHunter(nullptr);
}

void BaseHunterView::onEnter()
{
    LayoutView::onEnter();
    // Binds a card that nobody has filled yet, so that it appears blank and not with the contents
    // of its layout.
    lazyInit();
}

void BaseHunterView::setHunter(const HunterLiteDto* hunter)
{
    lazyInit();
    // Makes any lookup still under way stale, so its late answer cannot replace this hunter.
    ++_requestSerial;
    updateViewWithHunter(hunter);
}

void BaseHunterView::setHunterId(std::optional<unsigned> hunterId)
{
    if (!hunterId)
        return setHunter(nullptr);
    lazyInit();
    // Each lookup remembers its own serial. If ids 5 and 7 are asked for in turn with serials 1
    // and 2, the answer for 5 finds 1 against 2 and is dropped, whichever arrives first.
    const auto show = weakly(this, [this, serial = ++_requestSerial](const HunterLiteDto* hunter) {
        if (serial == _requestSerial)
            updateViewWithHunter(hunter);
    });
    const auto found = [show](const HunterLiteDto& hunter) { show(&hunter); };
    const auto failed = [show](const auto&...) { show(nullptr); };
    auto* cache = HunterLiteDtoCache::getInstance();
    // The cache is asked for the record only if the shortcut for the player's own hunter returns
    // false.
    if (!cache->fastCallbackSelfHunterDto(*hunterId, found))
        cache->get(*hunterId, found, failed, SummaryMaxAge);
}

void BaseHunterView::updateViewWithHunter(const HunterLiteDto* hunter)
{
    lazyInit();
    auto* still = Maybe::getChildByName<AvatarThumbnailHolderView>(_part("clip"), "avatar_thumbnail");
    Maybe::setVisible(_avatarHolder, hunter != nullptr);
    Maybe::setVisible(still, hunter != nullptr);
    // Without a hunter, the id and the looks of the last one stay in the fields, but the holder is
    // hidden by then.
    if (hunter) {
        _hunterId = hunter->id;
        _avatarParam = *hunter;
        _applyAvatar();
        if (still)
            still->setAvatarParam(*hunter);
    }

    _hunterName = hunter ? hunter->name : "";
    _levelText = hunter ? std::to_string(hunter->level) : "";
    _weaponType = hunter ? std::optional(hunter->weapon_type) : std::nullopt;
    _applyIdentity();

    Maybe::setString(_part<BitmapText>("total"), hunter ? std::to_string(hunter->total_power) : "");
    Maybe::setString(_part<FixedText>("designation"),
                     hunter ? Model::CommendsModel::getInstance()->GetCommendName(hunter->commend_id) : "");
    Maybe::setString(_part<FixedText>("lastlogin"),
                     hunter ? Helper::TimeHelper::GetLastLoginTime(hunter->last_accessed_at) : "");
    _updateMarks(hunter);
}

void BaseHunterView::_updateMarks(const HunterLiteDto* hunter)
{
    const auto& own = Model::HunterModel::getInstance()->GetHunter();
    bool isNewest = false;
    Maybe::setVisible(_part("icon_you"), hunter && hunter->id == own.id);
    Maybe::setVisible(_part("icon_friend"),
                      hunter && Model::HunterFriendsModel::getInstance()->IsFriended(hunter->id, isNewest));
    // Zero is ruled out first, or two hunters with guild_id 0 would match and pass for guild
    // mates.
    Maybe::setVisible(_part("icon_guild"), hunter && own.guild_id != 0 && hunter->guild_id == own.guild_id);
}

void BaseHunterView::setEnabledHideHunterInfomation(bool hidden)
{
    lazyInit();
    if (std::exchange(_hidden, hidden) != hidden)
        onUpdatedEnabledHideHunterInfomation();
}

void BaseHunterView::onUpdatedEnabledHideHunterInfomation()
{
    lazyInit();
    Maybe::setVisible(_part("unknown_avatar_mark"), _hidden);
    _applyAvatar();
    _applyIdentity();
}

void BaseHunterView::_applyAvatar()
{
    if (!_avatarHolder)
        return;
    // A hidden hunter gets the dummy figure, whose outline gives nothing away. Hunters 1000 and
    // 1001 fall through to their own figure, and the black tint below makes a silhouette of
    // either.
    if (_hidden && !keepsFigureWhenHidden(_hunterId))
        _avatarHolder->setAvatarParam(AvatarTextureParamHelper::createDummyAvatarParam());
    else if (_avatarParam)
        _avatarHolder->setAvatarParam(*_avatarParam);
    _avatarHolder->setColor(_hidden ? engine::Color::Black : engine::Color::White);
}

void BaseHunterView::_applyIdentity()
{
    Maybe::setString(_part<FixedText>("name"), _hidden ? "？？？？？" : _hunterName);
    Maybe::setString(_part<FixedText>("level"), _hidden ? "??" : _levelText);
    if (auto* icon = _part<WeaponTypeIconView>("weapon_type")) {
        // Visibility also serves as the check that _weaponType holds a value before it is read.
        icon->setVisible(_weaponType && !_hidden);
        if (icon->isVisible())
            icon->setWeaponType(*_weaponType);
    }
}

void BaseHunterView::setAvatarAnimation(const std::string& motion)
{
    lazyInit();
    // The motion is stored even without a holder, and an unchanged one is not started again.
    if (std::exchange(_avatarMotion, motion) != motion && _avatarHolder)
        _avatarHolder->setAvatarAnimation(motion);
}

void BaseHunterView::showChatMessage(unsigned voiceId, unsigned phraseId)
{
    lazyInit();
    // A layout without an anchor gets the bubble on the card itself.
    engine::Node* anchor = _part("message_anchor");
    Routes::voiceBubble(anchor ? anchor : this, voiceId, phraseId);
}

void BaseHunterView::showChatMessage(const Model::Dto::PhotonMessageDto& message)
{
    if (message.type == Model::Dto::PhotonMessageDto::Voice && message.voice)
        showChatMessage(message.voice->voiceId, message.voice->phraseId);
}

} // namespace QVN::View

/*
 * Wires up the tabbed chat window and gives the sideways and battle windows their own reactions to
 * a closing palette or a send. A tab press and setCategory take the same path, which switches the
 * tab's nodes and then tells the owner through a callback. In a battle window a send runs the base
 * handling first and then goes out through onSendMessageCallback.
 */
#include "game/features/chat/ChatLayers.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/BadgeView.h"

namespace QVN::View {

void NormalChatLayer::bind()
{
    BaseChatLayer::bind();
    bindFormButton("form/footer_container/back_button", [this] {
        setEnableVoicePhraseLayer(false, false);
        _onBack();
    });
    bindFormButton("guild/world_button", [this] { _onPressWorldButton(); });
    // A hunter with guild_id 0 has no guild, so the tab is disabled. This is read once, while the
    // layout is bound.
    if (auto* guild = bindFormButton("world/guild_button", [this] { _onPressGuildButton(); }))
        guild->setEnable(Model::HunterModel::getInstance()->GetHunter().guild_id != 0);

    _worldBadge = child<BadgeView>("guild/world_badge");
    _guildBadge = child<BadgeView>("world/guild_badge");
    for (BadgeView* badge : {_worldBadge, _guildBadge})
        if (badge)
            badge->setType(BadgeViewType::Exclamation);
}

void NormalChatLayer::setCategory(bool world)
{
    lazyInit();
    Maybe::setVisible(child("world"), world);
    Maybe::setVisible(child("guild"), !world);
    Maybe::call(world ? onPressWorldButtonCallback : onPressGuildButtonCallback, this);
}

void NormalChatLayer::setWorldChatBadgeCount(int count)
{
    // bind sets the badge pointers, so it has to run before the null test; otherwise an early
    // count would be lost.
    lazyInit();
    if (_worldBadge)
        _worldBadge->setCount(count);
}

void NormalChatLayer::setGuildChatBadgeCount(int count)
{
    lazyInit();
    if (_guildBadge)
        _guildBadge->setCount(count);
}

void NormalChatLayer::_onBack()
{
    setComment("");
    Maybe::call(onBackCallback, this);
}

void SidewaysChatLayer::_onPhraseLayerStateChanged(bool enabled)
{
    if (!enabled)
        resetSlide();
    BaseChatLayer::_onPhraseLayerStateChanged(enabled);
}

void QuestBattleChatLayer::_onSendComment(const std::string& text)
{
    BaseChatLayer::_onSendComment(text);
    Maybe::call(onSendMessageCallback, this, Model::PhotonMessageDtoHelper::createNormalMessage(text));
}

void QuestBattleChatLayer::_onSendVoice(unsigned phraseId)
{
    BaseChatLayer::_onSendVoice(phraseId);
    if (!onSendMessageCallback)
        return;
    // The message needs the hunter's record, which comes by callback. The window or its callback
    // may be gone by then, hence weakly here and Maybe::call inside.
    Model::HunterModel::getInstance()->GetHunter(weakly(this, [this, phraseId](const Model::Dto::HunterDto& hunter) {
        if (const auto message = Model::PhotonMessageDtoHelper::createVoiceMessage(phraseId, hunter))
            Maybe::call(onSendMessageCallback, this, *message);
    }));
}

} // namespace QVN::View

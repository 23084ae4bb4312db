// The four chat windows.
#pragma once

#include "game/features/chat/BaseChatLayer.h"

namespace QVN::Model::Dto {
struct PhotonMessageDto;
}

namespace QVN::View {

class BadgeView;

/// The world and guild chat, with a tab for each and a back button.
class NormalChatLayer : public LayoutView<NormalChatLayer, BaseChatLayer> {
public:
    static constexpr const char* Layout = "Common/Chat/ChatLayer.csb";

    std::function<void(NormalChatLayer*)> onBackCallback, onPressWorldButtonCallback, onPressGuildButtonCallback;

    /// Acts like a press on that tab, callback included.
    void setCategory(bool world);
    void setWorldChatBadgeCount(int count);
    void setGuildChatBadgeCount(int count);

private:
    void bind() override;
    void _onBack();
    void _onPressWorldButton() { setCategory(true); }
    void _onPressGuildButton() { setCategory(false); }

    BadgeView* _worldBadge = nullptr;
    BadgeView* _guildBadge = nullptr;
};

class PrivateChatLayer : public LayoutView<PrivateChatLayer, BaseChatLayer> {
public:
    static constexpr const char* Layout = "Common/Chat/PrivateChatLayer.csb";
};

/// A window whose palette lies to the right of its form, and returns to its first page when it closes.
class SidewaysChatLayer : public BaseChatLayer {
protected:
    void _onPhraseLayerStateChanged(bool enabled) override;
    engine::Vec2 _calcFormTargetPositionOffset() const override { return {getEnableVoicePhraseLayer() ? -640 : 0, 0}; }
    bool _palettePassesOutOfView() const override { return true; }
};

/// For quest battles and duels: what is said also comes out as a room message.
class QuestBattleChatLayer : public LayoutView<QuestBattleChatLayer, SidewaysChatLayer> {
public:
    static constexpr const char* Layout = "Common/Chat/QuestBattleChatLayer.csb";

    std::function<void(QuestBattleChatLayer*, const Model::Dto::PhotonMessageDto&)> onSendMessageCallback;

private:
    void _onSendComment(const std::string& text) override;
    void _onSendVoice(unsigned phraseId) override;
};

class QuestRoomChatLayer : public LayoutView<QuestRoomChatLayer, SidewaysChatLayer> {
public:
    static constexpr const char* Layout = "Common/Chat/QuestRoomChatLayer.csb";

private:
    // Beside the form, so that they stay while it slides.
    std::string getOpenWindowButtonPath() const override { return "open_window_button"; }
    std::string getCloseWindowButtonPath() const override { return "close_window_button"; }
};

} // namespace QVN::View

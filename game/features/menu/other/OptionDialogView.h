// The settings dialog. The device's settings (volumes, voices, drawing, effects, auto battle) are stored and applied
// the moment they change; the two chat switches are kept on the server, so the dialog only collects them and hands
// them to its close callback, for the menu to send when they changed.
#pragma once

#include "game/records/ServiceDtos.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <array>

namespace engine {
class Button;
}

namespace QVN {

class OptionDialogView : public BaseLayer, public HoldsLayout<OptionDialogView> {
public:
    static constexpr const char* Layout = "Menu/OptionDialog.csb";
    using CloseCallback = std::function<void(const Model::Dto::UserSettingDto&)>;

    /// `received` are the server's chat settings.
    static OptionDialogView* create(const Model::Dto::UserSettingDto& received);
    using BaseLayer::init;
    bool init(const Model::Dto::UserSettingDto& received);

    void setCloseCallback(CloseCallback callback) { _onClose = std::move(callback); }
    /// Whether a chat switch differs from what was received.
    bool isUpdated() const;
    Model::Dto::UserSettingDto current() const { return _current; }
    /// What the server holds now, read again after a send whose outcome was open: the choices stand as they are, and
    /// are sent again only where they differ.
    void setReceived(const Model::Dto::UserSettingDto& received) { _received = received; }

    void updateMyVoiceButton(bool enabled);
    void updateOtherVoiceButton(bool enabled);
    void updateQualityButton(bool high);
    void updateEffectSimpleButton(bool simple);
    void updateAutoBattleButton(bool automatic);
    void updatePersonalChatButton(bool active);
    void updateGuildChatButton(bool active);

private:
    enum Switch : size_t { MyVoice, OtherVoice, Quality, EffectSimple, AutoBattle, PersonalChat, GuildChat, Count };
    struct Pair {
        engine::Button* on = nullptr;
        engine::Button* off = nullptr;
    };

    void _bindSlider(engine::Node* panel, const char* name, unsigned slot, void (*apply)(float volume));
    void _bindPair(engine::Node* panel, Switch which, const char* on, const char* off,
                   void (OptionDialogView::*update)(bool));
    /// The disabled button of the pair marks the choice.
    void _mark(Switch which, bool flag);
    void _close();

    std::array<Pair, Count> _pairs{};
    CloseCallback _onClose;
    Model::Dto::UserSettingDto _received, _current;
};

} // namespace QVN

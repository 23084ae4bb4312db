/*
 * Builds the settings dialog from its layout and ties sliders and on/off button pairs to their
 * stores. Volumes and the five device switches are read from user defaults and written back as
 * they change. The two chat switches start from the server's settings and change only `_current`,
 * which `_close()` passes to the callback. Each switch has one update method, run both by init()
 * for the starting value and by the buttons for a tap, so marking and storing stay together.
 */
#include "game/features/menu/other/OptionDialogView.h"

#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/menu/InfoBarHelper.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"

namespace QVN {

using Helper::QVNUserDefault;

namespace {

constexpr const char* Panel = "basePanel/modal_1";
// Slider position, in per cent, used for each of the three volumes when nothing is stored yet.
constexpr int DefaultPercent = 80;

SoundController& sound()
{
    return *SoundController::getInstance();
}

void store(QVNUserDefault::QVNUserDefaultType slot, bool flag)
{
    QVNUserDefault::SaveData(slot, flag);
}

} // namespace

OptionDialogView* OptionDialogView::create(const Model::Dto::UserSettingDto& received)
{
    return engine::makeWithInit<OptionDialogView>(received);
}

bool OptionDialogView::init(const Model::Dto::UserSettingDto& received)
{
    // Both copies start equal, so isUpdated() is false until a chat switch moves away from what
    // was received.
    _received = _current = received;
    engine::Node* layout = createLayout();
    if (!BaseLayer::init() || !layout)
        return false;
    setContentSize(engine::director().getWinSize());
    addChild(layout);
    Helper::InfoBarHelper::SetInfoBar(Model::InfoBarPageId::Settings);

    engine::Node* panel = childOf(layout, Panel);
    if (auto* close = childOf<View::ButtonView>(panel, "CloseButton")) {
        // The button's own tap sound is off because `_close()` plays the negative sound itself;
        // with both, one tap would sound twice.
        close->setEnableTapSE(false);
        close->pressAction = weakly(this, &OptionDialogView::_close);
    }
    _bindSlider(panel, "SliderBGM", QVNUserDefault::BgmVolume, [](float volume) { sound().SetBGMVolume(volume); });
    _bindSlider(panel, "SliderSE", QVNUserDefault::SeVolume, [](float volume) { sound().SetSEVolume(volume); });
    // One slider drives the voices: each player in `AllVoicePlayers` gets the same volume.
    _bindSlider(panel, "SliderVoice", QVNUserDefault::VoiceVolume, [](float volume) {
        for (const auto player : SoundController::AllVoicePlayers)
            sound().SetVoiceVolume(player, volume);
    });

    // One row for each switch kept on the device: where it is stored, the value used when nothing
    // is stored, its two button names and the method that carries out a choice. A new device
    // switch needs a row here, a `Switch` value before `Count` and an update method.
    struct Stored {
        Switch which;
        QVNUserDefault::QVNUserDefaultType slot;
        bool fallback;
        const char *on, *off;
        void (OptionDialogView::*update)(bool);
    };
    // Auto battle is the one switch here that falls back to off; the other four fall back to on.
    for (const Stored& entry : {
             Stored{MyVoice, QVNUserDefault::MyVoiceEnable, true, "MyVoiceOnButton", " MyVoiceOffButton",
                    &OptionDialogView::updateMyVoiceButton},
             Stored{OtherVoice, QVNUserDefault::OtherVoiceEnable, true, "OthreVoiceOnButton", "OtherVoiceOffButton",
                    &OptionDialogView::updateOtherVoiceButton},
             Stored{Quality, QVNUserDefault::QualityHigh, true, "QualityOnButton", "QualityOffButton",
                    &OptionDialogView::updateQualityButton},
             Stored{EffectSimple, QVNUserDefault::BattleEffectSimple, true, "SimpleOnButton", "FullOffButton",
                    &OptionDialogView::updateEffectSimpleButton},
             Stored{AutoBattle, QVNUserDefault::AutoBattle, false, "AutoOnButton", "AutoOffButton",
                    &OptionDialogView::updateAutoBattleButton},
         }) {
        const bool flag = QVNUserDefault::LoadData(entry.slot, entry.fallback);
        // The pair has to be bound before the update runs, because `_mark()` reads the buttons
        // from `_pairs`. In the other order it would find null pointers and leave the starting
        // choice unmarked.
        _bindPair(panel, entry.which, entry.on, entry.off, entry.update);
        // Also writes the stored value back and applies the voices.
        (this->*entry.update)(flag);
    }
    for (const char* name : {"PersonalChatOnButton", "PersonalChatTitle", "PersonalChatOffButton", "GuildChatOnButton",
                             "GuildChatTitle", "GuildChatOffButton"})
        Maybe::setVisible(childOf(panel, name), true);
    _bindPair(panel, PersonalChat, "PersonalChatOnButton", "PersonalChatOffButton",
              &OptionDialogView::updatePersonalChatButton);
    // The starting value comes from the server's settings, not from user defaults. Writing it back
    // into `_current` changes nothing, so the dialog still counts as not updated.
    updatePersonalChatButton(_current.personal_chat_active);
    _bindPair(panel, GuildChat, "GuildChatOnButton", "GuildChatOffButton", &OptionDialogView::updateGuildChatButton);
    updateGuildChatButton(_current.guild_chat_active);

    if (auto* placement = childOf<View::ButtonView>(panel, "PlacementButton")) {
        placement->setEnableTapSE(false);
        // The editor is pushed on top of the current scene, and its back action pops it to return
        // here. When no editor scene can be made, the tap only plays its sound.
        placement->pressAction = [](View::ButtonView*) {
            SoundController::ButtonNegativeSE();
            const auto back = [] { engine::director().popScene(); };
            if (engine::Scene* editor = Routes::hudCustomize(back))
                engine::director().pushScene(editor);
        };
    }
    return true;
}

// `slot` must be a value of `QVNUserDefaultType`, since it is cast back to that enum unchecked.
// `apply` is a plain function pointer, so the lambdas passed in can't capture anything.
void OptionDialogView::_bindSlider(engine::Node* panel, const char* name, unsigned slot, void (*apply)(float volume))
{
    auto* slider = childOf<engine::Slider>(panel, name);
    if (!slider)
        return;
    const auto type = QVNUserDefault::QVNUserDefaultType(slot);
    slider->setPercent(QVNUserDefault::LoadData(type, DefaultPercent));
    // Attached after the stored position is set, so filling the slider doesn't go through this
    // listener. A move to 45 applies 0.45 as the volume and stores 45, the same unit that is read
    // back on the next opening.
    slider->setPercentListener([type, apply](engine::Slider* moved) {
        const int percent = moved->getPercent();
        apply(float(percent) / 100.0f);
        QVNUserDefault::SaveData(type, percent);
    });
}

// Remembers both buttons under `which` and gives each a fixed value to send: the on button calls
// `update` with true, the off button with false. A button that isn't found stays null and is
// skipped here and in `_mark()`.
void OptionDialogView::_bindPair(engine::Node* panel, Switch which, const char* on, const char* off,
                                 void (OptionDialogView::*update)(bool))
{
    Pair& pair = _pairs[which];
    pair.on = childOf<engine::Button>(panel, on);
    pair.off = childOf<engine::Button>(panel, off);
    for (const bool flag : {true, false}) {
        if (engine::Button* button = flag ? pair.on : pair.off) {
            button->setClickListener(weakly(this, [this, update, flag] {
                SoundController::ButtonSE();
                (this->*update)(flag);
            }));
        }
    }
}

// With `flag` true the on button is disabled and the off button enabled, so only the opposite
// choice can be tapped.
void OptionDialogView::_mark(Switch which, bool flag)
{
    const Pair& pair = _pairs[which];
    if (pair.on)
        pair.on->setEnabled(!flag);
    if (pair.off)
        pair.off->setEnabled(flag);
}

// Compares values rather than remembering taps: a chat switch turned off and on again counts as
// unchanged. Since setReceived() replaces the other side of the comparison, the answer can change
// without a tap.
bool OptionDialogView::isUpdated() const
{
    return _current.personal_chat_active != _received.personal_chat_active ||
           _current.guild_chat_active != _received.guild_chat_active;
}

// Marks, stores and applies in one call. init() relies on this to bring the sound controller in
// line with the stored value when the dialog opens.
void OptionDialogView::updateMyVoiceButton(bool enabled)
{
    _mark(MyVoice, enabled);
    store(QVNUserDefault::MyVoiceEnable, enabled);
    sound().PlayerVoiceEnable(enabled);
}

void OptionDialogView::updateOtherVoiceButton(bool enabled)
{
    _mark(OtherVoice, enabled);
    store(QVNUserDefault::OtherVoiceEnable, enabled);
    sound().OtherVoiceEnable(enabled);
}

// Unlike the voice switches, this one and the next two only mark and store; the choice takes
// effect through whatever reads the slot.
void OptionDialogView::updateQualityButton(bool high)
{
    _mark(Quality, high);
    store(QVNUserDefault::QualityHigh, high);
}

void OptionDialogView::updateEffectSimpleButton(bool simple)
{
    _mark(EffectSimple, simple);
    store(QVNUserDefault::BattleEffectSimple, simple);
}

void OptionDialogView::updateAutoBattleButton(bool automatic)
{
    _mark(AutoBattle, automatic);
    store(QVNUserDefault::AutoBattle, automatic);
}

// Only `_current` changes. `_received` must stay as it is, or isUpdated() could no longer tell
// that there is something to send.
void OptionDialogView::updatePersonalChatButton(bool active)
{
    _mark(PersonalChat, active);
    _current.personal_chat_active = active;
}

void OptionDialogView::updateGuildChatButton(bool active)
{
    _mark(GuildChat, active);
    _current.guild_chat_active = active;
}

// The dialog doesn't remove itself; that is left to the owner of the callback. The chat settings
// are handed over whether or not they changed, so the receiver has to ask isUpdated() before
// sending.
void OptionDialogView::_close()
{
    SoundController::ButtonNegativeSE();
    Maybe::call(_onClose, _current);
}

} // namespace QVN

/*
 * Joins chat windows to their view models: it sends what the player enters, fetches the newest
 * lines and polls for more. Requested updates pass through `ChatRefresh`, which lets one run at a
 * time and keeps a pause after a success; polls are paced by `ChatPoll` and go straight to the
 * view model. The answer to a message leads to a forced update. Callbacks set on a window hold a
 * bare `this`, so the destructors must clear them, while answers to requests are wrapped in
 * `weakly`.
 */
#include "game/features/chat/ChatControllers.h"

#include "game/base/TimeHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/scenes/BaseScene.h"

namespace QVN {
namespace {

using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;
using View::BaseChatLayer;
using Send = std::function<void(const ViewModel::CommonChatMessageTransferType&)>;

constexpr double RefreshPause = 3;
constexpr int MostPollFailures = 2;

// Decides about a phrase that the voice lacks: `Drop` neither sends nor plays it, while
// `SendEmpty` still sends both ids, with the text as the failed lookup left it, and plays the cue.
enum class UnknownPhrase { Drop, SendEmpty };

/// Sends what the window's form and palette give, and speaks the phrases.
void bindSending(BaseChatLayer& window, UnknownPhrase unknown, const Send& send)
{
    window.onSendCommentCallback = [send](BaseChatLayer*, const std::string& text) { send({text}); };
    window.onSendVoiceCallback = [send, unknown](BaseChatLayer*, unsigned phraseId) {
        // Read at each press rather than when binding, so a voice changed in the meantime counts
        // at once.
        const unsigned voice = Model::HunterModel::getInstance()->GetHunter().appearance.voice;
        Model::Dto::PhraseDto phrase;
        if (!Model::VoicesModel::getInstance()->GetVoicePhrase(voice, phraseId, phrase) &&
            unknown == UnknownPhrase::Drop)
            return;
        send({phrase.text, Model::Dto::MessageVoiceDto{voice, phraseId}});
        SoundController::getInstance()->PlayVoice(SoundController::OwnVoice, "Voice_Sheet_" + std::to_string(voice),
                                                  phraseId);
    };
}

/// A line that the server refused, such as one sent too soon after others, is taken off the window, and the screen that
/// holds the window says why. A line lost on the way goes silently, as the window shows it gone.
void showRefusal(engine::Node* window, const ErrorCodeDto& result)
{
    if (result.processing != Model::Dto::Processing::Message)
        return;
    // Starts at the window itself and stops at the nearest BaseScene. For a null window, or one
    // that hangs under no such scene, nothing is shown.
    for (engine::Node* node = window; node; node = node->getParent()) {
        if (auto* screen = dynamic_cast<BaseScene*>(node))
            return screen->showMessageDialog(result);
    }
}

/// A window may outlive its controller.
void unbind(BaseChatLayer& window)
{
    window.onSendCommentCallback = nullptr;
    window.onSendVoiceCallback = nullptr;
    window.onRequestUpdateCallback = nullptr;
    window.onPressHunterDetailCallback = nullptr;
}

} // namespace

double ChatRefresh::overdue() const
{
    return Helper::TimeHelper::GetMiliUnixTimestamp() - (lastSuccess + RefreshPause);
}

// A failure leaves `lastSuccess` as it was, so it does not start a new pause and the next request
// may follow at once.
void ChatRefresh::finish(bool ok)
{
    running = false;
    if (ok)
        lastSuccess = Helper::TimeHelper::GetUnixTimestamp();
}

// With no time left, the next `advance` by more than 0 seconds fires at once. Clearing the
// failures also revives a poll that had given up.
void ChatPoll::start(float interval)
{
    _interval = interval;
    _timeLeft = 0;
    _failures = 0;
}

// True once per round, when the time drops below 0: with 1 second left and steps of 0.4, the third
// step gives -0.2 and fires. It then stays false until `finish` sets the time again, so a slow
// answer holds back the next poll. The third failure stops it until `start`.
bool ChatPoll::advance(float seconds)
{
    if (_failures > MostPollFailures || _timeLeft < 0)
        return false;
    _timeLeft -= seconds;
    return _timeLeft < 0;
}

void ChatPoll::finish(bool ok)
{
    _failures += ok ? 0 : 1;
    // The interval counts from the answer, not from the request.
    _timeLeft = _interval;
}

// Creates a window when none is given. It binds the callbacks and attaches the window to the
// chosen channel, but requests no lines yet.
GlobalChatViewController::GlobalChatViewController(View::NormalChatLayer* layer, Category category)
    : _window(layer ? layer : View::NormalChatLayer::create()), _category(category)
{
    if (_window)
        _bindWindow();
    _updateDisplayChatCategory();
}

GlobalChatViewController::~GlobalChatViewController()
{
    if (!_window)
        return;
    unbind(*_window.get());
    // `unbind` covers the callbacks of the base window; these three are set only in `_bindWindow`.
    _window->onBackCallback = _window->onPressWorldButtonCallback = _window->onPressGuildButtonCallback = nullptr;
}

void GlobalChatViewController::_bindWindow()
{
    _window->onBackCallback = [this](auto* window) { Maybe::call(onBackCallback, window); };
    _window->onPressHunterDetailCallback = [this](auto*, const HunterLiteDto& hunter) {
        Maybe::call(onPressHunterDetailCallback, hunter);
    };
    _window->onPressWorldButtonCallback = [this](auto*) { setChatCategory(World); };
    _window->onPressGuildButtonCallback = [this](auto*) { setChatCategory(Guild); };
    _window->onRequestUpdateCallback = [this](auto*) { requestUpdateMessage(); };
    bindSending(*_window.get(), UnknownPhrase::Drop, [this](const auto& message) { _send(message); });
}

void GlobalChatViewController::setChatCategory(Category category)
{
    // `exchange` stores the new channel and returns the old one, so choosing the current channel
    // again neither redraws nor fetches.
    if (std::exchange(_category, category) == category)
        return;
    _updateDisplayChatCategory();
    requestUpdateMessage();
}

void GlobalChatViewController::_updateDisplayChatCategory()
{
    if (_window)
        _window->setCategory(_category == World);
    // The old channel lets go before the new one takes the window, so the two never draw into it
    // together. A detached channel can still take in lines, and attaching it again shows them.
    if (_category == World) {
        _guild->setTargetView(nullptr);
        _world->setTargetView(_window.get());
    } else {
        _world->setTargetView(nullptr);
        _guild->setTargetView(_window.get());
    }
}

// Unless forced, it asks first whether there are unread lines. If so, the fetch ignores the pause;
// if not, it still goes ahead once the pause is over.
void GlobalChatViewController::_requestUpdateMessage(Category channel, bool force)
{
    if (force)
        return _requestUpdateMessageImpl(channel, true);
    ChatNotificationManager::getInstance()->needsNotify(
        channel == World ? ChatNotificationType::World : ChatNotificationType::Guild,
        weakly(this, [this, channel](int unread) { _requestUpdateMessageImpl(channel, unread > 0); }));
}

void GlobalChatViewController::_requestUpdateMessageImpl(Category channel, bool force)
{
    ChatRefresh& refresh = _refreshes[channel];
    // Even a forced request gives way to one that is running, and `force` lifts only the pause.
    if (refresh.running || (!force && refresh.overdue() < 0))
        return;
    refresh.running = true;
    // The callback refers to an element of this controller's `_refreshes`, so it must not run once
    // the controller is gone.
    _fetch(channel, weakly(this, [&refresh](bool ok, const ErrorCodeDto&) { refresh.finish(ok); }));
}

void GlobalChatViewController::_fetch(Category channel, ViewModel::ChatLines::Done done)
{
    if (channel == World)
        _world->requestAddChatForward(std::move(done));
    else
        _guild->requestAddChatForward(std::move(done));
}

void GlobalChatViewController::_send(const ViewModel::CommonChatMessageTransferType& message)
{
    // Remembers the channel at the time of sending. The player may switch before the answer comes,
    // and the update belongs to the channel that got the message.
    const auto sent = weakly(this, [this, channel = _category](bool, const ErrorCodeDto& result) {
        showRefusal(_window.get(), result);
        _requestUpdateMessage(channel, true);
    });
    if (_category == World)
        _world->requestSendChat(message, sent);
    else
        _guild->requestSendChat(message, sent);
}

void GlobalChatViewController::update(float seconds)
{
    // With no auto update under way `advance` is not called, so the poll's time stands still.
    if (_autoUpdates <= 0 || !_poll.advance(seconds))
        return;
    const auto finish = weakly(this, [this](bool ok, const ErrorCodeDto&) { _poll.finish(ok); });
    // Does not consult `ChatRefresh`, so a poll may overlap with a requested update. Lines fetched
    // twice do no harm, since `addMessageData` ignores an id that is held.
    _fetch(World, finish);
    // Guild id 0 means no guild, and then only the world's lines are fetched. Both answers report
    // to the one poll, so the first already restarts the interval.
    if (Model::HunterModel::getInstance()->GetHunter().guild_id != 0)
        _fetch(Guild, finish);
}

void GlobalChatViewController::startAutoUpdate(float interval)
{
    // A count rather than a flag: polling goes on while it is above 0. Each start also resets the
    // shared poll to the latest interval.
    ++_autoUpdates;
    _poll.start(interval);
}

PrivateChatViewController::PrivateChatViewController() : _window(View::PrivateChatLayer::create())
{
    // If no window could be created, the view model gets a null target and no callbacks are bound;
    // code that uses `_window` must allow for that.
    _viewModel->setTargetView(_window.get());
    if (!_window)
        return;
    _window->onPressHunterDetailCallback = [this](auto*, const HunterLiteDto& hunter) {
        Maybe::call(onPressHunterDetailCallback, hunter);
    };
    bindSending(*_window.get(), UnknownPhrase::SendEmpty, [this](const auto& message) { _send(message); });
}

PrivateChatViewController::~PrivateChatViewController()
{
    if (_window)
        unbind(*_window.get());
}

// Switches the view model first and then empties the window, so the former opponent's lines do not
// stay in sight. It fetches nothing itself.
void PrivateChatViewController::setOpponentId(unsigned hunterId)
{
    _viewModel->setOpponentId(hunterId);
    if (_window)
        _window->resetView();
}

void PrivateChatViewController::_requestUpdatePrivateMessage(bool force)
{
    // One request at a time, as in the global chat, but without asking for unread lines first:
    // unless forced, only the pause decides.
    if (_refresh.running || (!force && _refresh.overdue() <= 0))
        return;
    _refresh.running = true;
    _viewModel->requestAddChatForward(weakly(this, [this](bool ok, const ErrorCodeDto&) { _refresh.finish(ok); }));
}

void PrivateChatViewController::_send(const ViewModel::CommonChatMessageTransferType& message)
{
    _viewModel->requestSendChat(message, weakly(this, [this](bool, const ErrorCodeDto& result) {
                                    showRefusal(_window.get(), result);
                                    // Forced, since a fetch shortly before would otherwise make
                                    // the pause swallow this one.
                                    _requestUpdatePrivateMessage(true);
                                }));
}

void PrivateChatViewController::update(float seconds)
{
    // `_polls` is tested first, so no time passes for the poll before `startAutoUpdate`.
    if (_polls && _poll.advance(seconds))
        _viewModel->requestAddChatForward(weakly(this, [this](bool ok, const ErrorCodeDto&) { _poll.finish(ok); }));
}

void PrivateChatViewController::startAutoUpdate(float interval)
{
    _polls = true;
    _poll.start(interval);
}

} // namespace QVN

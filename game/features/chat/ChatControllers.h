// What stands between a chat window and its view models: it sends, and keeps refreshes at least three seconds apart.
// A line that the server refuses is shown refused by the screen that holds the window; other failures are silent.
#pragma once

#include "game/features/chat/ChatViewModels.h"
#include "game/ui/menu/MenuChat.h"

namespace QVN {

/// When a channel was last fetched, and whether a fetch is under way.
struct ChatRefresh {
    unsigned lastSuccess = 0;
    bool running = false;

    /// Seconds past the earliest time for an unforced fetch.
    double overdue() const;
    void finish(bool ok);
};

/// A countdown to the next fetch that gives up after its third failure. No screen starts it.
class ChatPoll {
public:
    void start(float interval);
    /// True when a fetch is due. The countdown then waits for `finish`.
    bool advance(float seconds);
    void finish(bool ok);

private:
    float _interval = 60, _timeLeft = 0;
    int _failures = 0;
};

class GlobalChatViewController : public MenuChat,
                                 public Helper::enable_smartptr_from_this<GlobalChatViewController>,
                                 public Helper::CreateSharedHelper<GlobalChatViewController> {
public:
    /// Null makes a new window. No message is fetched yet.
    GlobalChatViewController(View::NormalChatLayer* layer, Category category);
    explicit GlobalChatViewController(Category category = World) : GlobalChatViewController(nullptr, category) {}
    ~GlobalChatViewController() override;

    View::NormalChatLayer* getChatLayer() const { return _window.get(); }
    engine::Node* getChatNode() const override { return getChatLayer(); }
    void requestUpdateMessage() override { _requestUpdateMessage(_category, false); }
    void setChatCategory(Category category) override;

    void update(float seconds) override;
    /// These two are counted.
    void startAutoUpdate(float interval);
    void stopAutoUpdate() { --_autoUpdates; }

private:
    void _bindWindow();
    void _updateDisplayChatCategory();
    void _requestUpdateMessage(Category channel, bool force);
    void _requestUpdateMessageImpl(Category channel, bool force);
    void _fetch(Category channel, ViewModel::ChatLines::Done done);
    void _send(const ViewModel::CommonChatMessageTransferType& message);

    Helper::ScopedRef<View::NormalChatLayer> _window;
    std::shared_ptr<ViewModel::WorldChatViewModel> _world = ViewModel::WorldChatViewModel::create();
    std::shared_ptr<ViewModel::GuildChatViewModel> _guild = ViewModel::GuildChatViewModel::create();
    Category _category;
    std::array<ChatRefresh, 2> _refreshes; ///< By category.
    ChatPoll _poll;
    int _autoUpdates = 0;
};

class PrivateChatViewController : public Helper::enable_smartptr_from_this<PrivateChatViewController>,
                                  public Helper::CreateSharedHelper<PrivateChatViewController> {
public:
    PrivateChatViewController();
    ~PrivateChatViewController();

    std::function<void(const Model::Dto::HunterLiteDto&)> onPressHunterDetailCallback;

    View::PrivateChatLayer* getChatLayer() const { return _window.get(); }
    void setOpponentId(unsigned hunterId);
    void requestUpdateMessage() { _requestUpdatePrivateMessage(false); }

    void update(float seconds);
    void startAutoUpdate(float interval);
    void stopAutoUpdate() { _polls = false; }

private:
    void _requestUpdatePrivateMessage(bool force);
    void _send(const ViewModel::CommonChatMessageTransferType& message);

    Helper::ScopedRef<View::PrivateChatLayer> _window;
    std::shared_ptr<ViewModel::PrivateChatViewModel> _viewModel = ViewModel::PrivateChatViewModel::create();
    ChatRefresh _refresh;
    ChatPoll _poll;
    bool _polls = false;
};

} // namespace QVN

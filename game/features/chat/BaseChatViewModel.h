// What every chat keeps: the lines that are confirmed, and the player's own that are still on their way. The window
// shows both, merged by time.
#pragma once

#include "game/features/chat/BaseChatLayer.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/MessageDtos.h"
#include "game/records/PageRequestDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <map>

namespace QVN::ViewModel {

struct MessageData {
    uint32_t hunterId = 0;
    std::string message;
    uint32_t type = 0; ///< The server's message type; only the world chat's lines carry it.
    std::optional<Model::Dto::MessageVoiceDto> voice;
    uint32_t createdAt = 0;
    uint32_t id = 0;
};

struct TemporalMessageData : MessageData {};

struct CommonChatMessageTransferType {
    std::string message;
    std::optional<Model::Dto::MessageVoiceDto> voice;
};

/// The half of a chat's view model that does not depend on what it sends or where it shows.
class ChatLines : public BaseViewModel {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    using OnLines = std::function<void(bool ok, const std::vector<MessageData>&, const Model::Dto::ErrorCodeDto&)>;
    using OnTemporal = std::function<void(const TemporalMessageData&)>;
    using OnSent = std::function<void(bool ok, const MessageData&, const Model::Dto::ErrorCodeDto&)>;

    /// The logged-in hunter is the player.
    ChatLines();
    explicit ChatLines(unsigned ownHunterId) : _ownHunterId(ownHunterId) {}

    /// False, and no change, when the id is there already.
    bool addMessageData(const MessageData& line) { return _fixed.emplace(line.id, line).second; }
    void clearMessageData() { _fixed.clear(); }
    /// Returns the line's temporary id, which is never 0.
    unsigned addTemporalMessageData(const TemporalMessageData& line);
    void clearTemporalMessageData() { _temporal.clear(); }
    bool discardTemporalMessageData(unsigned id) { return _temporal.erase(id) > 0; }
    bool fixTemporalMessageData(unsigned id, const MessageData& line);

    void updateViewParam();
    const View::BaseChatLayer::Param& getViewParam() const { return _param; }

protected:
    /// The newest lines of the world's, the guild's or a private chat, as many as their rows give in one page.
    static constexpr unsigned PageSize = Model::Dto::MessagePageRequestDto::LargestPage;

    unsigned _ownHunterId;
    std::map<unsigned, MessageData> _fixed;

private:
    std::map<unsigned, TemporalMessageData> _temporal;
    unsigned _temporalCounter = 0;
    View::BaseChatLayer::Param _param;
};

/// `Derived` supplies `_requestGetChatImpl(offset, limit, OnLines)` and `_requestSendChatImpl(message, OnTemporal,
/// OnSent)`, and calls back only while it lives. It may hide `updateCommentViewImpl`.
template <class Derived, class Message, class Window>
class BaseChatViewModel : public ChatLines {
public:
    using ChatLines::ChatLines;

    void setTargetView(Window* window)
    {
        _window = window;
        updateCommentView();
    }
    void updateCommentView() { derived().updateCommentViewImpl(); }
    void updateCommentViewImpl()
    {
        if (_window)
            _window->setViewParam(getViewParam());
    }
    void updateMessageHunterData() {}

    void requestGetChatInitial(Done done)
    {
        clearMessageData();
        refresh();
        requestAddChatForward(std::move(done));
    }
    /// The newest page, and the page before those that are held.
    void requestAddChatForward(Done done) { fetch(0, std::move(done)); }
    void requestAddChatBackward(Done done) { fetch(_fixed.size(), std::move(done)); }

    void requestSendChat(const Message& message, Done done)
    {
        const auto pending = std::make_shared<unsigned>(0);
        const auto showPending = [this, pending](const TemporalMessageData& line) {
            *pending = addTemporalMessageData(line);
            refresh();
        };
        const auto settle = [this, pending, done](bool ok, const MessageData& line,
                                                  const Model::Dto::ErrorCodeDto& error) {
            if (!ok)
                discardTemporalMessageData(*pending);
            else if (*pending != 0)
                fixTemporalMessageData(*pending, line);
            else
                addMessageData(line);
            refresh();
            Maybe::call(done, ok, error);
        };
        derived()._requestSendChatImpl(message, showPending, settle);
    }

protected:
    void refresh()
    {
        derived().updateMessageHunterData();
        updateViewParam();
        updateCommentView();
    }

    Helper::ScopedRef<Window> _window;

private:
    Derived& derived() { return static_cast<Derived&>(*this); }

    void fetch(unsigned offset, Done done)
    {
        derived()._requestGetChatImpl(
            offset, PageSize,
            [this, done](bool ok, const std::vector<MessageData>& lines, const Model::Dto::ErrorCodeDto& error) {
                if (ok) {
                    for (const MessageData& line : lines)
                        addMessageData(line);
                    refresh();
                }
                Maybe::call(done, ok, error);
            });
    }
};

} // namespace QVN::ViewModel

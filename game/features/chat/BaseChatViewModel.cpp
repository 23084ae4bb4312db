/*
 * Holds confirmed and pending chat lines and merges them into the parameter the window takes.
 * Changes to either map show in `getViewParam` only after `updateViewParam` has run.
 */
#include "game/features/chat/BaseChatViewModel.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"

namespace QVN::ViewModel {

ChatLines::ChatLines() : ChatLines(Model::context().hunterId) {}

unsigned ChatLines::addTemporalMessageData(const TemporalMessageData& line)
{
    // Raised before use, so the first id is 1 and `requestSendChat` can let 0 mean that no pending
    // line was shown.
    _temporal[++_temporalCounter] = line;
    return _temporalCounter;
}

bool ChatLines::fixTemporalMessageData(unsigned id, const MessageData& line)
{
    // An unknown temporary id adds nothing. If the confirmed id is held already, the result is
    // false, yet the pending line is gone.
    return discardTemporalMessageData(id) && addMessageData(line);
}

void ChatLines::updateViewParam()
{
    const uint32_t now = Model::context().currentServerTime();
    _param.items.clear();
    auto fixed = _fixed.begin();
    auto temporal = _temporal.begin();
    // Merges two maps that are each walked by id, so the result is in order of time as long as ids
    // grow with time. At equal times the pending line comes first.
    while (fixed != _fixed.end() || temporal != _temporal.end()) {
        const bool fixedIsNext = temporal == _temporal.end() ||
                                 (fixed != _fixed.end() && fixed->second.createdAt < temporal->second.createdAt);
        const MessageData& line = fixedIsNext ? (fixed++)->second : static_cast<MessageData&>((temporal++)->second);
        _param.items.push_back({line.hunterId == _ownHunterId ? View::CommentView::Own : View::CommentView::Other,
                                Helper::TimeHelper::GetLastUpdateTime(line.createdAt, now), line.message, line.hunterId,
                                line.type});
    }
}

} // namespace QVN::ViewModel

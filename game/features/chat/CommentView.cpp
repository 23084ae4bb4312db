/*
 * Fills one chat row: it sets the text, fits the bubble around it and lays out name, code and time
 * from the left for others or from the right for the player. The row is drawn at once with a
 * placeholder name and laid out again when the sender's summary arrives, as the name's width moves
 * its neighbours. Cells are reused, so a counter ties each answer to the line that asked for it.
 */
#include "game/features/chat/CommentView.h"

#include "game/model/GlobalContext.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/thumbnails/HunterThumbnailView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

using Model::Dto::HunterLiteDto;

constexpr unsigned SummaryFreshSeconds = 600;
constexpr float WidestName = 286;

// The content size leaves out the scale, so a name squeezed to fit has to be multiplied by it to
// get its width on screen.
float widthOf(const engine::Node* node)
{
    return node->getContentSize().width * node->getScaleX();
}

} // namespace

void CommentView::bind()
{
    _container = child("container");
    _thumbnail = child<Common::HunterThumbnailView>("container/main/hunterThumbnail");
    _bubble = child("container/main/bg");
    _ownBubble = child("container/main/bg_my");
    _name = child<engine::Text>("container/text/outer/name");
    _code = child<engine::Text>("container/text/outer/code");
    _time = child<engine::Text>("container/text/outer/time");
    _comment = child<engine::Text>("container/text/commentHolder/comment");
    if (auto* detail = onPress("container/Button_Detail", this, &CommentView::_onPressDetail))
        detail->cancelOnDrag = true;
    // One missing node leaves the whole row inert, since the setters test this flag and return.
    _complete = _thumbnail && _bubble && _ownBubble && _name && _code && _time && _comment;
    if (!_complete)
        return;
    _thumbnail->directionChange(true);
    // The width drawn in the layout is the limit for wrapping. It is read now because setComment
    // changes the text area later.
    _widestComment = _comment->getContentSize().width;
}

void CommentView::setViewParam(const Param& item)
{
    lazyInit();
    if (!_complete)
        return;
    _time->setString(item.time);
    _thumbnail->changeThumbnail(item.hunterId);
    setComment(item.comment);
    updateCommentSize();
    _sender.reset();
    _showSender("ロード中", "", item.type);

    // If a cell asks with request 1 and is then refilled with request 2, the late answer to 1 no
    // longer matches _request and is dropped.
    const unsigned request = ++_request;
    const auto show = weakly(this, [this, request, type = item.type](const HunterLiteDto& sender) {
        if (request != _request)
            return;
        _sender = sender;
        _showSender(sender.name, sender.code, type);
    });
    const auto showNobody = weakly(this, [this, request, type = item.type] {
        if (request == _request)
            _showSender("", "", type);
    });
    HunterLiteDtoCache* cache = HunterLiteDtoCache::getInstance();
    if (!cache->fastCallbackSelfHunterDto(item.hunterId, show))
        cache->get(item.hunterId, show, showNobody, SummaryFreshSeconds);
}

void CommentView::_showSender(const std::string& name, const std::string& code, CommentType type)
{
    _name->setString(name);
    _code->setString(code);
    updateType(type);
}

void CommentView::setComment(const std::string& text)
{
    lazyInit();
    if (!_complete)
        return;
    _comment->setString(text);
    // With a limit of 400, a natural width of 120.3 gives 121, while 900 gives 400 and the text
    // wraps. The rendered size then becomes the text area, which updateCommentSize and updateType
    // read.
    _comment->setTextAreaSize({std::clamp(std::ceil(_comment->getNaturalSize().width), 1.f, _widestComment), 0});
    _comment->setTextAreaSize(_comment->getRenderedSize());
}

void CommentView::updateCommentSize()
{
    lazyInit();
    if (!_complete)
        return;
    // A text of 100 by 15 gives a bubble of 146 by 40, because 35 is below the least height, and a
    // row 80 high.
    const engine::Size bubble(glm::max(_comment->getTextAreaSize().vec() + engine::Vec2(46, 20), engine::Vec2(30, 40)));
    _bubble->setContentSize(bubble);
    _ownBubble->setContentSize(bubble);
    setContentSize({640, bubble.height + 40});
    _container->setPositionY(bubble.height + 40);
}

void CommentView::updateType(CommentType type)
{
    lazyInit();
    if (!_complete)
        return;
    // A reused cell may still be playing the clip of its former line.
    stopAllActions();
    playClip(this, Layout, type == Own ? "right_to_left" : "left_to_right");
    // The squeeze comes before the positions below, which depend on the name's final width.
    setSqueezedText(_name, _name->getString(), WidestName);
    _bubble->setVisible(type == Other);
    _ownBubble->setVisible(type == Own);
    for (engine::Text* text : {_name, _code, _time})
        text->setAnchorPoint({type == Own ? 1 : 0, 0});
    _comment->setAnchorPoint({0, 1});

    if (type == Other) {
        _name->setPosition(0, 0);
        _code->setPosition(widthOf(_name) + 6, 0);
        _time->setPosition(_code->getPositionX() + widthOf(_code) + 16, 0);
        _comment->setPosition(0, 0);
    } else {
        // Own lines run leftwards from -20 by their right edges. A time 60 wide puts the code at
        // -96, and a code 80 wide then puts the name at -182.
        _time->setPosition(-20, 0);
        _code->setPosition(-20 - std::min(widthOf(_time) + 16, 100.f), 0);
        _name->setPosition(_code->getPositionX() - (widthOf(_code) + 6), 0);
        _comment->setPosition(-30 - _comment->getTextAreaSize().width, 0);
    }
}

void CommentView::_onPressDetail()
{
    // Until the summary arrives there is no sender and a press does nothing. A copy is passed
    // because a callback that refills this cell would reset _sender.
    if (_sender && _sender->id != static_cast<uint32_t>(Model::context().hunterId))
        Maybe::call(onPressDetailCallback, this, HunterLiteDto(*_sender));
}

} // namespace QVN::View

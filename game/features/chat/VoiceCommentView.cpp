/*
 * Pops up a phrase in a bubble on one of two sides, then hides the view or removes it from its
 * parent. The calls that take ids look up the text first, and all of them end in _pop, which sets
 * the side, then the text and bubble size, and then plays the clip.
 */
#include "game/features/chat/VoiceCommentView.h"

#include "game/model/tables/master/VoicesModel.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

std::string textOfPhrase(unsigned voiceId, unsigned phraseId)
{
    // If the lookup fills nothing in, the text stays empty and _pop shows no bubble.
    Model::Dto::PhraseDto phrase;
    Model::VoicesModel::getInstance()->GetVoicePhrase(voiceId, phraseId, phrase);
    return phrase.text;
}

} // namespace

void VoiceCommentView::bind()
{
    const engine::Node* background = child("container/+bg_r2l");
    const engine::Node* text = child("container/@text_r2l");
    if (!background || !text)
        return;
    // The room around the text, taken from the right-to-left pair and used for both sides. A
    // background of 200 and a text of 150 give 50, so a message 90 wide gets a bubble of 140.
    _textMargin = background->getContentSize().width - text->getContentSize().width;
    _height = background->getContentSize().height;
}

void VoiceCommentView::setBgSize(engine::Size size)
{
    lazyInit();
    for (const char* path : {"container/+bg_r2l", "container/+bg_l2r"})
        if (engine::Node* background = child(path))
            background->setContentSize(size);
}

void VoiceCommentView::setMessage(const std::string& message)
{
    lazyInit();
    // The side picks the text node, so setType has to come before setMessage.
    auto* text =
        child<engine::Text>(_type == VoiceCommentViewType::LeftToRight ? "container/@text_l2r" : "container/@text_r2l");
    if (!text)
        return;
    text->setString(message);
    setBgSize({text->getContentSize().width + _textMargin, _height});
}

void VoiceCommentView::popAndHide(const std::string& text, VoiceCommentViewType type, const Done& done)
{
    _pop(text, type, [this, done] {
        setVisible(false);
        Maybe::call(done);
    });
}

void VoiceCommentView::popAndHide(unsigned voiceId, unsigned phraseId, VoiceCommentViewType type, const Done& done)
{
    popAndHide(textOfPhrase(voiceId, phraseId), type, done);
}

void VoiceCommentView::popAndRemoveFromParent(const std::string& text, VoiceCommentViewType type, const Done& done)
{
    _pop(text, type, [this, done] {
        // The short delay keeps the removal out of the clip's own last-frame callback.
        scheduleOnce("VoiceCommentView::popAndRemoveFromParent::424242", 0.1f, [this, done] {
            removeFromParent();
            Maybe::call(done);
        });
    });
}

void VoiceCommentView::popAndRemoveFromParent(unsigned voiceId, unsigned phraseId, VoiceCommentViewType type,
                                              const Done& done)
{
    popAndRemoveFromParent(textOfPhrase(voiceId, phraseId), type, done);
}

void VoiceCommentView::_pop(const std::string& text, VoiceCommentViewType type, const Done& atLastFrame)
{
    // The end of an earlier pop must not hide this one.
    stopAllActions();
    setVisible(!text.empty());
    // An empty phrase plays no clip but still runs the ending, so a caller waiting for done is not
    // left hanging.
    if (text.empty())
        return atLastFrame();
    setType(type);
    setMessage(text);
    playClip(this, Layout, type == VoiceCommentViewType::LeftToRight ? "l2r_pop" : "r2l_pop", atLastFrame);
}

} // namespace QVN::View

/*
 * Runs a chat window: it finds the nodes of the layout, fills the list, passes text and phrases to
 * overridable hooks, and slides the form to make room for the palette. The nodes are looked up in
 * `bind`, so public methods that touch them call `lazyInit` first. Toggling the palette only sets
 * a target and `_formMoving`; `update` then brings the form closer each frame, and the list
 * follows it through `setFormPosition`.
 */
#include "game/features/chat/BaseChatLayer.h"

#include "game/base/PlatformDependentCharactersHelper.h"
#include "game/base/host/Platform.h"
#include "game/features/chat/ChatListView.h"
#include "game/features/chat/VoicePhraseView.h"
#include "game/model/tables/master/VoicesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/buttons/ButtonView.h"

#include <algorithm>

namespace QVN::View {
namespace {

constexpr const char* Placeholder = "ここにコメントを入力";
constexpr uint32_t HiddenMessageType = 3;
constexpr unsigned LastOfferedPhrase = 12;
constexpr int LongestComment = 60;

/// The windows differ in which of their children they have, so an absent one is no miss.
engine::Node* descendant(engine::Node* node, std::string_view path)
{
    // Resolves one name per call: "form/phrase" finds "form" and then looks for "phrase" inside
    // it. Without a slash `find` gives npos, and `substr` takes the whole path.
    const size_t slash = path.find('/');
    engine::Node* next = Maybe::getChildByName<engine::Node>(node, path.substr(0, slash));
    return slash == std::string_view::npos ? next : descendant(next, path.substr(slash + 1));
}

} // namespace

void BaseChatLayer::bind()
{
    // The origin must be read before anything moves the form, because each later target is this
    // point plus an offset.
    if ((_form = child("form")))
        _formOrigin = _form->getPosition();
    if ((_chatList = optionalChild<ChatListView>("chatlist")))
        _chatList->onPressHunterDetailCallback = weakly(
            this, [this](ChatListView*, const Model::Dto::HunterLiteDto& hunter) { _onPressHunterDetail(hunter); });

    _commentIcon = descendant(_form, "footer_container/icon_comment");
    _bindEditBox(descendant(_form, "footer_container/NodeInput"));
    bindFormButton("form/footer_container/send", [this] {
        sendTextFieldComment();
        setEnableVoicePhraseLayer(false, false);
    });
    _openButton = bindFormButton(getOpenWindowButtonPath(), [this] { setEnableVoicePhraseLayer(true, true); });
    _closeButton = bindFormButton(getCloseWindowButtonPath(), [this] { setEnableVoicePhraseLayer(false, true); });
    Maybe::setVisible(_openButton, true);
    Maybe::setVisible(_closeButton, false);
    if (auto* update = optionalChild<ButtonView>("updateButton")) {
        update->setVisible(true);
        update->setSwallowsTouch(true);
        update->pressAction = weakly(this, &BaseChatLayer::_onRequestUpdate);
    }

    if ((_palette = Maybe::getChildByName<VoicePhraseView>(_form, "phrase"))) {
        // Starts empty, since the phrases depend on the hunter's voice, which only the callback
        // brings.
        _palette->updateView({});
        Model::HunterModel::getInstance()->GetHunter(weakly(this, &BaseChatLayer::_fillPalette));
    }
    _showPaletteOnlyInView();
}

// Where the closed palette rests out of view, it stays visible until the form has stopped, so that
// it slides away instead of vanishing at the first frame. Call this after any change of
// `_paletteEnabled` or `_formMoving`.
void BaseChatLayer::_showPaletteOnlyInView()
{
    // Its buttons and texts would otherwise be walked and sent to the renderer each frame for nothing.
    if (_palette && _palettePassesOutOfView())
        _palette->setVisible(_paletteEnabled || _formMoving);
}

// Returns null when the path leads to nothing or to a node that is no ButtonView, so a result that
// is kept must be tested before use.
ButtonView* BaseChatLayer::bindFormButton(const std::string& path, std::function<void()> action)
{
    auto* button = dynamic_cast<ButtonView*>(descendant(this, path));
    if (button) {
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
        button->pressAction = weakly(this, std::move(action));
    }
    return button;
}

void BaseChatLayer::_bindEditBox(engine::Node* holder)
{
    if (!holder)
        return;
    constexpr engine::Size size(300, 36);
    _editBox = engine::EditBox::create(size, "images/Common/alpha0.png");
    _editBox->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so -36 / 2 - 6 = -24 sets the bottom edge, and the
    // middle of the box lies 6 below the holder's origin.
    _editBox->setPosition(-10, -size.height / 2 - 6);
    _editBox->setTextColor({107, 64, 45});
    _editBox->setFontName("arial");
    _editBox->setFontSize(24);
    _editBox->setMaxLength(LongestComment);
    _editBox->setPlaceholder(Placeholder);
    _editBox->setDelegate(this);
    holder->addChild(_editBox);
}

// Runs once the hunter's data is there. Voice 0, or a voice that the lookup does not give, leaves
// the palette empty as `bind` set it.
void BaseChatLayer::_fillPalette(const Model::Dto::HunterDto& hunter)
{
    bool isNewest = false;
    Model::Dto::VoiceDto voice;
    if (hunter.appearance.voice == 0 ||
        !Model::VoicesModel::getInstance()->GetVoceDtoAtId(hunter.appearance.voice, isNewest, voice))
        return;
    VoicePhraseView::Param param;
    // Offers ids 1 to 12 in that order, whatever their order in the voice's row. An id that the
    // voice lacks is passed over and leaves no blank button.
    for (unsigned id = 1; id <= LastOfferedPhrase; ++id) {
        const auto phrase = std::ranges::find(voice.phrases, id, &Model::Dto::PhraseDto::id);
        if (phrase == voice.phrases.end())
            continue;
        // `id` is captured by value, as the loop is long over when a button is pressed. The phrase
        // goes out before the palette closes.
        param.items.push_back({phrase->button, weakly(this, [this, id] {
                                   _onSendVoice(id);
                                   if (_closesPaletteWhenSelected)
                                       setEnableVoicePhraseLayer(false, true);
                               })});
    }
    _palette->updateView(param);
}

void BaseChatLayer::onEnter()
{
    LazilyBound::onEnter();
    scheduleUpdate();
}

void BaseChatLayer::setViewParam(const Param& param)
{
    lazyInit();
    ChatListView::Param shown{param.items};
    // Filters the copy in `shown`, so the caller's lines stay whole.
    std::erase_if(shown.items, [](const auto& item) { return item.messageType == HiddenMessageType; });
    if (_chatList)
        _chatList->setViewParam(shown);
}

void BaseChatLayer::resetView()
{
    // The qualified call goes past any override, so a derived window's own `setViewParam` does not
    // run here.
    BaseChatLayer::setViewParam({});
    if (_editBox)
        _editBox->setDelegate(this);
}

void BaseChatLayer::setComment(const std::string& text)
{
    lazyInit();
    Maybe::setString(_editBox, text);
    _updateCommentIcon();
}

void BaseChatLayer::sendTextFieldComment()
{
    lazyInit();
    // Copies the text before `setComment` empties the box. A missing box reads as empty text and
    // returns below, which is why `_editBox` can be used afterwards without a test.
    const std::string text = _editBox ? _editBox->getString() : "";
    if (text.empty())
        return;
    setComment("");
    // While the player is still typing the hint stays blank; `editBoxEditingDidEnd` puts it back.
    _editBox->setPlaceholder(_editing ? "" : Placeholder);
    _onSendComment(text);
}

void BaseChatLayer::setChatListVisible(bool visible)
{
    lazyInit();
    Maybe::setVisible(_chatList, visible);
}

void BaseChatLayer::setEnableVoicePhraseLayer(bool enable, bool animate)
{
    lazyInit();
    // Buttons and hook react only to a real change, so a repeated call does not report the same
    // state twice.
    if (enable != _paletteEnabled) {
        _paletteEnabled = enable;
        _formMoving = true;
        Maybe::setVisible(_openButton, !enable);
        Maybe::setVisible(_closeButton, enable);
        _onPhraseLayerStateChanged(enable);
    }
    // Also ends a slide that an earlier animated call began. The flag is cleared before the form
    // is placed, because `setFormPosition` decides by it whether the palette still shows.
    if (!animate && std::exchange(_formMoving, false))
        setFormPosition(_formOrigin + _calcFormTargetPositionOffset());
    _showPaletteOnlyInView();
}

void BaseChatLayer::setBackFrameAlpha(uint8_t alpha)
{
    lazyInit();
    if (_palette)
        _palette->setBackFrameAlpha(alpha);
}

void BaseChatLayer::setBackFrameVisible(bool visible)
{
    lazyInit();
    if (_palette)
        _palette->setBackFrameVisible(visible);
}

void BaseChatLayer::resetSlide()
{
    lazyInit();
    if (_palette)
        _palette->resetPage();
}

void BaseChatLayer::setFormPosition(engine::Vec2 position)
{
    lazyInit();
    if (_form)
        _form->setPosition(position);
    if (_chatList) {
        // The list rises with the form, and gives up as much of its top, which would otherwise lie under the top bar,
        // where its first lines could not be scrolled into sight.
        const float rise = position.y - _formOrigin.y;
        _chatList->setPositionY(rise);
        // A form below its origin gives a negative rise: the list moves down with it, but its
        // margin stays at 0.
        _chatList->setMarginTopOffset(std::max(rise, 0.0f));
    }
    _showPaletteOnlyInView();
}

void BaseChatLayer::updateFormPosition()
{
    if (!_formMoving || !_form)
        return;
    // Worked out anew each frame, so toggling the palette halfway turns the form round from where
    // it is.
    const engine::Vec2 target = _formOrigin + _calcFormTargetPositionOffset();
    // Each frame covers 60% of the way that is left: towards 100 the form goes from 0 to 60, 84
    // and 93.6. Within 0.1 it lands exactly on the target and the motion ends. The flag is set
    // before the move, so a closed palette can be hidden in the very frame of arrival.
    _formMoving = glm::distance(_form->getPosition(), target) > 0.1f;
    setFormPosition(_formMoving ? glm::mix(_form->getPosition(), target, 0.6f) : target);
}

engine::Vec2 BaseChatLayer::_calcFormTargetPositionOffset() const
{
    // A closed or absent palette gives no offset, which sends the form back to its origin.
    return {0, _palette && _paletteEnabled ? _palette->getContentSize().height : 0};
}

void BaseChatLayer::editBoxEditingDidEnd(engine::EditBox* box)
{
    Helper::Platform::hideNaviBarAndStatusBar();
    _editing = false;
    box->setPlaceholder(Placeholder);
    // Writes the trimmed text back into the box, so a later `sendTextFieldComment` reads it
    // without the dropped characters.
    setComment(Helper::PlatformDependentCharactersHelper::trimPlatformDependentChars(box->getString()));
}

void BaseChatLayer::_updateCommentIcon()
{
    Maybe::setVisible(_commentIcon, !_editBox || _editBox->getString().empty());
}

} // namespace QVN::View

// A chat window: the list of lines over a form that slides aside for the palette of voice phrases. It takes data only
// through `setViewParam`, and reports everything through its callbacks.
#pragma once

#include "game/features/chat/CommentView.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN::Model::Dto {
struct HunterDto;
}

namespace QVN::View {

class ChatListView;
class VoicePhraseView;

class BaseChatLayer : public LazilyBound<engine::Node>, public engine::EditBoxDelegate {
public:
    struct Param {
        std::vector<CommentView::Param> items;
    };

    std::function<void(BaseChatLayer*, bool enabled)> onPhraseLayerStateChangedCallback;
    std::function<void(BaseChatLayer*, const std::string& text)> onSendCommentCallback;
    std::function<void(BaseChatLayer*, unsigned phraseId)> onSendVoiceCallback;
    std::function<void(BaseChatLayer*)> onRequestUpdateCallback;
    std::function<void(BaseChatLayer*, const Model::Dto::HunterLiteDto&)> onPressHunterDetailCallback;

    void onEnter() override;
    void update(float) override { updateFormPosition(); }

    /// Leaves out the lines that the server has hidden.
    virtual void setViewParam(const Param& param);
    void resetView();
    virtual void setComment(const std::string& text);
    virtual void sendTextFieldComment();
    void setChatListVisible(bool visible);

    void setEnableVoicePhraseLayer(bool enable, bool animate);
    bool getEnableVoicePhraseLayer() const { return _paletteEnabled; }
    void setCloseVoicePhraseLayerWhenSelected(bool closes) { _closesPaletteWhenSelected = closes; }
    bool getCloseVoicePhraseLayerWhenSelected() const { return _closesPaletteWhenSelected; }
    void setBackFrameAlpha(uint8_t alpha);
    void setBackFrameVisible(bool visible);
    void resetSlide();

    void setFormPosition(engine::Vec2 position);
    void updateFormPosition();

    void editBoxEditingDidBegin(engine::EditBox*) override { _editing = true; }
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override { _updateCommentIcon(); }
    void editBoxReturn(engine::EditBox*) override { _updateCommentIcon(); }

protected:
    void bind() override;
    /// Wires a button of the form, if the layout has it, so that a drag lets go of it.
    ButtonView* bindFormButton(const std::string& path, std::function<void()> action);

    virtual std::string getOpenWindowButtonPath() const { return "form/footer_container/open_window_button"; }
    virtual std::string getCloseWindowButtonPath() const { return "form/footer_container/close_window_button"; }
    virtual void _onPhraseLayerStateChanged(bool enabled)
    {
        Maybe::call(onPhraseLayerStateChangedCallback, this, enabled);
    }
    virtual void _onSendComment(const std::string& text) { Maybe::call(onSendCommentCallback, this, text); }
    virtual void _onSendVoice(unsigned phraseId) { Maybe::call(onSendVoiceCallback, this, phraseId); }
    virtual void _onRequestUpdate() { Maybe::call(onRequestUpdateCallback, this); }
    virtual void _onPressHunterDetail(const Model::Dto::HunterLiteDto& hunter)
    {
        Maybe::call(onPressHunterDetailCallback, this, hunter);
    }
    virtual engine::Vec2 _calcFormTargetPositionOffset() const;
    /// Whether the closed palette rests beside the window, where it shows nothing.
    virtual bool _palettePassesOutOfView() const { return false; }

private:
    void _bindEditBox(engine::Node* holder);
    void _fillPalette(const Model::Dto::HunterDto& hunter);
    void _showPaletteOnlyInView();
    void _updateCommentIcon();

    engine::Node* _form = nullptr;
    ChatListView* _chatList = nullptr;
    engine::EditBox* _editBox = nullptr;
    VoicePhraseView* _palette = nullptr;
    engine::Node* _openButton = nullptr;
    engine::Node* _closeButton = nullptr;
    engine::Node* _commentIcon = nullptr;
    engine::Vec2 _formOrigin{0};
    bool _paletteEnabled = false, _formMoving = false, _closesPaletteWhenSelected = true, _editing = false;
};

} // namespace QVN::View

#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// The two mirror images of the bubble.
enum class VoiceCommentViewType { RightToLeft, LeftToRight };

/// The speech bubble that pops over a hunter. An empty text, or an unknown phrase, shows nothing and ends at once.
class VoiceCommentView : public LayoutView<VoiceCommentView> {
public:
    static constexpr const char* Layout = "Common/Chat/VoiceCommentView.csb";
    using Done = std::function<void()>;

    void setType(VoiceCommentViewType type) { _type = type; }
    void setBgSize(engine::Size size);
    void setMessage(const std::string& text);

    void popAndHide(const std::string& text, VoiceCommentViewType type, const Done& done = {});
    void popAndHide(unsigned voiceId, unsigned phraseId, VoiceCommentViewType type, const Done& done = {});
    void popAndRemoveFromParent(const std::string& text, VoiceCommentViewType type, const Done& done = {});
    void popAndRemoveFromParent(unsigned voiceId, unsigned phraseId, VoiceCommentViewType type, const Done& done = {});

private:
    void bind() override;
    void _pop(const std::string& text, VoiceCommentViewType type, const Done& atLastFrame);

    VoiceCommentViewType _type = VoiceCommentViewType::RightToLeft;
    float _textMargin = 0, _height = 0;
};

} // namespace QVN::View

#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View {

namespace Common {
class HunterThumbnailView;
}

/// One line of a chat: the sender's bust, name and code, the time, and a bubble that grows with the text.
class CommentView : public LayoutView<CommentView> {
public:
    static constexpr const char* Layout = "Common/Chat/CommentView.csb";

    enum CommentType { Other, Own };

    struct Param {
        CommentType type = Other;
        std::string time;
        std::string comment;
        uint32_t hunterId = 0;
        uint32_t messageType = 0;
    };

    /// Not for the player's own lines.
    std::function<void(CommentView*, const Model::Dto::HunterLiteDto&)> onPressDetailCallback;

    void setViewParam(const Param& item);
    void setComment(const std::string& text);
    void updateCommentSize();
    void updateType(CommentType type);
    void update(float) override {}

private:
    void bind() override;
    void _showSender(const std::string& name, const std::string& code, CommentType type);
    void _onPressDetail();

    engine::Node* _container = nullptr;
    engine::Node* _bubble = nullptr;
    engine::Node* _ownBubble = nullptr;
    engine::Text* _name = nullptr;
    engine::Text* _code = nullptr;
    engine::Text* _time = nullptr;
    engine::Text* _comment = nullptr;
    Common::HunterThumbnailView* _thumbnail = nullptr;
    bool _complete = false; ///< Whether the layout has all of the above.
    float _widestComment = 0;
    unsigned _request = 0; ///< Tells a late summary of an earlier line from this one's.
    std::optional<Model::Dto::HunterLiteDto> _sender;
};

} // namespace QVN::View

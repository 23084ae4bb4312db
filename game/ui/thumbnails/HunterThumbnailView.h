#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class Sprite;
class Texture;
} // namespace engine

namespace QVN::View::Common {

/// A hunter's bust in the chat, behind a spinner until it has been drawn.
class HunterThumbnailView : public LayoutView<HunterThumbnailView> {
public:
    static constexpr const char* Layout = "Common/Chat/HunterThumbnailView.csb";

    void changeThumbnail(unsigned hunterId);
    void setThumbnailTexture(engine::Texture* texture);
    void setLoading(bool loading);
    void directionChange(bool facingLeft);

private:
    void bind() override;

    engine::Node* _icon = nullptr;
    engine::Ref<engine::Sprite> _avatarSprite;
    engine::Ref<engine::Node> _loadingIndicator;
    unsigned _requestNumber = 0;
};

} // namespace QVN::View::Common

// Places for a hunter's figure in a layout. A child "_dummy" stands in for it until the view is bound.
#pragma once

#include "game/render/avatar/AvatarView.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// The animated figure, standing on the origin.
class AvatarHolderView : public LayoutView<AvatarHolderView> {
public:
    static constexpr const char* Layout = "View/Common/AvatarHolderView.csb";
    static constexpr const char* IdleMotion = "wait_mypage_weapon";

    AvatarView* getAvatarView() const;
    /// A `HunterDto` or a `HunterLiteDto` converts.
    void setAvatarParam(const AvatarViewParam& param);
    void setPlayerAvatarParam();
    /// Loops.
    void setAvatarAnimation(const std::string& motion);
    /// Tints the figure.
    void setColor(engine::Color color) override;

private:
    void bind() override;

    AvatarView* _avatarView = nullptr;
};

/// The still figure, centred on the origin and cut to the child "_mask" if there is one.
class AvatarThumbnailHolderView : public LayoutView<AvatarThumbnailHolderView> {
public:
    static constexpr const char* Layout = "View/Common/AvatarThumbnailHolderView.csb";

    void setAvatarParam(const Model::Dto::HunterLiteDto& hunter);
    void setAvatarParam(const Model::Dto::HunterDto& hunter);
    void setPlayerAvatarParam();

private:
    void bind() override;
    void _replaceThumbnail(engine::Node* thumbnail);

    engine::Node* _content = nullptr;
};

} // namespace QVN::View

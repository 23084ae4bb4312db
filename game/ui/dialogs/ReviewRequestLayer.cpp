#include "game/ui/dialogs/ReviewRequestLayer.h"

#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void ReviewRequestLayer::bind()
{
    using enum Model::ReviewRequestUserActionType;
    const auto answer = [this](const char* path, Model::ReviewRequestUserActionType action) {
        return onPress(path, this, [this, action] { onUserAction(this, action); });
    };
    _buttons = {answer("container/ok", Ok), answer("container/later", Later), answer("container/cancel", Cancel)};
    onClick(this, "container/hunterCode/Sp_Frame/BtnCopy", weakly(this, [this] { onCopy(this); }));
}

void ReviewRequestLayer::setViewParam(const ReviewRequestLayerParam& param)
{
    Maybe::setString(child<engine::Text>("container/hunterCode/Sp_Frame/Tx_FriendID"), param.hunterCode);
}

void ReviewRequestLayer::_playAnimation(const char* clip, std::function<void()> done)
{
    if (_animating)
        return;
    _setAnimationState(true);
    playClip(this, Layout, clip, weakly(this, [this, done] {
                 _setAnimationState(false);
                 Maybe::call(done);
             }));
}

void ReviewRequestLayer::_setAnimationState(bool animating)
{
    lazyInit();
    _animating = animating;
    for (ButtonView* button : _buttons) {
        if (button)
            button->setActive(!animating);
    }
}

} // namespace QVN::View

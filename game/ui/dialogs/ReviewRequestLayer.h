#pragma once

#include "game/base/Signal.h"
#include "game/records/HunterRequestDtos.h"
#include "game/ui/binding/LayoutView.h"

#include <array>

namespace QVN::View {

struct ReviewRequestLayerParam {
    std::string hunterCode;
};

/// Asks for a review in the store. It only reports; its owner acts, and removes it after the out clip.
class ReviewRequestLayer : public LayoutView<ReviewRequestLayer> {
public:
    static constexpr const char* Layout = "Common/Review/ReviewRequestLayer.csb";
    static constexpr const char* CsbFileName = Layout;

    zadurodi::Signal<void(ReviewRequestLayer*)> onCopy;
    zadurodi::Signal<void(ReviewRequestLayer*, Model::ReviewRequestUserActionType)> onUserAction;

    void setViewParam(const ReviewRequestLayerParam& param);
    /// While a clip plays the buttons are inactive, and another call is ignored, `done` included.
    void playInAnimation(std::function<void()> done = {}) { _playAnimation("in", std::move(done)); }
    void playOutAnimation(std::function<void()> done = {}) { _playAnimation("out", std::move(done)); }

private:
    void bind() override;
    void _playAnimation(const char* clip, std::function<void()> done);
    void _setAnimationState(bool animating);

    std::array<ButtonView*, 3> _buttons{};
    bool _animating = false;
};

} // namespace QVN::View

#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/ClippingNode.h"

namespace QVN::View {

/// Shows its children where its child "_mask" is not transparent.
class ClippingView : public LayoutView<ClippingView, engine::ClippingNode> {
public:
    static constexpr const char* Layout = "View/Common/ClippingView.csb";

protected:
    void bind() override
    {
        setAlphaThreshold(0);
        if (const engine::Ref<engine::Node> mask = optionalChild("_mask")) {
            mask->removeFromParent();
            setStencil(mask);
        }
    }
};

} // namespace QVN::View

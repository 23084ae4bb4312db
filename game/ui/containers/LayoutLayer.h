// Fits and places its children in its own content size. A child may state a size mode and margins in "$layoutparam",
// and its reference rectangle in "$viewsize"; one that states nothing is scaled to fit and centred.
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <optional>

namespace QVN::View {

class LayoutLayer : public LayoutView<LayoutLayer> {
public:
    static constexpr const char* Layout = "Common/LayoutLayer.csb";

    enum class SizeMode { Fixed, MatchParent, MatchParentHeight, MatchParentWidth, FillParent };

    void setContentSize(engine::Size size) override;
    void onEnter() override;
    void update(float seconds) override;

    void requestLayout() { _layoutRequested = true; }
    /// Places the children that were there at binding.
    void doLayout();

protected:
    void bind() override;
    BindTime bindTime() const override { return BindTime::OnceOnStage; }

private:
    struct Content {
        engine::Ref<engine::Node> node;
        engine::Rect rect;
        SizeMode sizeMode = SizeMode::MatchParent;
        std::optional<float> top, bottom, left, right; ///< Empty is automatic.
    };

    static Content _readContent(engine::Node* node);
    void _place(const Content& content);

    std::vector<Content> _contents;
    bool _layoutRequested = true;
};

} // namespace QVN::View

#pragma once

#include "game/ui/menu/FooterView.h"
#include "game/ui/menu/HeaderView.h"

namespace QVN::View::Common {

/// The frame of every menu screen: the header at the top, the footer at the bottom.
class OverlayView : public LayoutView<OverlayView> {
public:
    static constexpr const char* Layout = "Common/OverlayView.csb";

    HeaderView* getHeader() const;
    FooterView* getFooter() const;
    void updateContentPosition();
    /// What is left between the two bars.
    static float getInsideHeight();
    static engine::Rect getInsideRect();

private:
    void bind() override;

    HeaderView* _header = nullptr;
    FooterView* _footer = nullptr;
};

using OverlayViewReader = Helper::ProjectNodeReaderHelper<OverlayView>;
using HeaderViewReader = Helper::ProjectNodeReaderHelper<HeaderView>;
using FooterViewReader = Helper::ProjectNodeReaderHelper<FooterView>;
using SecondHeaderViewReader = Helper::ProjectNodeReaderHelper<SecondHeaderView>;

} // namespace QVN::View::Common

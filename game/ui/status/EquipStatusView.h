// Two views that equipment layouts may name: a piece's picture sized to a placeholder, and a paged status panel that
// only wires its page selector. No screen fills the panel.
#pragma once

#include "game/ui/status/HunterStatusViewBase.h"

namespace QVN::View {

namespace Common {
class EquipThumbnailView;
}

/// The thumbnail takes the place and the size of the layout's "_dummy".
class EquipIconView : public LayoutView<EquipIconView> {
public:
    static constexpr const char* Layout = "Equip/EquipIconView.csb";

    struct Param {
        unsigned equipId = 0; ///< An id that the master lacks gives the undefined look.
        unsigned gender = 0;
    };

    void updateView(const Param& param);
    /// The thumbnail's own size, before it is scaled to the placeholder.
    engine::Size getContentSize() const override;
    Common::EquipThumbnailView* getThumbnail() const;

private:
    void bind() override;

    Common::EquipThumbnailView* _thumbnail = nullptr;
    engine::Size _placeholderSize;
};

class EquipStatusView : public LayoutView<EquipStatusView, HunterStatusViewBase> {
public:
    static constexpr const char* Layout = "Equip/EquipStatusView.csb";
    struct Param {};

    void updateView(const Param&) {}

private:
    void bind() override;
};

} // namespace QVN::View

/*
 * Shows the marker whose index matches the given colour and hides the others, starting with none
 * shown.
 */
#pragma once

#include "game/ui/binding/LayoutView.h"

#include <array>
#include <optional>

namespace QVN::View {

/// Shows one of four coloured markers (red, blue, yellow, green), or none.
class QuestColorMappingView : public LayoutView<QuestColorMappingView> {
public:
    static constexpr const char* Layout = "Equip/QuestColorMappingView.csb";

    using Node::setColor;
    void setColor(std::optional<int> color)
    {
        // An empty optional equals no index, so it hides all four markers, as does a number
        // outside 0 to 3.
        for (int index = 0; index < int(MarkerNames.size()); ++index)
            Maybe::setVisible(getItem(index), color == index);
    }
    void setColor(int color) { setColor(std::optional(color)); }

    engine::Node* getItem(int color) const
    {
        lazyInit();
        // The cast turns a negative colour into a huge number, so one comparison rejects both
        // ends.
        return size_t(color) < MarkerNames.size() ? optionalChild(MarkerNames[color]) : nullptr;
    }

private:
    static constexpr std::array MarkerNames = {"@red", "@blue", "@yellow", "@green"};

    void bind() override { setColor(std::nullopt); }
};

} // namespace QVN::View

#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// A row of tabs, from the children "item0_on", "item0_off", "item1_on" and so on.
class StringTabView : public LayoutView<StringTabView> {
public:
    static constexpr const char* Layout = "Common/StringTabView.csb";

    /// Also runs for `selectTab`.
    std::function<void(unsigned index)> onTabSelected;

    void selectTab(unsigned index);
    unsigned getSelectedIndex() const { return _selectedIndex; }
    void updatePosition();

protected:
    void bind() override;

private:
    struct Tab {
        engine::Node* holder;
        engine::Node* on;
        engine::Node* button;
    };

    void _addTab(engine::Node* container, engine::Ref<engine::Node> on, engine::Ref<engine::Node> off);

    std::vector<Tab> _tabs;
    unsigned _selectedIndex = 0;
};

} // namespace QVN::View

#pragma once

#include "game/base/Maybe.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

/// A one-line row for the lists of debug tools.
class TestListItemLayer : public engine::Panel, public HoldsLayout<TestListItemLayer> {
public:
    static constexpr const char* Layout = "Debug/parts_row_menu.csb";
    static TestListItemLayer* createLayer() { return engine::make<TestListItemLayer>(); }

    bool init() override
    {
        engine::Node* layout = createLayout();
        if (!layout)
            return false;
        _text = childOf<engine::Text>(layout, "TextVal");
        setContentSize(layout->getContentSize());
        addChild(layout);
        return true;
    }

    void setText(const std::string& text) { Maybe::setString(_text, text); }

private:
    engine::Text* _text = nullptr;
};

} // namespace QVN

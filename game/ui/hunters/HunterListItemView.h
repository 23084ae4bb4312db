#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN::Model::Dto {
struct HunterLiteDto;
}

namespace QVN::View {

/// A hunter as a row of an engine list as wide as the screen, made from the child "container" of a layout.
class HunterListItemView : public engine::Widget, public HoldsLayout<HunterListItemView> {
public:
    /// Null when the layout has no container.
    static HunterListItemView* create(const std::string& layoutFile);
    using Widget::init;
    bool init(const std::string& layoutFile);

    std::function<void()> onSelect, onDetail;

    /// The title and the last login get stand-ins, for the owner to overwrite.
    void updateWithDto(const Model::Dto::HunterLiteDto& hunter);
    void setColor(engine::Color color) override;
    engine::Node* getRoot() const { return _root; }

private:
    void _bindButton(const char* name, const std::function<void()>& callback);

    engine::Node* _root = nullptr;
    engine::Node* _avatarThumbnail = nullptr;
};

} // namespace QVN::View

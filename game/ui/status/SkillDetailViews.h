// Skills with their descriptions. Both dialogs cover the window and bring their own shade.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View {

class UIListView;

/// One skill. It grows to its description.
class SkillDetailItemView : public LayoutView<SkillDetailItemView> {
public:
    static constexpr const char* Layout = "Equip/SkillDetailItemView.csb";
    struct Param {
        std::string title, description;
    };

    void setViewParam(const Param& param);
    void setDescription(const std::string& text);
    void updateItemSize();

private:
    void bind() override;

    engine::Node *_container = nullptr, *_background = nullptr;
    engine::Text* _description = nullptr;
    engine::Size _smallestSize;
    float _descriptionWidth = 0, _bottomGap = 0;
};

/// A list of skills under a message. Its owner removes it.
class SkillDetailView : public LayoutView<SkillDetailView> {
public:
    static constexpr const char* Layout = "Equip/SkillDetailView.csb";
    struct Param {
        std::vector<SkillDetailItemView::Param> items;
        std::string message, title;
    };

    std::function<void(SkillDetailView*)> closeCallback;

    void setViewParam(const Param& param);

private:
    void bind() override;
    engine::Size _measure(unsigned index);

    std::vector<SkillDetailItemView::Param> _items;
    engine::Ref<SkillDetailItemView> _measuringItem;
    UIListView* _list = nullptr;
};

/// One skill, in a dialog that removes itself.
class SkillDetailDialog : public LayoutView<SkillDetailDialog> {
public:
    static constexpr const char* Layout = "Library/SkillDetailDialog.csb";

    /// Not run by the close button, which removes the dialog itself.
    std::function<void(SkillDetailDialog*)> closeCallback;

    void updateView(const SkillDetailItemView::Param& param);
    /// Puts `node` in the dialog's frame, beside the skill.
    void addContent(engine::Node* node);

private:
    void bind() override;
    void _onClose() { Maybe::call(closeCallback, this); }
};

} // namespace QVN::View

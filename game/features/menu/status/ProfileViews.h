// The profile editor's layer and the title picker with its list.
#pragma once

#include "game/records/HunterRequestDtos.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN::View {

class ButtonView;

/// Name, title and comment of the own hunter. It reports each edit; the screen keeps them.
class ProfileLayer : public LayoutView<ProfileLayer>, public engine::EditBoxDelegate {
public:
    static constexpr const char* Layout = "Profile/ProfileLayer.csb";
    // The two bounds are used twice, as the limits of the fields and in the text of lengthHint.
    static constexpr int MaxNameLength = int(Model::Dto::HunterNameLength);
    static constexpr int MaxCommentLength = int(Model::Dto::IntroductionLength);
    // name and comment land in editable fields; code and titleName are only displayed.
    struct Param {
        std::string name, code, titleName, comment;
    };

    // Receives the field's full text, which replaces the stored one.
    std::function<void(const std::string&)> onNameChanged;
    // Carries no title. The screen picks one and shows it through updateView.
    std::function<void()> onTitlePressed;
    std::function<void(const std::string&)> onCommentChanged;
    std::function<void()> onConfirmPressed;

    // Overwrites both fields, so the caller must pass the current edits or they vanish from view.
    void updateView(const Param& param);
    /// What the screen says of the two bounds, which are the server's.
    static std::string lengthHint();

    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

private:
    void bind() override;
    void _updateIcons();

    engine::Node* _iconName = nullptr;
    engine::Node* _iconComment = nullptr;
    // Null when the layout has no holder for it. editBoxTextChanged also compares against it to
    // recognise the field.
    engine::EditBox* _nameField = nullptr;
    engine::EditBox* _commentField = nullptr;
};

// Knows only the name it shows; the id stays in the list view, which finds it by the row's index.
class DesignationSelectItemView : public LayoutView<DesignationSelectItemView> {
public:
    static constexpr const char* Layout = "Profile/DesignationSelectItemView.csb";
    void setName(const std::string& name);
};

class DesignationSelectListView : public LayoutView<DesignationSelectListView> {
public:
    static constexpr const char* Layout = "Profile/DesignationSelectListView.csb";
    // id is the title's commend_id, the value that goes back through onSelect.
    struct Item {
        unsigned id = 0;
        std::string name;
    };
    struct Param {
        std::vector<Item> items;
    };

    std::function<void(unsigned titleId)> onSelect;

    void updateView(const Param& param);

private:
    void bind() override;

    // Its order is the order of the rows, and a tap is resolved by position in it.
    std::vector<Item> _items;
    // Null until bind has found it; updateView keeps the items even without it.
    UIListView* _list = nullptr;
};

// Hands titles down to the list and choices up to the scene. It shares the list's Param type, so
// nothing is converted on the way.
class DesignationSelectLayer : public LayoutView<DesignationSelectLayer> {
public:
    static constexpr const char* Layout = "Profile/DesignationSelectLayer.csb";
    using Param = DesignationSelectListView::Param;

    std::function<void(unsigned titleId)> onSelect;
    std::function<void()> onClose;
    std::function<void()> onCloseHeld;

    void updateView(const Param& param);

private:
    void bind() override;

    DesignationSelectListView* _list = nullptr;
};

} // namespace QVN::View

// Screens that show one dialog, usually pushed over the screen that opened them. Whoever hears their end pops them.
#pragma once

#include "game/base/Event.h"
#include "game/model/contexts/SortFilterContext.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

namespace View {
class FilterDialogLayer;
class SortDialogLayer;
} // namespace View

/// A framed dialog with any content, over a dark veil.
/// Darkens the whole window behind a dialog, below every child of `layer`.
void addBlackOut(engine::Node* layer);

class DialogScene : public BaseScene, public System::EventListener {
public:
    static constexpr const char* SceneIdentifier = "DialogScene";

    using BaseScene::init;
    virtual bool init(View::DialogLayer::DialogType type, engine::Node* content,
                      std::function<void(DialogScene*)> onClose);
    virtual bool init(View::DialogLayer* dialog);
    /// Lets every event on to the listeners after it.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
};

class SimpleDialogScene : public BaseScene, public SubSceneHelper<SimpleDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "SimpleDialogScene";
    using ButtonFunction = std::function<void(SimpleDialogScene*, DialogButtonType)>;

    using BaseScene::init;
    using SubSceneHelper::create;
    virtual bool init(SimpleDialogLayer::DialogType type, const std::string& title, const std::string& body,
                      ButtonFunction onButton);
    virtual bool initWithDialog(SimpleDialogLayer* dialog, ButtonFunction onButton);
};

/// The sort page and the filter page. Choices survive switching between the two.
class SortFilterDialogScene : public BaseScene, public SubSceneHelper<SortFilterDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "SortFilterDialogScene";
    using DecideFunction = std::function<void(SortFilterDialogScene*, const Model::SortFilterParam&)>;
    using CloseFunction = std::function<void(SortFilterDialogScene*)>;

    using BaseScene::init;
    using SubSceneHelper::create;
    virtual bool init(const Model::SortFilterParam& param, DecideFunction onDecide, CloseFunction onClose);

private:
    void _decide(const DecideFunction& onDecide);
    void _switchPage(engine::Node* from, engine::Node* to);

    Helper::ScopedRef<View::SortDialogLayer> _sortPage;
    Helper::ScopedRef<View::FilterDialogLayer> _filterPage;
};

/// The sort button of every equipment list: the dialog over `director`, starting from the shared setting. A decision
/// becomes the shared setting and goes to `apply`, which takes it into the list and redraws; then the dialog closes,
/// as it does on cancel.
void openEquipSortFilterDialog(SubDirector* director, std::function<void(const Model::SortFilterParam&)> apply);

} // namespace QVN

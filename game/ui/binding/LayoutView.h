// The base of every view that comes from a layout file. A view states its file and its bindings:
//
//     class RetireDialogView : public LayoutView<RetireDialogView> {
//     public:
//         static constexpr const char* Layout = "QuestBattle/RetireDialog.csb";
//     private:
//         void bind() override { child<ButtonView>("Panel/Ok")->pressAction = weakly(this, &RetireDialogView::_onOk); }
//     };
//
// and is registered with `registerView<RetireDialogView>()`. `Base` may be another view, whose `bind` it then calls.
//
// A class that holds its layout under a node of its own instead (a scene, a layer that adds it, a list that repeats
// it as a row) names its file the same way and derives from `HoldsLayout<Self>`:
//
//     class TopScene : public BaseScene, public HoldsLayout<TopScene> {
//     public:
//         static constexpr const char* Layout = "Top/TopScene.csb";
//     };
//     engine::Node* layout = createLayout();
//
// Screens and views load layouts only through these two. Where the file depends on the case (a stage, a kind of
// dialog) or a class shows further files beside its own, both take the file as an argument.
#pragma once

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/ui/binding/Laziness.h"
#include "game/ui/binding/ViewHelpers.h"

#include <concepts>

namespace QVN {
namespace View {
class ButtonView;
}

/// Adds lazy binding to a node class.
template <class Base>
class LazilyBound : public Base, public Helper::Laziness {
public:
    bool init() override
    {
        if (!Base::init())
            return false;
        scheduleBinding(this);
        return true;
    }

protected:
    template <class T = engine::Node>
    T* child(std::string_view path) const
    {
        return childOf<T>(const_cast<LazilyBound*>(this), path);
    }

    /// A direct child that a layout may leave out.
    template <class T = engine::Node>
    T* optionalChild(std::string_view name) const
    {
        return Maybe::getChildByName<T>(this, name);
    }

    /// Gives the button at `path`, if there is one, a weakly bound press action: `onPress("Ok", this, &View::_onOk)`.
    /// `Button` is named late so that this header need not include it.
    template <class Button = View::ButtonView, class... Action>
    Button* onPress(std::string_view path, Action... action)
    {
        Button* button = child<Button>(path);
        if (button)
            button->pressAction = weakly(std::move(action)...);
        return button;
    }

    /// The same for a button that only reports to one of the view's own callbacks: `forwardPress("Ok", onOk)`.
    template <class Button = View::ButtonView>
    Button* forwardPress(std::string_view path, const std::function<void()>& callback)
    {
        return onPress<Button>(path, this, [&callback] { Maybe::call(callback); });
    }

    void cascadeColorAndOpacity()
    {
        this->setCascadeColorEnabled(true);
        this->setCascadeOpacityEnabled(true);
    }
};

template <class Self, class Base = engine::Node>
class LayoutView : public std::conditional_t<std::derived_from<Base, Helper::Laziness>, Base, LazilyBound<Base>> {
public:
    /// The root of `Self::Layout`; null when that is missing or of another class.
    static Self* create() { return engine::loadLayoutAs<Self>(Self::Layout); }
    /// The root of a file chosen at run time, which names this class as `Self::Layout` would.
    static Self* create(const std::string& layout) { return engine::loadLayoutAs<Self>(layout); }
    /// A view without children, for the loader to fill.
    static Self* createFromWidgetReader() { return engine::make<Self>(); }

    /// The root of a further file that the view shows inside itself; null when missing or not a `Root`.
    template <class Root = engine::Node>
    static Root* createLayout(const std::string& layout)
    {
        return engine::loadLayoutAs<Root>(layout);
    }
};

/// For a class that adds its layout under a node of its own; see the top of this file.
template <class Self>
class HoldsLayout {
public:
    /// A new copy of `Self::Layout`, autoreleased; null when it is missing or its root is not a `Root`.
    template <class Root = engine::Node>
    static Root* createLayout()
    {
        return engine::loadLayoutAs<Root>(Self::Layout);
    }
    /// The same for a file chosen at run time or shown beside `Self::Layout`.
    template <class Root = engine::Node>
    static Root* createLayout(const std::string& layout)
    {
        return engine::loadLayoutAs<Root>(layout);
    }
};

} // namespace QVN

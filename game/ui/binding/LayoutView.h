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
    /// A view without children, for the loader to fill.
    static Self* createFromWidgetReader() { return engine::make<Self>(); }
};

} // namespace QVN

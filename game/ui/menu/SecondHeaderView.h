#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace QVN::View::Common {

enum class SecondHeaderSideBlockType { None, Icon, Update, Sort, Sort2, Self, Top50, UserDefined };

/// The strip under the header that names the screen, between a back button and a side block. It starts hidden, and
/// reports presses only between `show` and `hide`.
class SecondHeaderView : public LayoutView<SecondHeaderView> {
public:
    static constexpr const char* Layout = "Common/SecondHeaderView.csb";
    using Callback = std::function<void(SecondHeaderView*)>;

    bool init() override;

    void show(bool animated);
    /// `completion` does not run for a view that is not shown.
    void hide(bool animated, Callback completion = {});

    void setTitle(const std::string& text);
    void setBackButtonVisible(bool visible);
    void setSideBlockType(SecondHeaderSideBlockType type);
    void setUserDefinedSideBlock(engine::Node* node);
    void setUserDefinedSideBlockAsButton(ButtonView* button);

    void setCallbackBackButtonPressed(Callback callback) { _backCallback = std::move(callback); }
    void setCallbackSideButtonPressed(Callback callback) { _sideCallback = std::move(callback); }
    void setCallbackSecondHeaderPress(Callback callback) { _pressCallback = std::move(callback); }

private:
    struct Title {
        engine::Text* text = nullptr;
        float width = 0;
    };

    void bind() override;
    void _bindBackButton();
    void _bindPressArea();
    void _report(const Callback& callback);

    bool _shown = false;
    Callback _backCallback, _sideCallback, _pressCallback;
    engine::Button* _backButton = nullptr;
    Title _titleNormal, _titleNoWayToBack;
    engine::Node* _slider = nullptr;
    engine::Node* _userDefinedBlock = nullptr;
};

} // namespace QVN::View::Common

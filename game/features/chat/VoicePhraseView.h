/*
 * Pairs a pager with the buttons that fill its pages. The pager hands each phrase to one button,
 * and a pressed button passes itself to that phrase's callback, so the caller learns which button
 * was hit. Slots without a phrase are hidden.
 */
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class BaseNavigatorView;

class VoicePhraseButtonView : public LayoutView<VoicePhraseButtonView> {
public:
    static constexpr const char* Layout = "Common/Chat/VoicePhraseButtonView.csb";

    struct Param {
        std::string text;
        std::function<void(VoicePhraseButtonView*)> onPress;
    };

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressButton() { Maybe::call(_onPress, this); }

    std::function<void(VoicePhraseButtonView*)> _onPress;
};

/// The palette of voice phrases: pages of buttons that are turned by arrows or dragged.
class VoicePhraseView : public LayoutView<VoicePhraseView> {
public:
    static constexpr const char* Layout = "Common/Chat/VoicePhraseView.csb";

    struct Param {
        std::vector<VoicePhraseButtonView::Param> items;
    };

    void onEnter() override;
    void update(float seconds) override;

    void updateView(const Param& param);
    virtual void resetPage() { _setPagePos(0); }
    void setBackFrameAlpha(uint8_t alpha);
    void setBackFrameVisible(bool visible);

private:
    /// Where the pages and the finger were when a drag began.
    struct Slide {
        float containerX, touchX;
    };

    void bind() override;
    void _bindTouchPad();
    void _applyBackFrame();
    void _prevPage();
    void _nextPage();
    void _onPressLeftButton() { _prevPage(); }
    void _onPressRightButton() { _nextPage(); }
    void _setPagePos(unsigned page);
    void _updateNavigator();
    void _startSlide(engine::Vec2 position);
    void _updateSlide(engine::Vec2 position);
    void _endSlide(engine::Vec2 position);

    // _page is where the container is heading, not where it stands. _buttonsPerPage stays 0 when
    // the layout has no sample page, and then no pages are made.
    unsigned _page = 0, _buttonsPerPage = 0;
    float _pageWidth = 0;
    std::vector<engine::Ref<engine::Node>> _pages;
    BaseNavigatorView* _navigator = nullptr;
    engine::Node* _itemContainer = nullptr;
    engine::Node* _leftButton = nullptr;
    engine::Node* _rightButton = nullptr;
    // Kept here because pages are made later than these may be set: updateView applies both values
    // to the pages it has just built.
    uint8_t _backFrameAlpha = 255;
    bool _backFrameVisible = true;
    // Holds a value only while a drag lasts.
    std::optional<Slide> _slide;
};

} // namespace QVN::View

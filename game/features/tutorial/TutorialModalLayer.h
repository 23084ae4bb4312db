// The tips dialog: the picture pages of a group to leaf through, or one page alone while something loads.
// It never removes itself; its owner does, in the end callback.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/download/TutorialModalViewType.h"

#include <map>

namespace QVN::View {

class CustomPageView;
class NavigatorButtonView;

class TutorialModalLayer : public LayoutView<TutorialModalLayer> {
public:
    static constexpr const char* Layout = "Common/TutorialModalLayer.csb";

    void setModalViewGroup(TutorialModalViewGroup group, bool showNavigator, bool okAfterLastPage);
    void setSingleModalView(TutorialModalViewType type);
    void setSingleModalViewRandom(TutorialModalViewGroup group);
    /// A tip of the group drawn as `setSingleModalViewRandom` draws it, so that its picture can be decoded ahead.
    static TutorialModalViewType randomTipOf(TutorialModalViewGroup group);
    /// Empty for a tip that the group's list lacks.
    static std::string pictureOf(const TutorialModalViewType& tip);
    /// Runs when OK is pressed.
    void setEndCallback(std::function<void()> callback) { _onEnd = std::move(callback); }

private:
    struct Pager {
        engine::Node* arrow = nullptr;
        ButtonView* button = nullptr;

        void offer(bool offered) const;
    };

    void bind() override;
    BindTime bindTime() const override { return BindTime::OnlyWhenForced; }
    Pager _bindPager(const std::string& side, int step);
    const std::vector<std::string>& _picturesOf(TutorialModalViewGroup group);
    void _setPages(const std::vector<std::string>& pictures);
    void _turnTo(int page);
    void _updateView();

    std::map<TutorialModalViewGroup, std::vector<std::string>> _pictures;
    std::function<void()> _onEnd;
    CustomPageView* _pageView = nullptr;
    NavigatorButtonView* _navigator = nullptr;
    ButtonView* _okButton = nullptr;
    Pager _left, _right;
    bool _scrollMode = true, _showNavigator = true, _okAfterLastPage = true, _lastPageSeen = false;
};

} // namespace QVN::View

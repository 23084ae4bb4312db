// What lies over a draw's presentation: the panel of one prize, and the controls. It decides nothing itself.
#pragma once

#include "game/ui/containers/LayoutLayer.h"
#include "game/ui/status/HunterStatusViews.h"
#include "game/ui/status/SmallStatusViews.h"

namespace engine {
class Text;
}

namespace QVN::View {

struct GachaAnimationDetailLayerParam {
    std::string name;
    RarityStarView::Param rarity;
    EquipSummaryView::Param summary;
    HunterStatusViewMini::Param status;
};

class GachaAnimationDetailLayer : public LayoutView<GachaAnimationDetailLayer, LayoutLayer> {
public:
    static constexpr const char* Layout = "Gacha/GachaAnimationDetailLayer.csb";
    using Callback = std::function<void(GachaAnimationDetailLayer*)>;

    /// `onSkip` hears both skip buttons.
    Callback onTap, onSkip, onOk;

    void updateView(const GachaAnimationDetailLayerParam& param);
    void showDetail(bool showNewMark, Callback onShown);
    void hideDetail();

    void showSkipButton() { _show(_skipButton, true); }
    /// The one that takes a touch anywhere.
    void showSkipButtonScreenWrapped() { _show(_screenSkipButton, true); }
    void hideSkipButton();
    void showOkButton() { _show(_okButton, true); }
    void hideOkButton() { _show(_okButton, false); }

    // Both have their origin at the middle of the screen's lower edge.
    engine::Node* getBgContainer() const;
    engine::Node* getMainContainer() const;

private:
    void bind() override;
    BindTime bindTime() const override { return BindTime::AfterFirstUpdate; }
    engine::Node* _bindButton(const std::string& name, const Callback& callback);
    /// By reference, because the node may not be bound yet.
    void _show(engine::Node* const& node, bool visible);

    engine::Node *_bgContainer = nullptr, *_mainContainer = nullptr;
    engine::Node *_skipButton = nullptr, *_screenSkipButton = nullptr, *_okButton = nullptr;
    engine::Node* _newMark = nullptr;
    engine::Text* _name = nullptr;
    RarityStarView* _rarity = nullptr;
    EquipSummaryView* _summary = nullptr;
    HunterStatusViewMini* _status = nullptr;
};

} // namespace QVN::View

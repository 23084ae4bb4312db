// One category's gachas: a scrolling list of panels, each with its banner, the player's crystals, a detail button and
// its draw buttons, then the category's notice. Every layout is the category's own, so each category's look is content.
// The views only report taps.
#pragma once

#include "game/features/gacha/GachaTopViewModel.h"
#include "game/ui/binding/LayoutView.h"

#include <map>

namespace engine {
class Sprite;
class Text;
} // namespace engine

namespace QVN::View {

class ButtonView;

using GachaDrawCallback = std::function<void(unsigned gachaId, unsigned eventId, const ViewModel::GachaSettingDtoVM&)>;
using GachaDetailCallback = std::function<void(unsigned gachaId)>;

/// One draw option on one of the panel's buttons. A button without an option, or without a picture for its price, is
/// hidden.
class GachaButton {
public:
    std::function<void(const ViewModel::GachaSettingDtoVM&)> onTap;

    GachaButton(ButtonView* button, unsigned category);

    void setSetting(const std::optional<ViewModel::GachaSettingDtoVM>& setting);
    void updateView();
    void setButton(int multiple, unsigned priceId);
    void setPrice(int amount);
    void setPopupId(unsigned popupId);

private:
    ButtonView* _button;
    engine::Sprite* _image = nullptr;
    engine::Text* _price = nullptr;
    engine::Sprite* _badge = nullptr;
    unsigned _category;
    std::optional<ViewModel::GachaSettingDtoVM> _setting;
};

class GachaView : public engine::Node, public HoldsLayout<GachaView> {
public:
    GachaDrawCallback onDraw;
    GachaDetailCallback onDetail;

    static std::string getContentFileName(unsigned category);

    using engine::Node::init;
    /// False when the category has no panel layout.
    virtual bool init(const ViewModel::GachaDtoVM& gacha);
    void updateView();
    /// The button of draw option `index`, or null.
    virtual GachaButton* getButtonBySettingIndex(unsigned index);

protected:
    virtual void initView(engine::Node* layout);
    GachaButton* _buttonByKey(unsigned key);

    ViewModel::GachaDtoVM _gacha;

private:
    engine::Sprite* _banner = nullptr;
    engine::Text* _freeCrystals = nullptr;
    engine::Text* _paidCrystals = nullptr;
    std::map<std::string, GachaButton> _buttons;
};

/// The rare gacha's panel keeps its first button for a third option: one or two options take buttons 2 and 3.
class GachaRareView : public GachaView {
public:
    GachaButton* getButtonBySettingIndex(unsigned index) override;
};

namespace GachaViewFactory {
/// Null when the panel cannot be made.
GachaView* createGachaView(const ViewModel::GachaDtoVM& gacha);
} // namespace GachaViewFactory

class GachaListView : public engine::Node, public HoldsLayout<GachaListView> {
public:
    GachaDrawCallback onDraw;
    GachaDetailCallback onDetail;

    static std::string getContentFileName(unsigned category);
    static std::string getDefaultContentFileName();

    using engine::Node::init;
    bool init(unsigned category, const std::vector<ViewModel::GachaDtoVM>& gachas);

private:
    std::vector<engine::Ref<engine::Node>> _items;
};

} // namespace QVN::View

/*
 * Builds the panel from its layout in init, keeps pointers to the parts it has to change and lets
 * the later calls write into them. Hit points run from setHp through setHpPercent, which hides an
 * empty bar and calls _showDanger when the low state flips. The setters use the stored pointers
 * unchecked, so init must have succeeded before they are called.
 */
#include "game/features/pvp/PvPAvatarGauge.h"

#include "game/features/battle/view/hunters/AvatarGauge.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/icons/FixedText.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

using namespace engine;

namespace QVN::PvP {
namespace {

// Shares below this count as empty: 1 of 200000 points is 0.0005 and hides the bar, 1 of 50000 is
// 0.002 and still shows it.
constexpr float EmptyPercent = 0.001f;
constexpr int IconCount = 3;
constexpr const char* OwnMark = "avatar_gauge_you_blue.png";

} // namespace

bool PvPAvatarGauge::init(const std::string& name)
{
    _root = createLayout();
    if (!_root)
        return false;
    setContentSize(_root->getContentSize());
    addChild(_root);

    Node* plate = childOf(_root, "Plate");
    _name = childOf<Text>(plate, "Name");
    _hpText = childOf<Text>(plate, "TextHp");
    // Taken from the layout before any text is written, so setHp squeezes each text into the
    // designed width and not into that of the text before.
    _hpWidth = _hpText->getContentSize().width;
    _stamina = childOf<LoadingBar>(plate, "StaminaGauge");
    _hp = childOf<LoadingBar>(plate, "HPGauge");
    _hpRed = childOf<LoadingBar>(plate, "HPGaugeRed");
    _upper = childOf<Sprite>(plate, "GaugeUpper");
    _mark = childOf<Sprite>(_root, "Mark");
    BattleSprites::loadSheet();
    _mark->setFrame(BattleSprites::path(OwnMark));

    View::setSqueezedText(_name, name, _name->getContentSize().width);
    _hp->setPercent(100);
    _hpRed->setPercent(100);
    // setHpPercent reports changes only and _danger starts false, so the calm look has to be set
    // here.
    _hpRed->setVisible(false);
    _hpText->setString("");

    _buffDebuffIcons = BuffDebuffIconListView::create(IconCount);
    _buffDebuffIcons->setPosition(90, 22);
    _buffDebuffIcons->setScale(1.5f);
    addChild(_buffDebuffIcons);
    return true;
}

void PvPAvatarGauge::setVisiblePlayerMark(bool visible)
{
    _mark->setVisible(visible);
}

void PvPAvatarGauge::setHp(int hp, int maxHp)
{
    View::setSqueezedText(_hpText, format("%d / %d", hp, maxHp), _hpWidth);
    // 45 of 200 gives 22.5. The cast comes before the multiplication, so large values can't
    // overflow an int.
    setHpPercent(maxHp > 0 ? static_cast<float>(hp) * 100 / static_cast<float>(maxHp) : 0);
}

void PvPAvatarGauge::setHpPercent(float percent)
{
    if (percent < EmptyPercent) {
        // The warning ends once, when the bar goes from shown to hidden. The bar keeps its old
        // percent while hidden, which is why getHpPercent looks at visibility first.
        if (_hp->isVisible()) {
            _hp->setVisible(false);
            _showDanger(false);
        }
        return;
    }
    _hp->setVisible(true);
    _hp->setPercent(percent);
    // For 50, 25, 20, 40 the look changes at 25 and at 40. Exactly 30 is not danger.
    if (const bool danger = percent < DangerPercent; danger != _danger)
        _showDanger(danger);
}

void PvPAvatarGauge::_showDanger(bool danger)
{
    _danger = danger;
    showHealthDanger(_hpRed, _upper, danger);
}

float PvPAvatarGauge::getHpPercent() const
{
    return _hp->isVisible() ? _hp->getPercent() : 0;
}

void PvPAvatarGauge::setStaminaPercent(float percent)
{
    _stamina->setPercent(percent);
}

void PvPAvatarGauge::setBuffDebuffID(const std::vector<int>& ids)
{
    _buffDebuffIcons->setBuffDebuffID(ids);
}

void PvPAvatarGauge::setVerticalScale(float scale)
{
    _root->setScaleY(scale);
    // The texts sit below the root and inherit its scale: at 0.5 they get 2, which cancels out.
    // The scale must not be 0.
    _name->setScaleY(1 / scale);
    _hpText->setScaleY(1 / scale);
}

void PvPAvatarGauge::playYouSpriteAnimation()
{
    playClip(_root, Layout, "you_animation");
    loopClip(_root, Layout, "you_light");
}

} // namespace QVN::PvP

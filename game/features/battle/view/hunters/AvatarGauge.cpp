/*
 * Drives a hunter's name plate. init() looks up the layout's nodes and measures the text widths,
 * and the setters then use both without further checks, so it must succeed first. Hit points pass
 * from setHp() as a percentage to setHpPercent(), which moves the bar and switches the danger look
 * when the threshold is crossed. The burst gauge lights its marks when full, and buffs are handed
 * on to the icon list.
 */
#include "game/features/battle/view/hunters/AvatarGauge.h"

#include "game/features/battle/logic/BattleTypes.h"
#include "game/render/outline/CustomShaders.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/BuffDebuffIconViews.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/icons/FixedText.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

using namespace engine;

namespace QVN {
namespace {

// Indexed by the position in the room: 2 gives "yellow".
constexpr const char* RoomColors[] = {"red", "blue", "yellow", "green"};
// The outer two are a hair inside 0 and 100, so that a rounding remainder still counts as empty or
// full.
constexpr float EmptyPercent = 0.001f, DangerPercent = 30, FullPercent = 99.999f;
constexpr float GuestVerticalScale = 0.8f;

void setThrobbing(Node* node, bool throbbing)
{
    constexpr float seconds = 0.5f;
    constexpr uint8_t faint = 64;
    node->stopAllActions();
    // Starts faint, since each round first fades in and then out again, 1 s in all. Switching off
    // must restore 255, because stopping the actions leaves the opacity wherever the fade had got
    // to.
    node->setOpacity(throbbing ? faint : 255);
    if (throbbing)
        node->runAction(act::forever(act::sequence({act::fadeIn(seconds), act::fadeTo(seconds, faint)})));
}

} // namespace

bool AvatarGauge::init(const std::string& name)
{
    _root = createLayout();
    if (!_root)
        return false;
    setContentSize(_root->getContentSize());
    addChild(_root);

    _plate = childOf(_root, "Sprite_AvatarGauge");
    _name = childOf<Text>(_plate, "Text_AvatarName");
    _hpText = childOf<Text>(_plate, "Text_Hp");
    // A long name or a boss helper's hit points would otherwise run over the plate's edge.
    _nameWidth = _name->getContentSize().width;
    // Both widths must be read before a text is set, which could change them.
    _hpWidth = _hpText->getContentSize().width;
    _hp = childOf<LoadingBar>(_plate, "Bar_Hp");
    _hpBack = childOf<LoadingBar>(_plate, "Bar_HpBack");
    _sp = childOf<LoadingBar>(_plate, "Bar_Sp");
    _stamina = childOf<LoadingBar>(_plate, "Stamina_Gauge_Bar");
    _upper = childOf<Sprite>(_plate, "Sprite_Upper");

    View::setSqueezedText(_name, name, _nameWidth);
    _hpText->setString("");
    _hp->setPercent(100);
    // Full bars and a hidden red bar agree with each other: no danger at the start.
    _hpBack->setPercent(100);
    _hpBack->setVisible(false);
    setSpPercent(0);

    _buffDebuffIcons = BuffDebuffIconListView::create(BuffDebuffIconListView::BUFFDEBUFF_ICON_COUNT);
    _buffDebuffIcons->setPosition(90, 22);
    _buffDebuffIcons->setScale(1.5f);
    addChild(_buffDebuffIcons);
    return true;
}

void AvatarGauge::setPlayerMark(int positionNo, int roomPositionNo, bool isCPU)
{
    // std::ssize is signed, so a negative position compares correctly and never reaches the array.
    const auto isSeat = [](int position) { return position >= 0 && position < std::ssize(RoomColors); };
    auto* mark = childOf<Sprite>(_root, "Sprite_Player");
    std::string label;
    // Tested before the seats, so that the own hunter keeps its full height and the mark's place
    // in the layout. In room position 1 it gets "avatar_gauge_you_blue.png".
    if (positionNo == OwnPosition) {
        label = "you";
    } else if (isSeat(positionNo)) {
        label = isCPU ? "cpu" : "player";
        mark->setPosition(isCPU ? -5 : -4, 30);
        setVerticalScale(GuestVerticalScale);
    }
    const std::string color = isSeat(roomPositionNo) ? RoomColors[roomPositionNo] : "";
    mark->setFrame(BattleSprites::path("avatar_gauge_" + label + "_" + color + ".png"));
}

void AvatarGauge::setStaminaGauge(int positionNo)
{
    for (const char* part : {"Stamina_Gauge", "Stamina_Gauge_Bar", "Stamina_Gauge_Upper"})
        childOf(_plate, part)->setVisible(positionNo == OwnPosition);
}

void AvatarGauge::setVerticalScale(float scale)
{
    _plate->setScaleY(scale);
    // Cancels the plate's scale for its children: 0.8 on the plate makes 1.25 on the texts,
    // together 1. The scale must not be 0.
    _name->setScaleY(1 / scale);
    _hpText->setScaleY(1 / scale);
}

void AvatarGauge::setHp(int hp, int maxHp)
{
    View::setSqueezedText(_hpText, format("%d / %d", hp, maxHp), _hpWidth);
    // The float factor avoids integer division: 45 of 60 gives 75. A maximum of 0 counts as empty
    // instead of dividing by it.
    setHpPercent(maxHp > 0 ? hp * 100.f / maxHp : 0);
}

void AvatarGauge::setHpPercent(float percent)
{
    const bool empty = percent < EmptyPercent;
    _hp->setVisible(!empty);
    if (empty)
        return _showDanger(false);
    const bool danger = percent < DangerPercent;
    // Compares with the percentage still in the bar, so the bar must be set afterwards. A fall
    // from 45 to 25 starts the throbbing; from 25 to 20 it runs on without starting over.
    if (danger != (_hp->getPercent() < DangerPercent))
        _showDanger(danger);
    _hp->setPercent(percent);
}

void showHealthDanger(Node* redBar, Sprite* rim, bool danger)
{
    redBar->setVisible(danger);
    setThrobbing(redBar, danger);
    setThrobbing(rim, danger);
    rim->setColor(danger ? Color::Red : Color::White);
    // Switching off takes back each step: the bar hides, the opacity returns to 255, the rim turns
    // white and its program is cleared.
    rim->setProgram(danger ? programs().find(CustomShaders::LAYER_FILTER) : nullptr);
}

void AvatarGauge::_showDanger(bool danger)
{
    showHealthDanger(_hpBack, _upper, danger);
}

void AvatarGauge::setSpPercent(float percent)
{
    const bool empty = percent < EmptyPercent;
    const bool full = percent > FullPercent;
    _sp->setVisible(!empty);
    // Snaps to the ends: 99.9995 or 120 becomes 100 and lights both marks, and 0.0005 becomes 0
    // with the bar hidden.
    _sp->setPercent(empty ? 0 : full ? 100 : percent);
    childOf(_plate, "Sprite_BurstMark")->setVisible(full);
    childOf(_plate, "Node_Sp_Light")->setVisible(full);
}

void AvatarGauge::setStaminaPercent(float percent)
{
    _stamina->setPercent(percent);
}

void AvatarGauge::setBuffDebuffID(const std::vector<int>& ids)
{
    _buffDebuffIcons->setBuffDebuffID(ids);
}

void AvatarGauge::resetBuffDebuffView()
{
    _buffDebuffIcons->reset();
}

void AvatarGauge::playYouScaleAnimation()
{
    playClip(_root, Layout, "you_animation");
}

void AvatarGauge::playYouLightAnimation()
{
    loopClip(_root, Layout, "you_light");
}

void AvatarGauge::playYouSpriteAnimation()
{
    playYouScaleAnimation();
    playYouLightAnimation();
}

} // namespace QVN

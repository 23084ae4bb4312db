/*
 * Applies each step of the tutorial to the overlay as a set of changes: a value of `Unchanged` or
 * an empty string leaves what an earlier step showed. The nodes are looked up once in `bind`, so
 * `updateView`, `updateNextArrow` and `playAllowAnimation` call `lazyInit` before they use them.
 * The layer does not decide what a tap means; it passes the tap to the press callback.
 */
#include "game/features/battle/tutorial/TutorialBattleLayer.h"

#include "game/base/sound/SoundController.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

using namespace engine;

struct Pointing {
    Vec2 position;
    // Turns the arrow's sprite alone, not the node that also holds the gesture's bubble.
    float degrees;
    /// Where the gesture's bubble sits from the arrow: clear of the hunters' plates and of the other buttons.
    Vec2 gesture;
};

/// By `TutorialBattleArrowPosition`, from `Attack`. The guard's arrow has no room above it, so its bubble stands
/// to its right.
const Pointing Pointings[] = {{{320, 410}, 180, {0, 88}},
                              {{108, 330}, 180, {128, 29}},
                              {{532, 330}, 180, {10, 96}},
                              {{90, 70}, 90, {0, 88}},
                              {{320, 660}, 90, {0, 88}}};
/// By `TutorialBattleCharaTexture`.
constexpr const char* Faces[] = {"images/Tutorial/battle_zevev_normal.png", "images/Tutorial/battle_zevev_anger.png",
                                 "images/Tutorial/battle_zozazu_trouble.png"};
constexpr float SpotlightX = 400;

} // namespace

void TutorialBattleBalloonView::bind()
{
    _nextMark = child("Node_Allow");
    _nextMark->setVisible(false);
}

void TutorialBattleBalloonView::setCharaName(const std::string& name)
{
    Maybe::setString(child<Text>("Sprite_Balloon/Text_Name"), name);
}

void TutorialBattleBalloonView::setContent(const std::string& line)
{
    Maybe::setString(child<Text>("Text_Content"), line);
}

void TutorialBattleBalloonView::setAvatarTexture(const std::string& path)
{
    child<Sprite>("Sprite_Chara")->setImage(path);
}

void TutorialBattleBalloonView::playAllowAnimation(bool play)
{
    lazyInit();
    // An earlier loop is stopped first, so that repeated calls do not stack clips and a hidden
    // mark does not go on animating.
    _nextMark->stopAllActions();
    _nextMark->setVisible(play);
    if (play)
        loopClip(_nextMark, "Tutorial/NextAllowView.csb", "next");
}

void TutorialBattleLayer::bind()
{
    _balloon = child<TutorialBattleBalloonView>("Node_Balloon");
    // Balloon and panel start hidden, so a first step that leaves them `Unchanged` shows neither.
    _balloon->setVisible(false);
    _arrow = child("Node_Allow");
    _touchPanel = child("Panel_Touch");
    _touchPanel->setVisible(false);
    // `_onPress` is read at each tap, so the callback may be set or replaced after binding.
    onClick(this, "Panel_Touch", [this] { Maybe::call(_onPress, this); });
}

void TutorialBattleLayer::updateNextArrow(bool visible)
{
    lazyInit();
    _balloon->playAllowAnimation(visible);
}

void TutorialBattleLayer::updateView(const ViewModel::TutorialBattleData& data)
{
    lazyInit();
    if (data.balloon != TutorialBattleBalloon::Unchanged)
        _balloon->setVisible(data.balloon == TutorialBattleBalloon::Shown);
    if (data.touch != TutorialBattleTouch::Unchanged)
        _touchPanel->setVisible(data.touch == TutorialBattleTouch::Shown);
    // The enum's value is the index into `Faces`, so `Unchanged` has to be kept out, and a new
    // texture needs its path at the matching place.
    if (data.charaTexture != TutorialBattleCharaTexture::Unchanged)
        _balloon->setAvatarTexture(Faces[static_cast<int>(data.charaTexture)]);
    _updateArrow(data.arrowPosition, data.arrowType);
    _updateBackground(data.background);
    // An empty name cannot clear the label: it means that the last speaker goes on.
    if (!data.name.empty())
        _balloon->setCharaName(data.name);
    if (!data.content.empty())
        _balloon->setContent(data.content);
    if (!data.voiceSheet.empty())
        SoundController::getInstance()->PlayVoice(SoundController::OwnVoice, data.voiceSheet, data.voiceCueId);
}

void TutorialBattleLayer::_updateArrow(TutorialBattleArrowPosition position, TutorialBattleArrowType type)
{
    using Position = TutorialBattleArrowPosition;
    using Type = TutorialBattleArrowType;
    // Position and gesture change independently: the arrow can move and keep its gesture, or stay
    // and get another one.
    if (position != Position::Unchanged)
        _arrow->setVisible(position != Position::Hidden);
    if (position != Position::Unchanged && position != Position::Hidden) {
        // `Attack` gives index 0. `Unchanged` and `Hidden` have no row, which is why the condition
        // excludes them.
        const Pointing& pointing = Pointings[static_cast<int>(position) - static_cast<int>(Position::Attack)];
        _arrow->setPosition(pointing.position);
        childOf(_arrow, "Sprite_Allow")->setRotation(pointing.degrees);
        childOf(_arrow, "Sprite_Type")->setPosition(pointing.gesture);
    }

    auto* icon = childOf<Sprite>(_arrow, "Sprite_Type");
    if (type != Type::Unchanged)
        icon->setVisible(type != Type::Hidden);
    // The image changes only for a gesture that is to be seen; `Hidden` and `Unchanged` keep the
    // last one.
    if (type == Type::Tap || type == Type::Hold)
        icon->setImage(type == Type::Tap ? "images/Tutorial/icon_tap.png" : "images/Tutorial/icon_hold.png");
}

void TutorialBattleLayer::_updateBackground(TutorialBattleBackground background)
{
    if (background == TutorialBattleBackground::Unchanged)
        return;
    // The two backgrounds exclude each other: `Dark` hides the spotlight, `Spotlight` hides the
    // black panel, and a value that is neither hides both.
    child("Panel_Black")->setVisible(background == TutorialBattleBackground::Dark);
    Node* spotlight = child("Sprite_Black");
    spotlight->setVisible(background == TutorialBattleBackground::Spotlight);
    if (spotlight->isVisible())
        spotlight->setPositionX(SpotlightX);
}

} // namespace QVN::View

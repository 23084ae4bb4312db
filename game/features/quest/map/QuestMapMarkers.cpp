/*
 * Walks the hunter's avatar between stages, redraws the difficulty button and cycles the names of
 * hunters at a stage. A walk jumps to the stage just before the target, then hands the caller an
 * action for the last leg. The button's face and lamps come from one table indexed by difficulty.
 * The marker keeps its own copy of the hunters and moves on whenever its text clip ends.
 */
#include "game/features/quest/map/QuestMapMarkers.h"

#include "game/features/quest/QuestMapViewController.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace engine;

bool QuestMapAvatarView::init()
{
    constexpr float FigureScale = 0.35f;

    _figure = View::AvatarView::create(Model::HunterModel::getInstance()->GetHunter());
    if (!_figure)
        return false;
    _figure->setScale(FigureScale);
    addChild(_figure);
    // The motion can start only once the figure exists, since _play uses it without a null check.
    _play("wait_mini");
    return true;
}

IntervalAction* QuestMapAvatarView::moveTo(Node* stageContainer, Node* target)
{
    constexpr float WalkSeconds = 0.8f;

    const std::vector<Vec2> path = _createMovePositions(stageContainer, target);
    // All legs but the last are skipped: with stages A, B and C above the avatar and C as target,
    // the path is A, B, C and the walk starts at B. The jump and the walking motion happen during
    // this call, not when the action runs.
    if (path.size() >= 2)
        setPosition(path[path.size() - 2]);
    _play("walk_2_mini");
    return act::sequence({_createPointCallFunc(path.back()), act::moveTo(WalkSeconds, path.back()),
                          act::call([this] { _play("wait_mini"); })});
}

std::vector<Vec2> QuestMapAvatarView::_createMovePositions(Node* stageContainer, Node* target) const
{
    const bool upwards = getPositionY() < target->getPositionY();
    std::vector<Node*> stages = stageContainer->getChildren();
    // Children run from bottom to top, so a downward walk has to read them backwards to meet the
    // stages in walking order before the target ends the loop.
    if (!upwards)
        std::ranges::reverse(stages);

    std::vector<Vec2> path;
    for (Node* stage : stages) {
        if (stage == target)
            break;
        // Stages behind the avatar are left out, but one at its own height passes. From one stage
        // to its neighbour the path is thus those two points, and the jump stays in place.
        if (upwards ? stage->getPositionY() >= getPositionY() : stage->getPositionY() <= getPositionY())
            path.push_back(stage->getPosition());
    }
    path.push_back(target->getPosition());
    return path;
}

IntervalAction* QuestMapAvatarView::_createPointCallFunc(Vec2 point)
{
    // The side is compared when the action runs, after the jump. Flipping this view rather than
    // the figure leaves the figure's own scale alone.
    return act::call([this, point] { setScaleX(getPositionX() < point.x ? -1 : 1); });
}

void QuestMapAvatarView::_play(const char* motion)
{
    static_cast<View::AvatarView*>(_figure)->play(motion);
}

namespace View {

void QuestMapModeButtonView::bind()
{
    forwardPress("Button_Mode", onPressMode);
}

void QuestMapModeButtonView::updateView(Model::AreaQuestDifficulty difficulty)
{
    struct Mode {
        const char *button, *lamp, *color;
    };
    // Rows are picked by the number of the difficulty, so they must keep the enum's order. Index 1
    // gives button_hard.png, icon_yellow_on.png and the other two lamps off.
    static constexpr Mode Modes[] = {{"normal", "Sprite_Normal", "green"},
                                     {"hard", "Sprite_Hard", "yellow"},
                                     {"veryhard", "Sprite_VeryHard", "red"}};
    const std::string folder = "images/QuestMap/Area/common/";

    lazyInit();
    if (size_t(difficulty) >= std::size(Modes))
        return;
    const Mode& shown = Modes[size_t(difficulty)];
    if (auto* button = child<ButtonView>("Button_Mode")) {
        Sprite* look = Sprite::create(folder + "button_" + shown.button + ".png");
        look->setPosition(button->getContentSize().vec() / 2.f);
        button->setNormalView(look);
    }
    for (const Mode& mode : Modes) {
        if (auto* lamp = child<Sprite>(mode.lamp))
            lamp->setImage(folder + "icon_" + mode.color + (&mode == &shown ? "_on.png" : "_off.png"));
    }
}

void QuestMapMultiView::updateView(const Param& param)
{
    _hunters = param.hunters;
    _current = 0;
    if (_hunters.empty())
        return;
    _updateHunterDataView(_hunters.front());
    // A single hunter needs no rotation, so the clip is not even started.
    if (Timeline* timeline = _hunters.size() > 1 ? loopClip(this, Layout, "change_text") : nullptr)
        timeline->setClipEndCallback("change_text", [this] { _updateViewData(); });
    loopClip(child("Sword_Action"), "QuestMap/QuestMapMultiIcon.csb", "animation");
}

void QuestMapMultiView::_updateViewData()
{
    // Wraps to the first name: three hunters go 0, 1, 2, 0.
    _current = (_current + 1) % _hunters.size();
    _updateHunterDataView(_hunters[_current]);
}

void QuestMapMultiView::_updateHunterDataView(const Model::Dto::HunterLiteDto& hunter)
{
    Maybe::setString(child<Text>("Node_Change/Text_HunterName"), hunter.name);
    // A value above 1 leaves the icon as it was.
    if (hunter.is_friend <= 1)
        Maybe::setVisible(child("Node_Change/Icon_Friend"), hunter.is_friend == 1);
    Maybe::setVisible(child("Node_Change/Icon_Guild"), QuestMapViewController::isGuildMember(hunter));
    Maybe::setVisible(child("Sword_Action"), !hunter.current_room_id.empty());
}

} // namespace View
} // namespace QVN

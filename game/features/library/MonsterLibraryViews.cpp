/*
 * Draws the monster encyclopedia's cells and the detail of one monster. updateView() writes the
 * texts and icons into the layout, connects the switch that folds the summary, and finally loads
 * the animated figure. From onEnter() on, the layer's own update passes the frame time to that
 * figure. The summary's state is a flag that changes together with the clip being played, so the
 * switch and direct calls to show or hide it agree.
 */
#include "game/features/library/MonsterLibraryViews.h"

#include "game/render/characters/EdgedSkeleton.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Node;
using engine::Text;

void MonsterLibraryIconView::show(Common::MonsterThumbnailView& thumbnail, const LibraryIconParam& entry,
                                  const MonsterLibraryGridParam&)
{
    // Both branches set the thumbnail, because a reused cell may still show another monster.
    if (entry.known)
        thumbnail.setMonsterThumbnail(entry.id);
    else
        thumbnail.updateView({entry.id, true});
}

void MonsterLibraryDetailLayer::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void MonsterLibraryDetailLayer::update(float seconds)
{
    // The cast gives null until updateView() has stored a figure, so frames before that do
    // nothing.
    if (auto* figure = dynamic_cast<SkeletonNode2D*>(_animation))
        figure->update(seconds);
}

void MonsterLibraryDetailLayer::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<Text>("Info_Display/title/MonsterName"), param.name);
    if (auto* element = child<ElementUiIconView>("Info_Display/title/Element"))
        element->setElementType(param.elementType);
    if (Node* modal = child("Info_Display/summary/Text_Modal")) {
        Maybe::setString(childOf<Text>(modal, "BitmapFontLabel_Weight"), param.weight);
        Maybe::setString(childOf<Text>(modal, "BitmapFontLabel_Height"), param.height);
        if (auto* weapon = childOf<WeaponTypeIconView>(modal, "WeaponType"))
            weapon->setWeaponType(param.weaponType);
        Maybe::setString(childOf<Text>(modal, "MonsterText"), param.story);
    }
    // The layout counts its lines from 1: element 0 goes to "Advent_Quest_1".
    for (size_t line = 0; line < param.adventQuests.size(); ++line) {
        // An empty line keeps the layout's text.
        if (!param.adventQuests[line].empty())
            Maybe::setString(child<Text>("Info_Display/summary/Advent_Quest_" + std::to_string(line + 1)),
                             param.adventQuests[line]);
    }
    if (auto* toggle = child<ToggleButtonView>("Button_Info_Switch")) {
        toggle->setEnableSelectStateOn(false);
        // The checked state stands for a hidden summary, so checking the switch folds it and
        // unchecking brings it back.
        toggle->pressAction = weakly(this, [this](ToggleButtonView*, bool checked) {
            if (checked)
                hideSummary(true);
            else
                showSummary(true);
        });
    }
    Node* holder = child("MonsterAnimation");
    auto* figure = SkeletonNode2D::createWithFile(param.animationPath + ".json", param.animationPath + ".atlas", 1.0f);
    // The texts and icons are already in place by now, so a missing figure or holder costs only
    // the animation.
    if (!figure || !holder)
        return;
    _animation = figure;
    figure->setAnimation(0, "wait", true);
    // A step of zero applies the start of the looping clip, so the figure is posed before its
    // first frame passes.
    figure->update(0);
    holder->addChild(figure);
}

void MonsterLibraryDetailLayer::showSummary(bool animated)
{
    // A repeated call ends here and does not restart the clip. Without animation a separate clip
    // sets the end state directly.
    if (_summaryShown)
        return;
    _summaryShown = true;
    _playSummary(animated ? "off2on" : "summary_on");
}

void MonsterLibraryDetailLayer::hideSummary(bool animated)
{
    if (!_summaryShown)
        return;
    _summaryShown = false;
    _playSummary(animated ? "on2off" : "summary_off");
}

void MonsterLibraryDetailLayer::_playSummary(const char* clip)
{
    // Ends a clip that is still running, so switching quickly does not leave two of them moving
    // the same nodes.
    stopAllActions();
    playClip(this, Layout, clip);
}

} // namespace QVN::View

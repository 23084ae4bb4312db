/*
 * Gives the duel's screens keyed scheduling, small conversions and a panel base class. The helpers
 * keep no state of their own: a schedule is known by its target and key together, so stopping one
 * takes the same pair that started it. A panel hides on close and stays in the tree, ready for
 * open.
 */
#include "game/features/pvp/PvPUtility.h"

#include "game/base/StringHelper.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/engine/widgets/Widget.h"

void CCUpdater::scheduleStartInterval(const void* target, std::function<void(float)> callback, float interval,
                                      const std::string& key)
{
    engine::scheduler().schedule(target, key, interval, std::move(callback));
}

void CCUpdater::scheduleStop(const void* target, const std::string& key)
{
    engine::scheduler().unschedule(target, key);
}

namespace QVN::PvP {

int Utility::getMotionType(int state)
{
    // Must stay in descending order, as the first bound not above the state wins: 45 gives 40, 20
    // gives 1 and 21 gives 21.
    for (const int first : {90, 80, 70, 60, 50, 40, 21, 1, 0})
        if (state >= first)
            return first;
    return -1;
}

std::string Utility::parseTimeFromSecond(int seconds)
{
    using Helper::StringHelper::zeroPaddingtring;
    // Minutes don't roll over into hours: 3600 gives "60 : 00".
    return zeroPaddingtring(seconds / 60, 2) + " : " + zeroPaddingtring(seconds % 60, 2);
}

std::vector<std::string> Utility::split(const std::string& text, const std::string& separator)
{
    return Helper::StringHelper::SplitString(text, separator);
}

engine::Node* Utility::searchNode(engine::Node* node, const std::string& path)
{
    // After a missing name `node` stays null and the remaining names are passed over.
    for (const std::string& name : split(path, "."))
        if (node)
            node = node->getChildByName(name);
    return node;
}

bool PvPViewBase::init(const std::string& layoutFile)
{
    _root = Layer::init() ? createLayout(layoutFile) : nullptr;
    if (!_root)
        return false;
    addChild(_root);
    initExit();
    return true;
}

void PvPViewBase::initExit()
{
    _exitButton = childOf<engine::Widget>(_root, "Exit");
    // close() is virtual, so a subclass's own version runs on the press.
    if (_exitButton)
        _exitButton->setClickListener([this](engine::Widget*) { close(); });
}

} // namespace QVN::PvP

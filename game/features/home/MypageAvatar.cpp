/*
 * Plays a hunter's avatar in an idle motion and, when touchable, lets a touch start one reaction,
 * after which the finish callback puts the idle motion back. That callback is also what opens the
 * gate for the next touch, since onTouched ignores touches while another motion plays.
 */
#include "game/features/home/MypageAvatar.h"

#include "game/ui/touch/TouchPad.h"

namespace QVN {
namespace {

constexpr const char* IdleMotion = "wait_mypage_weapon";

struct Reaction {
    const char* motion;
    int loops;
};
constexpr Reaction Reactions[] = {{"stretch", 1}, {"walk_2", 3}, {"joy", 1}, {"sad", 1}};

} // namespace

MypageAvatar* MypageAvatar::create(const Model::Dto::HunterDto& hunter, bool touchable)
{
    return engine::makeWithInit<MypageAvatar>(hunter, touchable);
}

bool MypageAvatar::init(const Model::Dto::HunterDto& hunter, bool touchable)
{
    _view = View::AvatarView::create(View::AvatarViewParam(hunter));
    if (!Node::init() || !_view)
        return false;
    _view->play(IdleMotion);
    _view->setPosition(0, 170);
    _view->showShadow(true);
    addChild(_view);

    if (touchable) {
        auto* pad = View::TouchPad::create();
        pad->rect = {-100, 0, 240, 350};
        pad->onTouched = weakly(this, &MypageAvatar::onTouched);
        addChild(pad);
    }
    return true;
}

void MypageAvatar::onTouched()
{
    if (getMotionName() != IdleMotion)
        return;
    const Reaction& reaction = Reactions[_reaction];
    // Only accepted touches step the index, which wraps from 3 back to 0, so the table can grow
    // without a change here.
    _reaction = (_reaction + 1) % std::size(Reactions);
    _view->play(reaction.motion, reaction.loops, 0, [](View::AvatarView* view, bool) { view->play(IdleMotion); });
}

} // namespace QVN

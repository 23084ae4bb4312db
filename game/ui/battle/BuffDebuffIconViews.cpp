/*
 * Shows buffs and debuffs in two ways, both with pictures from the battle sheet. The effect view
 * queues gained ids, and its update hands them one by one to a ring of pop-ups that hide
 * themselves when their clip ends. The list view cuts its ids into pages of three: the front row
 * holds the current page and the back row the next. A repeating action plays the turn, and only
 * its end advances the page and refills both rows.
 */
#include "game/ui/battle/BuffDebuffIconViews.h"

#include "game/base/debug/DebugLayerManager.h"
#include "game/records/BuffDebuff.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/Sprite.h"

using namespace engine;

namespace QVN {
namespace {

constexpr float PageSeconds = 3;
constexpr Rgba DebugColor{0, 100, 100, 100};

/// Leaves the sprite as it is when the id has no such picture.
bool showPicture(Sprite* sprite, const char* family, int id)
{
    const std::string name = BattleSprites::path(family + std::to_string(id) + ".png");
    // The frame is looked up before it is set, so an unknown id returns false with the old picture
    // still in place. A null sprite also gives false.
    return sprite && spriteFrames().contains(name) && sprite->setFrame(name);
}

// Puts a comma after the last item too: the ids 1 and 2 give "1, 2, ". The number argument goes
// through std::invoke, so a member function such as &Node::isVisible works as well.
template <class Items, class Number = std::identity>
std::string listed(const Items& items, Number number = {})
{
    std::string text;
    for (const auto& item : items)
        text += std::to_string(std::invoke(number, item)) + ", ";
    return text;
}

} // namespace

bool BuffDebuffIconEffectView::init()
{
    BattleSprites::loadSheet();
    for (Node*& popUp : _popUps) {
        popUp = createLayout();
        if (!popUp)
            return false;
        popUp->setVisible(false);
        addChild(popUp);
    }
    return true;
}

void BuffDebuffIconEffectView::update(float dt)
{
    _updateBuffDebuff(dt);
}

void BuffDebuffIconEffectView::_updateBuffDebuff(float dt)
{
    if (_queue.empty())
        return;
    // Time counts only while ids wait, so the first id of a new batch also waits for more than
    // MARGIN_TIME. One call plays one id at most, however large dt is.
    _waited += dt;
    if (_waited <= MARGIN_TIME)
        return;
    playBuffDebuffAnimation(_queue.front());
    _queue.pop_front();
    _waited = 0;
}

void BuffDebuffIconEffectView::playBuffDebuffAnimation(int id)
{
    Node* popUp = _popUps[_nextSlot];
    const bool isBuff = BuffDebuff::isBuff(id);
    const bool hasKind = isBuff || BuffDebuff::isDebuff(id);
    // The slot may still be playing an older id. Its clip has to stop first, or the end callback
    // would hide the new pop-up.
    popUp->stopAllActions();
    popUp->setVisible(hasKind && showPicture(childOf<Sprite>(popUp, "Sprite_Icon"), "buff_debuff_text_", id));
    if (!popUp->isVisible())
        return;
    playClip(popUp, Layout, isBuff ? "show_animation_buff" : "show_animation_debuff",
             [popUp] { popUp->setVisible(false); });
    // Moves on only after a successful show, so an id without a picture uses up no slot. After
    // slot 4 comes slot 0, which means the sixth pop-up takes over the node of the first.
    _nextSlot = (_nextSlot + 1) % _popUps.size();
}

void BuffDebuffIconEffectView::reset()
{
    for (Node* popUp : _popUps) {
        popUp->setVisible(false);
        popUp->stopAllActions();
    }
}

std::string BuffDebuffIconEffectView::getCurrentQueueItem() const
{
    return listed(_queue);
}

bool BuffDebuffIconListView::init()
{
    runAction(act::forever(act::sequence({act::delay(PageSeconds), act::call([this] { _animateBuffDebuffIcon(); })})));
    for (int& key : _debugKeys)
        key = DebugLayerManager::getInstance()->registerKey(DebugColor, "Debug");
    return _initView();
}

bool BuffDebuffIconListView::_initView()
{
    BattleSprites::loadSheet();
    _gauge = createLayout();
    if (!_gauge)
        return false;
    _gauge->setPosition(0, 0);
    addChild(_gauge);
    for (size_t i = 0; i < BUFFDEBUFF_ICON_COUNT; ++i) {
        const std::string slot = "Sprite_BuffDebuff_" + std::to_string(i);
        _front[i] = childOf<Sprite>(_gauge, slot + "_Front");
        _back[i] = childOf<Sprite>(_gauge, slot + "_Back");
        // A missing sprite fails init, which is why the later methods use both rows without null
        // checks.
        if (!_front[i] || !_back[i])
            return false;
        _front[i]->setVisible(false);
        _back[i]->setVisible(false);
    }
    return true;
}

void BuffDebuffIconListView::setBuffDebuffID(const std::vector<int>& ids)
{
    _ids = ids;
    _updateSprites();
}

void BuffDebuffIconListView::update(float)
{
    _log(PageLine, "BIROW : " + std::to_string(_page));
    _log(IdsLine, "BIIDS : " + listed(_ids));
    _log(FrontShownLine, "BIIFV : " + listed(_front, &Node::isVisible));
    _log(BackShownLine, "BIIBV : " + listed(_back, &Node::isVisible));
}

std::vector<int> BuffDebuffIconListView::_idsOfPage(size_t page) const
{
    // Both ends are clamped to the list: with four ids, page 1 runs from 3 to 4 and holds one id,
    // and a page past the end is empty.
    const size_t first = std::min(_ids.size(), page * BUFFDEBUFF_ICON_COUNT);
    const size_t last = std::min(_ids.size(), first + BUFFDEBUFF_ICON_COUNT);
    return {_ids.begin() + first, _ids.begin() + last};
}

void BuffDebuffIconListView::_updateSprites()
{
    // Wraps after the last turn and also when the list has shrunk. Seven ids make three pages, so
    // page 3 becomes 0; without ids the page is 0 and both rows are empty.
    if (_page >= _pageCount())
        _page = 0;
    const std::vector<int> front = _idsOfPage(_page);
    const std::vector<int> back = _idsOfPage(_page + 1 < _pageCount() ? _page + 1 : 0);
    // An unused slot loses its picture, because a page turn shows all six sprites.
    const auto fill = [](Sprite* slot, const std::vector<int>& ids, size_t i) {
        const bool isUsed = i < ids.size() && showPicture(slot, "buff_debuff_", ids[i]);
        if (!isUsed)
            slot->setTextureRect({});
        return isUsed;
    };
    for (size_t i = 0; i < BUFFDEBUFF_ICON_COUNT; ++i) {
        _front[i]->setVisible(fill(_front[i], front, i));
        fill(_back[i], back, i);
        _back[i]->setVisible(false);
    }
    _log(FrontIdsLine, "BIIDF : " + listed(front));
    _log(BackIdsLine, "BIIDB : " + listed(back));
}

void BuffDebuffIconListView::_animateBuffDebuffIcon()
{
    if (_pageCount() <= 1) {
        _updateSprites();
        return;
    }
    // The last turn's timeline stays on the node when it has finished.
    _gauge->stopAllActions();
    for (size_t i = 0; i < BUFFDEBUFF_ICON_COUNT; ++i) {
        _front[i]->setVisible(true);
        _back[i]->setVisible(true);
    }
    // The page changes when the clip has ended. _updateSprites then puts the icons that were on
    // the back into the front row and hides the back again.
    playClip(_gauge, Layout, "icon_animation", [this] {
        ++_page;
        _updateSprites();
    });
}

void BuffDebuffIconListView::_log(DebugLine line, const std::string& text) const
{
    DebugLayerManager::getInstance()->updateLog(_debugKeys[line], text);
}

} // namespace QVN

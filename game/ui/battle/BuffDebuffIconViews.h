// How a character's buffs and debuffs are shown, by the ids of `BuffDebuff::Key`.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Node.h"

#include <array>
#include <deque>

namespace engine {
class Sprite;
}

namespace QVN {

/// Pops up the name of each one that is gained, one after another. Its owner calls `update`.
class BuffDebuffIconEffectView : public engine::Node, public HoldsLayout<BuffDebuffIconEffectView> {
public:
    /// One pop-up; the view holds several copies.
    static constexpr const char* Layout = "QuestBattle/BuffDebuffIconAnimation.csb";
    static constexpr float MARGIN_TIME = 0.3f;

    static BuffDebuffIconEffectView* create() { return engine::make<BuffDebuffIconEffectView>(); }
    bool init() override;

    void addAnimationBuffDebuffID(const std::vector<int>& ids) { _queue.insert(_queue.end(), ids.begin(), ids.end()); }
    void update(float dt) override;
    /// An id without a picture or a kind shows nothing.
    void playBuffDebuffAnimation(int id);
    /// Ends the pop-ups that are showing. The queued ones still come.
    void reset();
    std::string getCurrentQueueItem() const;

private:
    /// One pop-up for each `MARGIN_TIME` that has passed with ids waiting.
    void _updateBuffDebuff(float dt);

    std::deque<int> _queue;
    std::array<engine::Node*, 5> _popUps{};
    size_t _nextSlot = 0;
    float _waited = 0;
};

/// A row of three icons, which turns to the next three every three seconds when there are more.
class BuffDebuffIconListView : public engine::Node, public HoldsLayout<BuffDebuffIconListView> {
public:
    static constexpr const char* Layout = "QuestBattle/BuffDebuffGaugeIcon.csb";
    static constexpr size_t BUFFDEBUFF_ICON_COUNT = 3;

    static BuffDebuffIconListView* create(float /*width*/) { return engine::make<BuffDebuffIconListView>(); }
    bool init() override;

    void setBuffDebuffID(const std::vector<int>& ids);
    void reset() { setBuffDebuffID({}); }
    /// Writes to the debug overlay.
    void update(float dt) override;

private:
    using Row = std::array<engine::Sprite*, BUFFDEBUFF_ICON_COUNT>;
    enum DebugLine { PageLine, IdsLine, FrontShownLine, BackShownLine, FrontIdsLine, BackIdsLine, DebugLineCount };

    bool _initView();
    size_t _pageCount() const { return (_ids.size() + BUFFDEBUFF_ICON_COUNT - 1) / BUFFDEBUFF_ICON_COUNT; }
    std::vector<int> _idsOfPage(size_t page) const;
    void _updateSprites();
    void _animateBuffDebuffIcon();
    void _log(DebugLine line, const std::string& text) const;

    engine::Node* _gauge = nullptr;
    std::vector<int> _ids;
    size_t _page = 0;
    Row _front{}, _back{}; ///< The page that is shown, and the one that comes next.
    std::array<int, DebugLineCount> _debugKeys{};
};

} // namespace QVN

/*
 * Lists the player's past duels and opens the opponent's status when one is tapped. The scene's
 * init() binds the list, requests the history and holds its entrance back until that is over. The
 * records go to the list view, which fills reused rows from them; a row's tap travels back through
 * onPressCallback and onSelect to the scene.
 */
#include "game/features/pvp/PvPLogScene.h"

#include "game/base/TimeHelper.h"
#include "game/model/api/PvPRequests.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

engine::Size PvPLogListItemView::calcContentSize(const Model::Dto::PvPHistoryDto&)
{
    // Measured once, from a layout built just for this, and kept for later calls. The record plays
    // no part, so all rows get one size; a layout that cannot be made gives an empty size, which
    // is kept as well.
    static const engine::Size size = [] {
        const engine::Node* layout = HoldsLayout<PvPLogListItemView>::createLayout();
        return layout ? layout->getContentSize() : engine::Size();
    }();
    return size;
}

void PvPLogListItemView::bind()
{
    PvPBaseHunterView::bind();
    if (auto* button = child<ButtonView>("button")) {
        // A touch dragged over the list scrolls it instead.
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
        button->pressAction = weakly(this, [this](ButtonView*) { Maybe::call(onPressCallback, this); });
    }
    _win = _part("icon_win");
    _draw = _part("icon_draw");
    _lose = _part("icon_lose");
    _battleAt = _part<engine::Text>("battle_at");
}

void PvPLogListItemView::setData(const Model::Dto::PvPHistoryDto& record)
{
    lazyInit();
    setHunter(&record.opponent_hunter);
    setBattleAt(record.history_at);
    setResult(record.pvp_result);
}

void PvPLogListItemView::setBattleAt(unsigned time)
{
    Maybe::setString(_battleAt, Helper::TimeHelper::Strftime(time, Helper::TimeHelper::DateTime));
}

void PvPLogListItemView::setResult(Model::Dto::PvPHistoryResultType result)
{
    using Model::Dto::PvPHistoryResultType;
    // Each icon is set every time, since a reused row still shows its former record's. A value
    // other than these three hides them all.
    Maybe::setVisible(_win, result == PvPHistoryResultType::Win);
    Maybe::setVisible(_lose, result == PvPHistoryResultType::Lose);
    Maybe::setVisible(_draw, result == PvPHistoryResultType::Draw);
}

void PvPLogListView::bind()
{
    UIListView::bind();
    reuseItems<PvPLogListItemView>(
        PvPLogListItemView::calcContentSize({}), _records, [this](PvPLogListItemView* item, unsigned index) {
            // A copy, because the press callback keeps it: by the time of a tap, setData() may
            // have replaced _records.
            const Model::Dto::PvPHistoryDto record = _records[index];
            item->onPressCallback = weakly(this, [this, record](PvPLogListItemView*) { onSelect(record); });
            item->setData(record);
        });
}

void PvPLogListView::setData(std::vector<Model::Dto::PvPHistoryDto> records)
{
    lazyInit();
    // The rows are filled from _records, so it must be replaced before updateView() runs.
    _records = std::move(records);
    updateView(true);
    jumpToTop();
}

} // namespace QVN::View

namespace QVN::PvP {

bool PvPLogScene::init(Director* director, IPvPSceneManager* manager, Back back)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* container = setLayout(createLayout(), Layout, "対戦履歴");
    if (!container)
        return false;
    setSideBlockType(View::Common::SecondHeaderSideBlockType::Icon);
    setBackFunction(std::move(back));
    _list = childOf<View::PvPLogListView>(container, "list");
    if (_list) {
        _connections.emplace_back(_list->onSelect.connect(weakly(
            this, [this](const Model::Dto::PvPHistoryDto& record) { pushHunterStatus(record.opponent_hunter); })));
    }
    // Must come before the request, whose completion schedules endDelayIn(). The flag passed to
    // that callback is ignored, so the scene comes in whether it is true or false.
    beginDelayIn();
    updateHistoryList(
        weakly(this, [this](bool) { scheduleOnce("PvPLogScene::init", 0, weakly(this, [this] { endDelayIn(); })); }));
    return true;
}

void PvPLogScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::PvPBattleLog);
}

void PvPLogScene::updateHistoryList(Done done)
{
    using Records = std::vector<Model::Dto::PvPHistoryDto>;
    readList<View::PvPLogListView, Records>(
        _list,
        [](const RequestEnd& end, const std::function<void(Records&)>& shown) {
            Model::API::PvPHistoryAllGetRequest({0}).send(
                [end, shown](bool ok, Records& records, const Model::Dto::ErrorCodeDto& error) {
                    // `end` judges the answer, and the records reach the list only if it returns
                    // true.
                    if (end(ok, error))
                        shown(records);
                },
                end);
        },
        std::move(done));
}

} // namespace QVN::PvP

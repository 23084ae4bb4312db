/*
 * Shows the duel ranking and, pushed over it, the ranking's rewards. Each screen's `init` builds
 * the layout, begins a delayed entry and starts reading; the answer ends the delay, whether it
 * succeeded or not. In the ranking, `_type` is the list the player chose and `_step` follows it by
 * one per frame in `update`, while `_updateAnimation` derives both lists' place and opacity from
 * `_step` alone. One read fills both lists and finds the player's own row.
 */
#include "game/features/pvp/PvPRankingScene.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/caches/HunterRankingCache.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/ranking/RankingListView.h"
#include "game/ui/ranking/RankingRewardListView.h"

#include <algorithm>

namespace QVN::PvP {

using Model::Dto::ErrorCodeDto;

bool PvPRankingRewardScene::init(Director* director, IPvPSceneManager* manager, Back back)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* container = setLayout(createLayout(), Layout, "ランキング報酬");
    if (!container)
        return false;
    setSideBlockType(View::Common::SecondHeaderSideBlockType::Icon);
    setBackFunction(std::move(back));
    _list = childOf<View::RankingRewardListView>(container, "list");
    beginDelayIn();
    // The flag is ignored on purpose of the entry: a failed read must end the delay too, or the
    // screen would stay waiting.
    updateReward(weakly(this, [this](bool) {
        scheduleOnce("PvPRankingRewardScene::init", 0, weakly(this, [this] { endDelayIn(); }));
    }));
    return true;
}

void PvPRankingRewardScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::PvPRankingRewards);
}

void PvPRankingRewardScene::updateReward(Done done)
{
    using Tiers = std::vector<Model::Dto::RankingRewardDto>;
    readList<View::RankingRewardListView, Tiers>(
        _list,
        [](const RequestEnd& end, const std::function<void(Tiers&)>& shown) {
            Model::API::RankingRewardListGetRequest(Model::API::RankingType::PvP)
                .send(
                    [end, shown](bool ok, const ErrorCodeDto& error, Tiers& tiers) {
                        // The answer goes through `end` first, and the tiers are shown only if it
                        // accepts them; the same `end` also serves as the request's failure
                        // callback.
                        if (end(ok, error))
                            shown(tiers);
                    },
                    end);
        },
        std::move(done));
}

bool PvPRankingScene::init(Director* director, IPvPSceneManager* manager, Back back)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* container = setLayout(createLayout(), Layout, "闘技場ランキング");
    if (!container)
        return false;
    setSideButtonAction([this] { toggleRankingType(); });
    setBackFunction(std::move(back));
    // The lists must be found before they can be placed. With `_step` at 0, `_updateAnimation`
    // then shows the top list and parks the other one off the screen before the first frame.
    _initUI(container);
    _updateRankingViewType();
    _updateAnimation();
    // Comes before the read, whose completion ends the delay.
    beginDelayIn();
    updateRanking(weakly(
        this, [this](bool) { scheduleOnce("PvPRankingScene::init", 0, weakly(this, [this] { endDelayIn(); })); }));
    return true;
}

void PvPRankingScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    SetInfoBar(_type == TopList ? Model::InfoBarPageId::PvPOwnRanking : Model::InfoBarPageId::PvPTopRanking);
    // `update` is called per frame only after this; without it a switch would change the button
    // but never move the lists.
    scheduleUpdate();
}

void PvPRankingScene::_initUI(engine::Node* container)
{
    if (auto* reward = childOf<View::ButtonView>(container, "button_reward")) {
        reward->setSwallowsTouch(true);
        reward->pressAction = weakly(this, [this](View::ButtonView*) {
            if (!isActive())
                return;
            // The reward screen's back function pops that screen itself, which uncovers this one.
            pushSubScene(CreateSubSceneHelperV2<PvPRankingRewardScene>::createSubScene(
                getPvPDirector(), getSceneManager(),
                PvPRankingRewardScene::Back([](PvPRankingRewardScene* screen) { screen->popSubScene(); })));
        });
    }
    _top = childOf<View::BaseRankingListView>(container, "list");
    _self = childOf<View::BaseRankingListView>(container, "list_self");
    // Either list may be missing from the layout. The connections are scoped, so they end with
    // this screen.
    for (View::BaseRankingListView* list : {_top, _self}) {
        if (list) {
            _connections.emplace_back(list->onItemPressed.connect(
                weakly(this, [this](const HunterRankingItemData& row) { _gotoStatusScene(row.hunter); })));
        }
    }
}

// May be called in the middle of a slide: `update` then turns round from the current step, so a
// press at step 3 goes back through 2 and 1 to 0.
void PvPRankingScene::toggleRankingType()
{
    if (_type == TopList) {
        _type = SelfList;
        // During a slide the player's list may still be partly visible, and a jump would make it
        // leap before the player's eyes.
        if (!_switching)
            _jumpToSelf();
    } else {
        _type = TopList;
    }
    _updateRankingViewType();
}

void PvPRankingScene::_updateRankingViewType()
{
    using Side = View::Common::SecondHeaderSideBlockType;
    // The button carries the list that a press would bring, not the one shown.
    setSideBlockType(_type == TopList ? Side::Self : Side::Top50);
    SetInfoBar(_type == TopList ? Model::InfoBarPageId::PvPOwnRanking : Model::InfoBarPageId::PvPTopRanking);
}

void PvPRankingScene::_jumpToSelf()
{
    if (_self && _ownRow)
        _self->jumpToItem(*_ownRow);
}

void PvPRankingScene::update(float)
{
    const int target = _type == SelfList ? SwitchSteps : 0;
    if (_step != target) {
        _step += _step < target ? 1 : -1;
        _updateAnimation();
    }
    // Computed after the step, so it turns false on the frame that completes the slide. From rest,
    // steps 1 to 6 count as switching and step 7 does not.
    _switching = _step != target;
}

void PvPRankingScene::_updateAnimation()
{
    constexpr float Center = 320, Slide = 50, Away = 10000;
    // `b` takes the top list out over steps 0 to 5, and `c` brings the other in over steps 2 to 7,
    // so the fades overlap. At step 3, `b` is 0.6 and `c` 0.8: the top list stands at 302 with
    // opacity 102, the other at 352 with opacity 51.
    const float b = std::min(_step / 5.0f, 1.0f);
    const float c = std::min((SwitchSteps - _step) / 5.0f, 1.0f);
    if (_top) {
        _top->setPositionX(Center - Slide * b * b);
        _top->setOpacity(uint8_t(255 - 255 * b));
    }
    if (_self) {
        _self->setPositionX(Center + Slide * c * c);
        _self->setOpacity(uint8_t(255 - 255 * c));
    }
    // The hidden list stands off the screen, where it cannot be touched.
    if (_step == 0 && _self)
        _self->setPositionX(Away);
    // Has to follow the ordinary placement above, which would overwrite it. That same placement
    // brings a parked list back on the first step of the next slide.
    if (_step == SwitchSteps && _top)
        _top->setPositionX(Away);
}

void PvPRankingScene::_gotoStatusScene(const Model::Dto::HunterLiteDto& hunter)
{
    // Rows are ignored while the lists move.
    if (!_switching)
        pushHunterStatus(hunter);
}

void PvPRankingScene::updateRanking(Done done)
{
    const auto failedToRead = [this](bool failed) {
        for (View::BaseRankingListView* list : {_top, _self}) {
            if (list)
                list->setFetchFailed(failed);
        }
    };
    const auto shown = weakly(this, [this, done, failedToRead](const HunterRankingData& ranking) {
        failedToRead(false);
        if (_top)
            _top->updateView(ranking.rankings);
        if (_self)
            _self->updateView(ranking.rankingsAround);
        // Keeps the row's index counted from 0, so the fourth row gives 3. A player absent from
        // the list leaves it empty, and `_jumpToSelf` then does nothing.
        const auto own = std::ranges::find(ranking.rankingsAround, uint32_t(Model::context().hunterId),
                                           [](const HunterRankingItemData& row) { return row.hunter.id; });
        _ownRow = own != ranking.rankingsAround.end()
                      ? std::optional<unsigned>(unsigned(own - ranking.rankingsAround.begin()))
                      : std::nullopt;
        // Done even while that list is hidden, so it already stands at the player's row when first
        // switched to.
        _jumpToSelf();
        Maybe::call(done, true);
    });
    const auto giveUp = [done, failedToRead] {
        failedToRead(true);
        Maybe::call(done, false);
    };
    // A failure without the server's record (the cache had no request to make) is the ranking's own message.
    read(
        [shown](const RequestEnd& end) {
            HunterRankingCache::getInstance()->get(
                HunterRankingType::PvP,
                [end, shown](const HunterRankingData& ranking) {
                    // A cached or fetched ranking carries no error, so an empty record is passed
                    // to report success.
                    if (end(ErrorCodeDto()))
                        shown(ranking);
                },
                [end](const HunterRankingErrorData& failure) {
                    end(false, failure.error ? *failure.error : ErrorCodeDto());
                },
                RankingMaxAge);
        },
        giveUp, "ランキングデータの取得中にエラーが発生しました。");
}

} // namespace QVN::PvP

/*
 * Fills a row for each piece of equipment that gained experience and starts all their bars
 * together after a delay. The delayed action enters Start, which runs through to Finished within
 * the same call while the rows go on animating. Touches take the same state machine: one on an
 * unfinished page finishes it, one on a finished page calls endCallback. Rows are filled by
 * updateView, and both entering the scene and starting work on whatever rows are filled by then.
 */
#include "game/features/quest/result/QuestResultExperienceView.h"

#include "game/base/sound/SoundController.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/ui/items/AutomaticEnhancementItemView.h"
#include "platform/engine/actions/Actions.h"

namespace QVN::View {

using Model::Dto::EquipType;

namespace {

constexpr float StartDelay = 2;

const std::map<EquipType, std::string> RowNames{{EquipType::Weapon, "weapon"}, {EquipType::Head, "head"},
                                                {EquipType::Body, "body"},     {EquipType::Feet, "foot"},
                                                {EquipType::Back, "back"},     {EquipType::Accessory, "accessory"}};

} // namespace

bool QuestResultExperienceView::init()
{
    if (!LayoutView::init())
        return false;
    // Whatever a touch did meanwhile, the rows start.
    const auto start = [this] { _changeState(State::Start); };
    runAction(engine::act::sequence({engine::act::delay(StartDelay), engine::act::call(start)}));
    return true;
}

void QuestResultExperienceView::onEnter()
{
    LayoutView::onEnter();
    // The listener is not bound to this node's place in the scene, so it is made on entering and
    // dropped on leaving. Otherwise the page would still take touches while off the stage.
    _touch.emplace(weakly(this, [this] {
        if (_state == State::Finished)
            Maybe::call(endCallback);
        else
            _changeStateToNext();
    }));
    // Entering again after the start must not set the bars back.
    if (_started)
        return;
    for (AutomaticEnhancementItemView* row : _filledRows)
        row->initBarPercent();
}

void QuestResultExperienceView::onExit()
{
    _touch.reset();
    LayoutView::onExit();
}

AutomaticEnhancementItemView* QuestResultExperienceView::_rowOf(EquipType type) const
{
    const auto name = RowNames.find(type);
    return name == RowNames.end() ? nullptr : child<AutomaticEnhancementItemView>("container/" + name->second);
}

void QuestResultExperienceView::updateView(const Model::Dto::QuestResultDto& result)
{
    // Every row learns its type, including those that gained nothing and stay unfilled.
    for (const auto& [type, name] : RowNames) {
        if (AutomaticEnhancementItemView* row = _rowOf(type))
            row->setEquipType(type);
    }

    _filledRows.clear();
    for (const auto& gain : result.equip_level_up) {
        const auto* owned = Model::HunterEquipsModel::getInstance()->findRow(gain.hunter_equip_id);
        const auto* equip = owned ? Model::EquipsModel::getInstance()->findRow(owned->equip_id) : nullptr;
        AutomaticEnhancementItemView* row = equip ? _rowOf(equip->type) : nullptr;
        // A gain is skipped when the owned piece, its master record or a row for its type cannot
        // be found.
        if (!row)
            continue;
        row->updateView(AutomaticEnhancementItemView::createData(gain.add_exp, *equip, *owned, gain));
        // Resuming at once means a row does not wait for the page at its pauses.
        row->setAnimation([](auto*, const auto& resume) { resume(); },
                          weakly(this, &QuestResultExperienceView::_animationEnd));
        _filledRows.push_back(row);
    }
    // Counted before the bars start, because each row's end takes one off.
    _runningAnimations = int(_filledRows.size());
    _hasGained = result.equip_exp != 0;
    _changeState(State::Waiting);
}

void QuestResultExperienceView::_changeState(State state)
{
    // Stored before reacting, since the reaction may enter further states. The other way round,
    // the outermost call would write last and leave the page at Start.
    _state = state;
    _stateOnEnter(state);
}

void QuestResultExperienceView::_stateOnEnter(State state)
{
    switch (state) {
    case State::Start:
        _started = true;
        for (AutomaticEnhancementItemView* row : _filledRows)
            row->startAnimation();
        if (_hasGained)
            SoundController::getInstance()->PlaySE(SEList::ExpGauge);
        return _changeState(State::Started);
    case State::Started: return _changeState(State::Ending);
    case State::Ending: return _changeState(State::Finished);
    default: return;
    }
}

void QuestResultExperienceView::_changeStateToNext()
{
    // Relies on the order of the enum. Ending passes on to Finished by itself, so a single touch
    // while waiting is enough to finish the page.
    _changeState(_state <= State::Started ? State::Ending : State::Finished);
}

/// Nothing calls this; the page's steps, as a plain succession would take them.
QuestResultExperienceView::State QuestResultExperienceView::_getNextState(State state)
{
    return state >= State::Finished ? State::Finished : State(int(state) + 1);
}

void QuestResultExperienceView::_animationEnd()
{
    // The last row to end finishes the page; by then it has normally been finished since the
    // start, and entering Ending again just returns there.
    if (--_runningAnimations <= 0)
        _changeState(State::Ending);
}

} // namespace QVN::View

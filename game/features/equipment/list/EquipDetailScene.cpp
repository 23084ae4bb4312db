/*
 * Shows the details of one owned piece, found by its owned id or by the slot in which the hunter
 * wears it. Both ways in wait for the tables and end in _show, or in _goHome when there is no such
 * piece. _show creates the view model and the view and wires the buttons, which either send a lock
 * change through _sendLock or open another scene through _leave. The view model exists only after
 * _show, and the player's way back is carried along through each of these steps.
 */
#include "game/features/equipment/list/EquipDetailScene.h"

#include "game/features/equipment/list/EquipDetailViewModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::EquipType;

namespace {

// Lists the accepted types without a default, so that a compiler that checks switches can point
// out an enumerator added later. A value outside the list, such as one cast from a bad number,
// falls through to false.
bool namesSlot(EquipType type)
{
    switch (type) {
    case EquipType::Weapon:
    case EquipType::Accessory:
    case EquipType::Head:
    case EquipType::Body:
    case EquipType::Back:
    case EquipType::Feet:
    case EquipType::Sub:
    case EquipType::Companion: return true;
    }
    return false;
}

/// The owned id in that slot, if the slot holds a piece that is shown.
std::optional<unsigned> wornIn(const Model::Dto::HunterDto& hunter, EquipType type, unsigned index)
{
    const auto* slot = hunter.hunter_equips.hunterEquipDtoByEquipType(type, index);
    if (!slot || !Model::EquipLogic::isVisible(*slot))
        return std::nullopt;
    return slot->id;
}

} // namespace

bool EquipDetailScene::init(unsigned hunterEquipId, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    // The result of init does not tell whether the piece exists: that is decided in this callback,
    // which shows the piece or leaves for home.
    Model::HunterEquipsModel::getInstance()->GetHunterEquips(
        weakly(this, [this, hunterEquipId, back](const auto& owned) {
            if (owned.contains(hunterEquipId))
                _show(hunterEquipId, back);
            else
                _goHome();
        }));
    addBGLayer(View::BGEquip::create());
    return true;
}

bool EquipDetailScene::init(EquipType type, unsigned index, const Back& back)
{
    // Refused before the base is initialised, so a bad type makes init fail without setting
    // anything up.
    if (!namesSlot(type))
        return false;
    auto* hunters = Model::HunterModel::getInstance();
    bool newest = false;
    // The call reports through newest whether the stored hunter is up to date, so the flag must be
    // read after it.
    const Model::Dto::HunterDto& stored = hunters->GetHunter(newest);
    if (newest) {
        const auto id = wornIn(stored, type, index);
        // An empty slot makes init itself fail here. The waiting path below has already
        // initialised the base when it learns this, so it goes home instead.
        return id && init(*id, back);
    }
    // Right after the player's own change the stored hunter is stale: wait for it rather than show the old piece.
    if (!BaseMenuScene::init(nullptr))
        return false;
    hunters->GetHunter(weakly(this,
                              [this, type, index, back](const Model::Dto::HunterDto& hunter) {
                                  // Looked up again in the hunter that has arrived, as the change
                                  // being waited for may have put another piece in the slot.
                                  const auto id = wornIn(hunter, type, index);
                                  if (!id)
                                      return _goHome();
                                  // The rows are not used here; the call makes _show wait for the
                                  // table of owned pieces, as in the other init.
                                  Model::HunterEquipsModel::getInstance()->GetHunterEquips(
                                      weakly(this, [this, id = *id, back](const auto&) { _show(id, back); }));
                              }),
                       weakly(this, [this] { _goHome(); }));
    addBGLayer(View::BGEquip::create());
    return true;
}

void EquipDetailScene::_show(unsigned hunterEquipId, const Back& back)
{
    setTitle("装備詳細", callbackWrapper(back), true, SideBlockType::None);
    _viewModel = ViewModel::EquipDetailViewModel::create(hunterEquipId);
    auto* view = View::EquipDetailView::create();
    if (!view)
        return;
    view->onLockPressed = weakly(this, [this, hunterEquipId] { sendUnlock({hunterEquipId}); });
    view->onUnlockPressed = weakly(this, [this, hunterEquipId] { sendLock({hunterEquipId}); });
    // The route receives a back function built by _leave, which reopens this piece with the same
    // outer back.
    view->onEvolutionPressed = weakly(this, [this, hunterEquipId, back] {
        _leave([hunterEquipId](SubDirector* director,
                               Routes::Back again) { return Routes::evolvePiece(director, hunterEquipId, again); },
               hunterEquipId, back);
    });
    view->onUpgradePressed = weakly(this, [this, hunterEquipId, back] {
        _leave([hunterEquipId](SubDirector* director,
                               Routes::Back again) { return Routes::strengthenPiece(director, hunterEquipId, again); },
               hunterEquipId, back);
    });
    // The training route takes no piece, but _leave still needs the id in order to come back to
    // this one.
    view->onRepairPressed = weakly(this, [this, hunterEquipId, back] {
        _leave([](SubDirector* director, Routes::Back again) { return Routes::trainingSlots(director, again); },
               hunterEquipId, back);
    });
    _viewModel->setTargetView(view);
    addContentLayer(view);
    // The view is laid out on the whole window and leaves the bars free itself.
    view->setPosition({0, 0});
    view->setContentSize(engine::director().getWinSize());
}

void EquipDetailScene::_goHome()
{
    // A piece sold or fed away meanwhile has no detail to show.
    scheduleOnce("EquipDetailScene::init@GoMypage", 0, [] {
        engine::Scene* home = Routes::home();
        // Popping to the root first leaves one scene to replace, so nothing stays underneath home.
        engine::director().popToRootScene();
        engine::director().replaceScene(home);
    });
}

void EquipDetailScene::sendLock(std::vector<unsigned> ids)
{
    _sendLock(true, std::move(ids));
}

void EquipDetailScene::sendUnlock(std::vector<unsigned> ids)
{
    _sendLock(false, std::move(ids));
}

void EquipDetailScene::_sendLock(bool lock, std::vector<unsigned> ids)
{
    if (!_viewModel)
        return;
    // The view flips its padlock at the press; giving up draws the padlock as the settled table holds it, which the
    // lost request may well have changed.
    const bool sent = sendRequest(
        [this, lock, ids](const RequestEnd& end) {
            const auto answered = [this, lock, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
                // The request's end handler sees the answer first and decides whether to go on; on
                // false the view model keeps its old lock state.
                if (!end(ok, error))
                    return;
                // Set only after an accepted answer, so until then the view model holds the state
                // from before the press.
                _viewModel->setLock(lock);
                _viewModel->updateTargetView();
            };
            if (lock)
                _viewModel->sendLock(weakly(this, answered), ids, end);
            else
                _viewModel->sendUnlock(weakly(this, answered), ids, end);
        },
        weakly(this, [this] {
            _viewModel->readLock();
            _viewModel->updateTargetView();
        }));
    // No request is under way, so redrawing from the unchanged view model takes back the flip made
    // at the press.
    if (!sent)
        _viewModel->updateTargetView();
}

// Replaces this scene with the one that open creates, handing it a back function that builds a new
// detail scene for the same piece.
void EquipDetailScene::_leave(const std::function<SubScene*(SubDirector*, Routes::Back)>& open, unsigned hunterEquipId,
                              const Back& back)
{
    SubDirector* director = getManagingSubDirector();
    // The director is checked first, so a missing one does not use up the single touch. A second
    // press while the first is being handled stops here.
    if (!director || !first(OneTouchKey))
        return;
    // Captures the director, the id and back but not this, because this scene has been replaced by
    // the time the function runs.
    SubScene* next = open(director, [director, hunterEquipId, back] {
        director->replaceSubScene(createSubScene(director, hunterEquipId, back));
    });
    if (!next) {
        // No scene was created and the player stays here, so the touch is given back; otherwise
        // the buttons that use this key would stay dead.
        resetFirst(OneTouchKey);
        return;
    }
    director->replaceSubScene(next);
}

} // namespace QVN

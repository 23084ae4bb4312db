/*
 * Lets the player pick a piece for one vacant slot and starts its training on the server. The view
 * model holds the list and the choice, and this scene reads the choice when the decide button is
 * pressed. A piece that is worn takes two requests in order, the first to take it off and the
 * second to start the training. Both share one give-up path, which looks at the owned pieces to
 * decide between leaving and staying.
 */
#include "game/features/equipment/training/RepairEquipSelectionScene.h"

#include "game/features/equipment/training/RepairEquipSelection.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/contexts/SortFilterContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/HunterRequestDtos.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"

namespace QVN {

using Model::SortFilterContext;

RepairEquipSelectionScene::RepairEquipSelectionScene()
    : _viewModel(std::make_shared<ViewModel::RepairEquipSelectionViewModel>())
{
}

bool RepairEquipSelectionScene::init(bool, unsigned slotNo, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // Set before the items are loaded, so that the first list already follows the sort and filter
    // shared through the context.
    _viewModel->setSortFilterParam(SortFilterContext::getInstance()->getEquipSortFilterParam());

    auto* view = View::RepairEquipSelectionView::create();
    if (!view)
        return false;
    view->decidePressCallback = weakly(this, [this, back, slotNo] { sendStart(back, slotNo); });
    // The view is added to the scene only after the load, so this reference keeps it alive while
    // the tables are read.
    const engine::Ref<View::RepairEquipSelectionView> held = view;
    startShortLoading();
    _viewModel->reloadItems(weakly(this, [this, held, back] {
        stopShortLoading();
        // The sort button comes with the title, so it can't be pressed before there are items to
        // sort.
        setTitle("装備鍛錬", callbackWrapper(back), true, SideBlockType::Sort2,
                 [this](BaseMenuScene*) { _openSortFilter(); });
        _viewModel->setTargetView(held.get());
        addContentLayer(held.get());
    }));
    return true;
}

void RepairEquipSelectionScene::_openSortFilter()
{
    // A new sort or filter only rearranges the loaded items, so a redraw is enough. The choice
    // survives because it is an index into the source items and not a place on screen.
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const Model::SortFilterParam& param) {
                                  _viewModel->setSortFilterParam(param);
                                  _viewModel->updateTargetView();
                              }));
}

// Settles the case before anything is sent: no choice does nothing, a weapon in the main set is
// refused, an unworn piece starts at once, and any other worn piece needs the player's consent
// first.
void RepairEquipSelectionScene::sendStart(const Back& back, unsigned slotNo)
{
    const auto* chosen = _viewModel->chosen();
    if (!chosen)
        return;
    // Only the main set counts here. A weapon worn just in the sub set passes on to the take-off
    // below.
    if (chosen->isMainEquipped && chosen->isWeapon)
        return showMessageDialogOkOnly("エラー", "武器を鍛錬するためには装備を変更する必要があります。");
    // The id is copied because the callbacks run later, when chosen may no longer point at a live
    // item.
    const unsigned id = chosen->hunterEquipId;
    // A training begun leads back to the slots, also when its answer was lost and the server began it; otherwise
    // the list shows the pieces as the tables have them.
    const Callback givenUp = weakly(this, [this, back, id] {
        bool isNewest = false;
        const auto& owned = Model::HunterEquipsModel::getInstance()->GetHunterEquips(isNewest);
        const auto piece = owned.find(id);
        // A piece no longer in the table counts as not in training, so the screen stays open.
        if (piece != owned.end() && Model::EquipLogic::isRepairing(piece->second))
            return Maybe::call(back, this);
        _viewModel->updateTargetView();
    });
    // Kept as a callback because two paths use it: directly for an unworn piece, or after the
    // take-off has succeeded. It goes back to the slots only when end accepts the answer.
    const Callback train = weakly(this, [this, back, id, slotNo, givenUp] {
        sendRequest(
            [this, back, id, slotNo](const RequestEnd& end) {
                Model::API::RepairsStartRequest({id}, Model::context().hunterId, slotNo)
                    .send(weakly(this,
                                 [this, back, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
                                     if (end(ok, error))
                                         Maybe::call(back, this);
                                 }),
                          end);
            },
            givenUp);
    });
    if (!chosen->isMainEquipped && !chosen->isSubEquipped)
        return train();
    // A piece worn is taken off first.
    showMessageDialog(
        "確認", "装備を外して鍛錬を開始します。", {}, weakly(this, [this, id, train, givenUp] {
            sendRequest(
                [this, id, train](const RequestEnd& end) {
                    Model::HunterModel::getInstance()->GetHunter(
                        weakly(this,
                               [this, id, train, end](const Model::Dto::HunterDto& hunter) {
                                   // The set is copied because hunter is const, and the piece is
                                   // removed from the copy alone. The request carries the whole
                                   // set, so the other pieces are sent along as they are worn now.
                                   Model::Dto::EquipsListDto set = hunter.hunter_equips;
                                   Model::EquipLogic::setNone(set, id);
                                   Model::API::HunterEquipUpdateRequest(std::to_string(Model::context().hunterId),
                                                                        Model::Dto::HunterEquipUpdateRequestDto(set))
                                       .send(weakly(this,
                                                    [train, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
                                                        // The training is requested only once the take-off
                                                        // has been accepted, since the start request itself
                                                        // says nothing about worn pieces.
                                                        if (end(ok, error))
                                                            train();
                                                    }),
                                             end);
                               }),
                        end);
                },
                givenUp);
        }));
}

} // namespace QVN

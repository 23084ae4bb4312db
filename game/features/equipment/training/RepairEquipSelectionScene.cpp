#include "game/features/equipment/training/RepairEquipSelectionScene.h"

#include "game/features/equipment/training/RepairEquipSelection.h"
#include "game/model/contexts/SortFilterContext.h"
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
    _viewModel->setSortFilterParam(SortFilterContext::getInstance()->getEquipSortFilterParam());

    auto* view = View::RepairEquipSelectionView::create();
    if (!view)
        return false;
    view->decidePressCallback = weakly(this, [this, back, slotNo] { sendStart(back, slotNo); });
    const engine::Ref<View::RepairEquipSelectionView> held = view;
    startShortLoading();
    _viewModel->reloadItems(weakly(this, [this, held, back] {
        stopShortLoading();
        setTitle("装備鍛錬", callbackWrapper(back), true, SideBlockType::Sort2,
                 [this](BaseMenuScene*) { _openSortFilter(); });
        _viewModel->setTargetView(held.get());
        addContentLayer(held.get());
    }));
    return true;
}

void RepairEquipSelectionScene::_openSortFilter()
{
    openEquipSortFilterDialog(getSubDirector(), weakly(this, [this](const Model::SortFilterParam& param) {
                                  _viewModel->setSortFilterParam(param);
                                  _viewModel->updateTargetView();
                              }));
}

void RepairEquipSelectionScene::sendStart(const Back& back, unsigned slotNo)
{
    startShortLoading();
    const auto confirm =
        weakly(this, [this](const std::string& text, std::function<void()> onOk, std::function<void()> onCancel) {
            stopShortLoading();
            // Asked again by a retry, a cancel gives that try up too: the list shows what it did.
            const auto cancelled = [this, onCancel] {
                Maybe::call(onCancel);
                settleThen(weakly(this, [this] { _viewModel->updateTargetView(); }));
            };
            showMessageDialog("確認", text, cancelled, [this, onOk] {
                startShortLoading();
                Maybe::call(onOk);
            });
        });
    const auto message = weakly(this, [this](const std::string& text) {
        stopShortLoading();
        showMessageDialogOkOnly("エラー", text);
    });
    const auto done =
        weakly(this, [this, back, slotNo](bool ok, bool failed, const std::optional<Model::Dto::ErrorCodeDto>& error) {
            stopShortLoading();
            if (failed) {
                if (error)
                    // Given up on, the training may still have begun: the list shows the pieces as the tables
                    // have them.
                    showRequestFailure(*error, weakly(this, [this, back, slotNo] { sendStart(back, slotNo); }),
                                       weakly(this, [this] { _viewModel->updateTargetView(); }));
                else
                    showMessageDialogOkOnly("エラー", "不明なエラーが発生しました。");
            } else if (ok) {
                Maybe::call(back, this);
            }
        });
    _viewModel->sendStart(confirm, message, done, slotNo);
}

} // namespace QVN

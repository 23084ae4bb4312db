/*
 * Runs the equip screen: it opens the dialogs that edit the worn set and passes their result to
 * the view model, which redraws the layer and updates the server. The screen is built only once
 * the view model exists, which may be after init has returned. A one-touch key is taken before any
 * dialog or screen opens and is given back when that fails or when the action ends, so two quick
 * taps cannot open two of them. Requests use a key of their own.
 */
#include "game/features/equipment/EquipScene.h"

#include "game/features/equipment/EquipChangeScene.h"
#include "game/features/equipment/EquipViewModel.h"
#include "game/features/equipment/EquipViews.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"

namespace QVN {

using Model::Dto::EquipType;
using Model::Dto::HunterDto;

namespace {

constexpr uint32_t OnceKey = BaseScene::OneTouchKey;
/// An update is sent while the action that made it still holds the one-touch key.
constexpr uint32_t SyncKey = 1;

} // namespace

// The two enums name the same places differently, as with Leg and Feet. Any value without a case
// of its own, the weapon's place included, gives Weapon.
EquipType EquipScene::equipTypeOf(View::EquipType slot)
{
    switch (slot) {
    case View::EquipType::Head: return EquipType::Head;
    case View::EquipType::Body: return EquipType::Body;
    case View::EquipType::Leg: return EquipType::Feet;
    case View::EquipType::Back: return EquipType::Back;
    case View::EquipType::Accessory: return EquipType::Accessory;
    default: return EquipType::Weapon;
    }
}

EquipScene::EquipScene() = default;
EquipScene::~EquipScene() = default;

bool EquipScene::init(View::AvatarView* avatar, const std::optional<HunterDto>& hunter, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("装備", callbackWrapper(back));
    _back = back;
    addBGLayer(View::BGEquip::create());
    // The callback below may run after init has returned, when the avatar no longer has a parent.
    // The reference held by the callback keeps it alive until _build gives it to the layer.
    const engine::Ref<View::AvatarView> kept = avatar;
    ViewModel::EquipViewModel::create(
        hunter, weakly(this, [this, kept](const std::shared_ptr<ViewModel::EquipViewModel>& viewModel) {
            _build(viewModel, kept.get());
        }));
    return true;
}

void EquipScene::_build(const std::shared_ptr<ViewModel::EquipViewModel>& viewModel, View::AvatarView* avatar)
{
    // This is set before the view model can be asked to sync. When sendRequest refuses the step,
    // no answer will follow, so the give-up runs at once and the waiting caller can still end its
    // loading.
    viewModel->sender = weakly(this, [this](const RequestStep& step, const Callback& giveUp) {
        if (!sendRequest(step, weakly(this, giveUp), SyncKey))
            giveUp();
    });
    _viewModel = viewModel;
    View::EquipLayer* layer = View::EquipLayer::create();
    if (!layer)
        return;
    if (avatar) {
        layer->updateAvatarView(avatar);
        // An avatar from another screen may still be in some other motion; one that is already
        // idle goes on without a restart.
        if (avatar->getMotionName() != View::AvatarIdleMotion)
            avatar->play(View::AvatarIdleMotion, 0, 0);
    } else {
        // A figure stands in at once; the stored hunter dresses it.
        layer->updateAvatarView(View::AvatarView::create());
        // Bound to the layer and not to the scene, because the layer is what the answer touches.
        Model::HunterModel::getInstance()->GetHunter(weakly(layer, [layer](const HunterDto& stored) {
            View::AvatarViewParam param;
            param.updateWeaponParam(stored.weapon_type);
            param.updateTextureParam(static_cast<unsigned>(stored.gender), stored.appearance, stored.hunter_equips);
            layer->updateAvatarView(param);
            if (View::AvatarView* held = layer->getAvatarView())
                held->play(View::AvatarIdleMotion, 0, 0);
        }));
    }

    layer->onEquipChange = weakly(this, [this](View::EquipLayer*, std::optional<unsigned>, View::EquipType slot) {
        gotoEquipChangeScene(equipTypeOf(slot));
    });
    layer->onEquipDetail = weakly(this, [this](View::EquipLayer*, std::optional<unsigned> id, View::EquipType slot) {
        // An empty slot has no piece to show: neither a missing id nor id 0 opens the detail
        // screen.
        if (id && *id != 0)
            gotoEquipDetailScene(equipTypeOf(slot));
    });
    layer->onSubEquipScene = weakly(this, &EquipScene::showSubEquipModal);
    layer->onMySetScene = weakly(this, &EquipScene::showMysetModal);
    layer->onAutoEquip = weakly(this, &EquipScene::showAutoEquipConfirmDialog);
    layer->onActiveSkillDetail = weakly(this, &EquipScene::showActiveSkillDetailModal);
    layer->onPassiveSkillDetail = weakly(this, &EquipScene::showPassiveSkillDetailModal);
    // setTargetView draws at once, the avatar's dress included, so it comes after the layer has
    // received its figure.
    viewModel->setTargetView(layer);
    initContentLayer(layer);
    _layer = layer;
}

View::AvatarView* EquipScene::takeAvatarView()
{
    return _layer ? _layer->takeAvatarView() : nullptr;
}

// On success the key stays taken while the dialog is open, and the dialog's callbacks give it
// back.
void EquipScene::_push(SubScene* dialog)
{
    if (dialog)
        getManagingSubDirector()->pushSubScene(dialog);
    else
        resetFirst(OnceKey);
}

void EquipScene::_takeEdited(const HunterDto& hunter)
{
    getManagingSubDirector()->popSubScene();
    startShortLoading();
    // The key is held until the sync has ended either way, so no other edit can start from a set
    // that may yet be put back.
    _viewModel->setLocalHunterDto(hunter, weakly(this, [this] {
                                      resetFirst(OnceKey);
                                      stopShortLoading();
                                  }));
}

// The guard also covers the time before _build, when there is no view model to read the hunter
// from. It is tested before the key, so an early tap does not leave the key taken.
void EquipScene::gotoEquipChangeScene(EquipType type)
{
    if (!_viewModel || !first(OnceKey))
        return;
    SubDirector* director = getManagingSubDirector();
    // Here the key is given back before the sync and only the loading display waits for its end.
    // Backing out pops the screen and leaves the local hunter as it was.
    const auto decided = weakly(this, [this](EquipChangeScene*, const HunterDto& hunter) {
        resetFirst(OnceKey);
        getManagingSubDirector()->popSubScene();
        startShortLoading();
        _viewModel->setLocalHunterDto(hunter, weakly(this, [this] { stopShortLoading(); }));
    });
    const auto back = weakly(this, [this](EquipChangeScene*) {
        resetFirst(OnceKey);
        getManagingSubDirector()->popSubScene();
    });
    _push(EquipChangeScene::createSubScene(director, type, _viewModel->getLocalHunterDto(),
                                           EquipChangeScene::Decided(decided), EquipChangeScene::Back(back)));
}

// The detail screen replaces this one instead of lying over it. Its way back therefore captures
// the director and the back function, not this, and the key is given back only when no detail
// screen could be made.
void EquipScene::gotoEquipDetailScene(EquipType type)
{
    if (!first(OnceKey))
        return;
    SubDirector* director = getManagingSubDirector();
    const Back screenBack = _back;
    // The detail screen comes back to a new equip screen for the stored hunter, on its own director.
    SubScene* detail = Routes::wornEquipDetail(director, uint16_t(type), [director, screenBack] {
        director->replaceSubScene(
            EquipScene::createSubScene(director, nullptr, std::optional<HunterDto>(), screenBack));
    });
    if (detail)
        director->replaceSubScene(detail);
    else
        resetFirst(OnceKey);
}

void EquipScene::showSubEquipModal()
{
    if (!_viewModel || !first(OnceKey))
        return;
    _push(Routes::equipSubDialog(getManagingSubDirector(), _viewModel->getLocalHunterDto(),
                                 weakly(this, &EquipScene::_takeEdited)));
}

void EquipScene::showMysetModal()
{
    if (!_viewModel || !first(OnceKey))
        return;
    _push(Routes::equipSetDialog(getManagingSubDirector(), _viewModel->getLocalHunterDto(),
                                 weakly(this, &EquipScene::_takeEdited)));
}

void EquipScene::_showSkillDetail(bool active)
{
    if (!first(OnceKey))
        return;
    _push(Routes::skillDetail(getManagingSubDirector(), active, weakly(this, [this] {
                                  resetFirst(OnceKey);
                                  getManagingSubDirector()->popSubScene();
                              })));
}

void EquipScene::showAutoEquipConfirmDialog()
{
    if (!_viewModel || !first(OnceKey))
        return;
    // Either answer closes the dialog first. Cancel then frees the key at once, while OK holds it
    // until the automatic choice has been synced.
    const auto answered = weakly(this, [this](SimpleDialogScene*, DialogButtonType button) {
        getManagingSubDirector()->popSubScene();
        if (button != SimpleDialogLayer::ButtonOk)
            return void(resetFirst(OnceKey));
        startShortLoading();
        _viewModel->setEquipAuto(weakly(this, [this] {
            resetFirst(OnceKey);
            stopShortLoading();
        }));
    });
    _push(SimpleDialogScene::createSubScene(getManagingSubDirector(), SimpleDialogLayer::TypeOkCancel, "確認",
                                            "総合力の高い装備を自動で装備します。\nよろしいですか？",
                                            SimpleDialogScene::ButtonFunction(answered)));
}

} // namespace QVN

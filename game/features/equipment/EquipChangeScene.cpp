/*
 * Runs the choice of a piece from the list to the caller's callback. The scene loads its view
 * model first and builds the list layer only when the data is there. A tap on an entry goes either
 * straight to changeLocalEquip, for a sub slot, or through the comparison dialog; a hold swaps the
 * scene for the piece's detail. The view model holds the hunter being edited, and _decided
 * receives it once the change has been made. The dialog only reports an answer: the scene that
 * opened it also closes it.
 */
#include "game/features/equipment/EquipChangeScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/equipment/EquipChangeViewModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::EquipType;
using Model::Dto::HunterDto;
using Model::Dto::HunterEquipDto;

namespace {

constexpr uint32_t OnceKey = BaseScene::OneTouchKey;

} // namespace

EquipChangeScene::EquipChangeScene() = default;
EquipChangeScene::~EquipChangeScene() = default;

// Returns before the list can be shown: the loading sign stays up until the view model has
// finished its reads and calls _ready.
bool EquipChangeScene::init(EquipType type, unsigned index, const HunterDto& hunter, const Decided& decided,
                            const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("装備", callbackWrapper(back));
    addBGLayer(View::BGEquip::create());
    _back = back;
    _decided = decided;
    startShortLoading();
    _viewModel = std::make_shared<ViewModel::EquipChangeViewModel>(type, index, hunter);
    // Set before init, because init already sorts and filters the list when the owned pieces
    // arrive.
    _viewModel->setSortFilterParam(Model::SortFilterContext::getInstance()->getEquipSortFilterParam());
    _viewModel->init(weakly(this, &EquipChangeScene::_ready));
    return true;
}

void EquipChangeScene::_ready()
{
    // Comes before both early returns, so the loading sign also goes away when no layer can be
    // made.
    stopShortLoading();
    // A second call must not put another layer over the first.
    if (_layer)
        return;
    _layer = View::EquipChangeLayer::create();
    if (!_layer)
        return;
    _layer->onPressButtonSort = weakly(this, &EquipChangeScene::_openSortFilter);
    _viewModel->onItemSelected = weakly(this, &EquipChangeScene::_choose);
    _viewModel->onItemHeld = weakly(this, &EquipChangeScene::_showDetail);
    _viewModel->setTargetView(_layer);
    // The lists built during init had no layer to go to; this call hands the finished one to the
    // new layer.
    _viewModel->updateTargetView();
    addContentLayer(_layer);
}

void EquipChangeScene::_openSortFilter()
{
    // The choice becomes that of every equipment list.
    openEquipSortFilterDialog(getManagingSubDirector(), weakly(this, [this](const Model::SortFilterParam& chosen) {
                                  // Sorts and filters the pieces already loaded; the inventory is
                                  // not read again.
                                  _viewModel->setSortFilterParam(chosen);
                                  _viewModel->updateTargetView();
                              }));
}

// Asks over whatever is on top, which may be the comparison dialog. Any button other than OK
// counts as no.
void EquipChangeScene::_confirm(const std::string& message, const Callback& yes, const Callback& no)
{
    const auto answered = weakly(this, [this, yes, no](SimpleDialogScene*, DialogButtonType button) {
        // The question goes before its answer is passed on. With yes, the callback in _choose pops
        // once more, and that pop has to hit the comparison, not the question.
        getManagingSubDirector()->popSubScene();
        Maybe::call(button == SimpleDialogLayer::ButtonOk ? yes : no);
    });
    getManagingSubDirector()->pushSubScene(
        SimpleDialogScene::createSubScene(getManagingSubDirector(), SimpleDialogLayer::TypeOkCancel, "確認", message,
                                          SimpleDialogScene::ButtonFunction(answered)));
}

// Takes the owned id of the tapped entry, with 0 for taking off. The hunter passed to _decided is
// the view model's own copy, read after the change.
void EquipChangeScene::_choose(unsigned ownedId)
{
    const auto confirm = weakly(this, &EquipChangeScene::_confirm);
    const EquipType type = _viewModel->getEquipType();
    // A sub slot is filled at once, without a comparison. The view model does not use confirm for
    // this type, as it asks only when a piece leaves the subs for another slot.
    if (type == EquipType::Sub) {
        _viewModel->changeLocalEquip(ownedId, confirm, weakly(this, [this](bool ok) {
                                         if (ok)
                                             Maybe::call(_decided, this, _viewModel->getHunterDto());
                                     }));
        return;
    }
    const HunterEquipDto* current =
        _viewModel->getHunterDto().hunter_equips.hunterEquipDtoByEquipType(type, _viewModel->getEquipIndex());
    // An empty slot, or a piece that isVisible rejects, becomes 0, which the dialog shows as
    // nothing worn. The id is read only after that test, since it is an optional.
    const unsigned currentId = current && Model::EquipLogic::isVisible(*current) ? *current->id : 0;
    const auto ok = weakly(this, [this, ownedId, confirm](EquipChangeDialogScene*) {
        _viewModel->changeLocalEquip(ownedId, confirm, weakly(this, [this](bool changed) {
                                         // After a no to the sub question the comparison stays
                                         // open, so the player can still cancel or press OK again.
                                         if (!changed)
                                             return;
                                         getManagingSubDirector()->popSubScene();
                                         Maybe::call(_decided, this, _viewModel->getHunterDto());
                                     }));
    });
    const auto cancel = weakly(this, [this](EquipChangeDialogScene*) { getManagingSubDirector()->popSubScene(); });
    if (SubScene* dialog = EquipChangeDialogScene::createSubScene(
            getManagingSubDirector(), ownedId, currentId, _viewModel->getHunterDto(),
            EquipChangeDialogScene::Answer(ok), EquipChangeDialogScene::Answer(cancel)))
        getManagingSubDirector()->pushSubScene(dialog);
}

void EquipChangeScene::_showDetail(unsigned ownedId)
{
    // Lets one hold through; further ones are ignored while the scene is being replaced.
    if (!first(OnceKey))
        return;
    SubDirector* director = getManagingSubDirector();
    const EquipType type = _viewModel->getEquipType();
    const unsigned index = _viewModel->getEquipIndex();
    // These copies let the way back work without this scene, which has been replaced by then. The
    // hunter is copied with its current set, so the new list starts from the same state.
    const HunterDto hunter = _viewModel->getHunterDto();
    const Decided decided = _decided;
    const Back back = _back;
    // The detail comes back to the same list, with the same slot and copy.
    SubScene* detail = Routes::equipDetail(director, ownedId, [=] {
        director->replaceSubScene(EquipChangeScene::createSubScene(director, type, index, hunter, decided, back));
    });
    // If no detail could be made this scene stays, and the key has to be released or later holds
    // would do nothing.
    if (detail)
        director->replaceSubScene(detail);
    else
        resetFirst(OnceKey);
}

// Works only from its arguments and the master tables, and touches no scene, so it can be called
// without a dialog.
View::EquipChangeDialogLayer::Param EquipChangeDialogScene::comparison(unsigned chosenId, unsigned currentId,
                                                                       const HunterDto& hunter,
                                                                       const Model::HunterEquipMap& owned)
{
    using View::VisualLabel;
    bool isNewest = false;
    const Model::EquipMap& equips = Model::EquipsModel::getInstance()->GetEquips(isNewest);
    const Model::RarityMap& rarities = Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);
    const Model::SkillMap& skills = Model::SkillsModel::getInstance()->GetSkills(isNewest);
    const HunterEquipDto* chosen = Model::HunterFormulaHelper::getValueByKey(owned, std::optional(chosenId));
    const HunterEquipDto* current = Model::HunterFormulaHelper::getValueByKey(owned, std::optional(currentId));
    const Model::Dto::EquipDto* chosenRow =
        chosen ? Model::HunterFormulaHelper::getValueByKey(equips, std::optional(chosen->equip_id)) : nullptr;
    // An owned piece without a row in the equipment table is treated as no piece at all. The name
    // below reads *chosenRow, so chosen must not outlive it.
    if (!chosenRow)
        chosen = nullptr;
    const unsigned gender = static_cast<unsigned>(hunter.gender);

    View::EquipChangeDialogLayer::Param param;
    param.rarity.rarity = chosenRow ? chosenRow->rarity : 0;
    param.name = chosen ? Model::EquipLogic::getHunterEquipName(*chosen, *chosenRow, hunter) : "装備なし";
    param.thumbnail = chosen ? View::Common::EquipThumbnailViewParam{.equipId = chosen->equip_id, .gender = gender}
                             : View::Common::EquipThumbnailViewParam::createTakeoff();
    param.levelText = chosen ? std::to_string(chosen->level) : "--";
    // Gives the same text for an empty slot and for a piece without a skill, so the before and
    // after fields are never blank.
    const auto skillOf = [&](const HunterEquipDto* piece) {
        const auto name =
            piece ? Model::HunterFormulaHelper::calcSkillNameByHunterEquip(*piece, equips, skills) : std::nullopt;
        return name ? *name : std::string("スキルなし");
    };
    param.skillBefore = skillOf(current);
    param.skillAfter = skillOf(chosen);
    const auto styleOf = [](const HunterEquipDto* piece) {
        return Model::Dto::toBattleStyle(piece ? piece->weapon_type : Model::Dto::WeaponType::None);
    };
    param.styleBefore = styleOf(current);
    param.styleAfter = styleOf(chosen);

    // No piece, or one whose status cannot be worked out, counts as a default HunterStatus, so the
    // comparison below needs no special case.
    const auto statusOf = [&](const HunterEquipDto* piece) {
        const auto status =
            piece ? Model::HunterFormulaHelper::calcEquipStatus(*piece, equips, rarities) : std::nullopt;
        return status.value_or(Model::HunterStatus{});
    };
    const Model::HunterStatus before = statusOf(current);
    const Model::HunterStatus after = statusOf(chosen);
    param.hpBefore = std::to_string(before.hp);
    param.atkBefore = std::to_string(before.atk);
    param.defBefore = std::to_string(before.guard);
    param.luckBefore = std::to_string(before.luck);
    // The colour tells the direction and the text gives the new value, not the difference: from
    // 120 to 150 shows "150" as Positive, and equal values are Normal.
    const auto mark = [](int was, int is) {
        return VisualLabel::Param{is > was   ? VisualLabel::Positive
                                  : is < was ? VisualLabel::Negative
                                             : VisualLabel::Normal,
                                  std::to_string(is)};
    };
    param.hpAfter = mark(before.hp, after.hp);
    param.atkAfter = mark(before.atk, after.atk);
    param.defAfter = mark(before.guard, after.guard);
    param.luckAfter = mark(before.luck, after.luck);
    return param;
}

// The layer is made only when the owned pieces have arrived. The ids and the hunter are stored
// before that, because updateViewParam reads them from the members.
bool EquipChangeDialogScene::init(unsigned chosenId, unsigned currentId, const HunterDto& hunter, const Answer& ok,
                                  const Answer& cancel)
{
    if (!BaseScene::init())
        return false;
    addBlackOut(getMainLayer());
    _chosenId = chosenId;
    _currentId = currentId;
    _hunter = hunter;
    _gender = static_cast<unsigned>(hunter.gender);
    startShortLoading();
    updateViewParam(weakly(this, [this, ok, cancel] {
        View::EquipChangeDialogLayer* layer = View::EquipChangeDialogLayer::create();
        stopShortLoading();
        if (!layer)
            return;
        // Neither button closes the dialog; the callback it was given does that, which lets the
        // caller keep it open.
        layer->onPressOk = weakly(this, [this, ok] {
            SoundController::ButtonSE();
            Maybe::call(ok, this);
        });
        layer->onPressCancel = weakly(this, [this, cancel] {
            SoundController::ButtonNegativeSE();
            Maybe::call(cancel, this);
        });
        getMainLayer()->addChild(layer, 0);
        _layer.reset(layer);
        updateView();
    }));
    return true;
}

// Works out the comparison again from the stored ids and hunter, but does not draw it; updateView
// has to follow in done.
void EquipChangeDialogScene::updateViewParam(const Callback& done)
{
    Model::HunterEquipsModel::getInstance()->GetHunterEquips(
        weakly(this, [this, done](const Model::HunterEquipMap& owned) {
            _param = comparison(_chosenId, _currentId, _hunter, owned);
            Maybe::call(done);
        }));
}

void EquipChangeDialogScene::updateView()
{
    // Does nothing until init's callback has stored the layer.
    if (auto* layer = static_cast<View::EquipChangeDialogLayer*>(_layer.get()))
        layer->updateView(_param, 1);
}

} // namespace QVN

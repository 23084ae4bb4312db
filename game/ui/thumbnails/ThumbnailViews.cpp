/*
 * Turns ids and owned records into finished thumbnail views. The layout views are mostly created
 * empty and then filled by their setters, which look the id up in a master table and fall back to
 * the undefined look when it is missing; the item and crystal views build a path straight from the
 * id. Views can be filled again with other contents, so the updating methods also hide marks that
 * no longer apply. Equipment and material drawing sits in two shared helpers, because the drop
 * view shows either kind.
 */
#include "game/ui/thumbnails/ThumbnailViews.h"

#include "game/model/equipment/EquipItemDataHelper.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/master/MonstersModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/rules/HunterFormulaHelper.h"

namespace QVN::View::Common {

using namespace Model;
using Dto::EquipDto;
using Dto::HunterEquipDto;
using HunterFormulaHelper::getValueByKey;

namespace {

// Used for all monsters, since their thumbnails take only the element from the master record and
// not a rarity.
constexpr unsigned MonsterFrameRarity = 1;
constexpr engine::Size CrystalSize(80, 80);

// Gives null for an id that the table lacks, so callers have to test the result. The flag is there
// because the getter takes it, and its value is not used afterwards.
const EquipDto* findEquip(unsigned id)
{
    bool isNewest = false;
    return getValueByKey(EquipsModel::getInstance()->GetEquips(isNewest), id);
}

// Shared by the equipment and drop views. The picture depends on both the piece's own gender and
// the wearer's, while frame, background and rarity mark take the same rarity pair so that they
// match. A null piece gets the undefined look and none of the other setters run.
void showEquip(BaseThumbnailView& view, const EquipDto* equip, Wearer wearer)
{
    if (!equip)
        return view.setUndefinedThumbnail();
    view.setThumbnail(
        ThumbnailPaths::equip(ResourceConstants::getEquipBasePath(equip->id, equip->gender, wearer.gender)));
    view.setFrame(equip->rarity, equip->rarity_type);
    view.setBackGround(equip->rarity, equip->rarity_type);
    view.setElement(Dto::toElementType(equip->element_id));
    view.setRarityIcon(equip->rarity, equip->rarity_type);
}

// Sets the picture and the rarity mark but no frame, background or element. A view that may have
// shown equipment before has to clear those itself, as DropItemThumbnailView does.
void showMaterial(BaseThumbnailView& view, unsigned id)
{
    bool isNewest = false;
    const auto* material = getValueByKey(MaterialsModel::getInstance()->GetMaterials(isNewest), id);
    if (!material)
        return view.setUndefinedThumbnail();
    view.setThumbnail(ThumbnailPaths::material(id));
    view.setRarityIcon(material->rarity);
}

/// The view of `View::Layout`, filled.
template <class View>
View* createFilled(const auto& fill)
{
    View* view = View::create();
    // If creation fails, the filling is skipped and the caller receives the null.
    if (view)
        fill(*view);
    return view;
}

} // namespace

// Equipment

EquipThumbnailViewParam EquipThumbnailViewParam::create(const QVN::Helper::HunterEquipItemDataHelper& row,
                                                        Wearer wearer)
{
    // The row already holds the worked-out values, so nothing is looked up here. The fields not
    // named, such as limitBreak, elementBonus and the special looks, keep their false defaults.
    return {.equipId = row.itemData.equipId,
            .gender = wearer.gender,
            .equipping = row.isMainEquipped,
            .subEquipping = row.isSubEquipped,
            .repairing = row.isRepairing,
            .broken = row.isBroken,
            .level = row.itemData.level,
            .maxLevel = row.currentMaxLevel,
            .limitBreakCount = row.limitBreakCount,
            .hunterEquipId = row.hunterEquipId};
}

EquipThumbnailViewParam EquipThumbnailViewParam::create(const HunterEquipDto& owned, Wearer wearer, bool equipping,
                                                        bool subEquipping)
{
    // The maximum level needs both the master piece and its grade, so they are fetched in turn. An
    // empty slot, an unknown piece and an unknown grade all leave grade null and end in the same
    // unidentified result.
    const EquipDto* equip = EquipLogic::isNone(owned) ? nullptr : findEquip(owned.equip_id);
    const auto* grade =
        equip ? RaritiesModel::getInstance()->GetRarityByIdType(equip->rarity, equip->rarity_type) : nullptr;
    if (!grade)
        return createUnidentified();
    // The owned record's id is optional; without one, hunterEquipId becomes 0, for which
    // pieceCellName gives an empty name.
    return {.equipId = owned.equip_id,
            .gender = wearer.gender,
            .equipping = equipping,
            .subEquipping = subEquipping,
            .repairing = EquipLogic::isRepairing(owned),
            .broken = EquipLogic::isBroken(owned),
            .level = int(owned.level),
            .maxLevel = HunterFormulaHelper::calcCurrentMaxLevel(owned, *equip, *grade),
            .limitBreakCount = owned.limit_breakthrough_count,
            .hunterEquipId = owned.id.value_or(0)};
}

// Piece 7 becomes "piece-7". 0 stands for no owned piece and gives an empty name rather than
// "piece-0".
std::string pieceCellName(unsigned hunterEquipId)
{
    return hunterEquipId ? "piece-" + std::to_string(hunterEquipId) : std::string();
}

std::string materialCellName(unsigned materialId)
{
    return materialId ? "material-" + std::to_string(materialId) : std::string();
}

EquipThumbnailView* EquipThumbnailView::createEquipThumbnail(unsigned equipId, Wearer wearer)
{
    return createFilled<EquipThumbnailView>([&](auto& view) { view.setEquipThumbnail(equipId, wearer); });
}

EquipThumbnailView* EquipThumbnailView::createHunterEquipThumbnail(unsigned hunterEquipId, Wearer wearer)
{
    return createFilled<EquipThumbnailView>([&](auto& view) { view.setHunterEquipThumbnail(hunterEquipId, wearer); });
}

void EquipThumbnailView::setEquipThumbnail(const EquipDto& equip, Wearer wearer)
{
    showEquip(*this, &equip, wearer);
}

void EquipThumbnailView::setEquipThumbnail(unsigned equipId, Wearer wearer)
{
    showEquip(*this, findEquip(equipId), wearer);
}

// The overload that the other two lead to: the one with an id finds the owned record, the next
// finds its master piece, and this one draws. The limit-break count and broken tag are set in both
// directions, so a view used again loses the marks of the piece before; a count of 0 is hidden.
void EquipThumbnailView::setHunterEquipThumbnail(const HunterEquipDto& owned, const EquipDto& equip, Wearer wearer)
{
    setEquipThumbnail(equip, wearer);
    setLimitBreakCount(owned.limit_breakthrough_count);
    showLimitBreakCount(owned.limit_breakthrough_count != 0);
    showBrokenTag(EquipLogic::isBroken(owned));
}

void EquipThumbnailView::setHunterEquipThumbnail(const HunterEquipDto& owned, Wearer wearer)
{
    if (const EquipDto* equip = findEquip(owned.equip_id))
        setHunterEquipThumbnail(owned, *equip, wearer);
    else
        setUndefinedEquipThumbnail();
}

void EquipThumbnailView::setHunterEquipThumbnail(unsigned hunterEquipId, Wearer wearer)
{
    bool isNewest = false;
    // The table is searched by the owned piece's id, not by the master id that findEquip takes. A
    // piece that is no longer owned gets the undefined look with its marks hidden.
    if (const auto* owned = getValueByKey(HunterEquipsModel::getInstance()->GetHunterEquips(isNewest), hunterEquipId))
        setHunterEquipThumbnail(*owned, wearer);
    else
        setUndefinedEquipThumbnail();
}

void EquipThumbnailView::setAddEquipThumbnail()
{
    setAddMarkThumbnail();
    _hideOwnedMarks();
}

void EquipThumbnailView::setLockedEquipThumbnail()
{
    setLockThumbnail();
    _hideOwnedMarks();
}

void EquipThumbnailView::setUndefinedEquipThumbnail()
{
    setUndefinedThumbnail();
    _hideOwnedMarks();
}

// The add, lock and undefined looks describe no owned piece, so they call this to drop the level
// and tags that an earlier piece may have left on the view.
void EquipThumbnailView::_hideOwnedMarks()
{
    showLevel(false);
    showBrokenTag(false);
    showLimitBreakCount(false);
    showSubEquippingTag(false);
    showEquippingTag(false);
    showRepairingTag(false);
}

void EquipThumbnailView::updateView(const EquipThumbnailViewParam& param)
{
    // The special looks call the base setters without _hideOwnedMarks, because everything below is
    // set from the parameter in any case. A parameter from createBlank, for instance, has level 0
    // and all tags false, so the marks are hidden there.
    if (param.takeoff)
        setTakeOffThumbnail();
    else if (param.blank)
        setAddMarkThumbnail();
    else if (param.unidentified)
        setUndefinedThumbnail();
    else
        setEquipThumbnail(param.equipId, param.gender);

    // The numbers are written even when they end up hidden. Level 0 means that there is no level
    // to show.
    setLevel(param.level);
    setMaxLevel(param.maxLevel);
    showLevel(param.level >= 1);
    setLimitBreakCount(param.limitBreakCount);
    showLimitBreakCount(param.limitBreakCount >= 1);
    showElementBonus(param.elementBonus);
    showLimitBreak(param.limitBreak);
    showEquippingTag(param.equipping);
    showSubEquippingTag(param.subEquipping);
    showRepairingTag(param.repairing);
    showBrokenTag(param.broken);
}

// Materials

MaterialThumbnailView* MaterialThumbnailView::create(unsigned materialId)
{
    return createFilled<MaterialThumbnailView>([&](auto& view) { view.setMaterialThumbnail(materialId); });
}

bool MaterialThumbnailView::init(unsigned materialId)
{
    // This is the overload without arguments, which the header keeps visible with a using
    // declaration. It has to succeed first, since the setter works on the view that it prepares.
    if (!init())
        return false;
    setMaterialThumbnail(materialId);
    return true;
}

void MaterialThumbnailView::setMaterialThumbnail(unsigned materialId)
{
    showMaterial(*this, materialId);
}

void MaterialThumbnailView::updateView(const MaterialThumbnailViewParam& param)
{
    if (param.undefined)
        setUndefinedThumbnail();
    else
        setMaterialThumbnail(param.materialId);

    const auto &owned = param.ownedCount, &required = param.requiredCount;
    // Visibility is decided before any number is written, so a view used again hides the old
    // quantity and caption when the new parameter has none. A required count without an owned one
    // shows neither.
    showQuantity(owned.has_value());
    showQuantityFrac(false);
    showQuantityCaption(owned && required);
    // With 3 owned and 5 required, the icon shows 5 and the caption a red 3; with 5 owned the
    // caption turns black. With 3 owned and no required count, the icon shows 3 and there is no
    // caption.
    if (owned)
        setQuantity(required.value_or(*owned));
    if (owned && required) {
        setQuantityCaption(*owned);
        setQuantityCaptionColor(*owned < *required ? engine::Color::Red : engine::Color::Black);
    }
}

// Drops

DropItemThumbnailView* DropItemThumbnailView::create(unsigned equipId, unsigned materialId)
{
    return createFilled<DropItemThumbnailView>([&](auto& view) { view._showIfAny({equipId, materialId}); });
}

bool DropItemThumbnailView::init(unsigned equipId, unsigned materialId)
{
    if (!init())
        return false;
    _showIfAny({equipId, materialId});
    startAnim();
    return true;
}

void DropItemThumbnailView::bind()
{
    // The base binding comes first, so that the clip starts on a view that is already bound.
    BaseThumbnailView::bind();
    startAnim();
}

// With both ids 0 the view stays as it was created, whereas updateView would give it the undefined
// look.
void DropItemThumbnailView::_showIfAny(const Param& param)
{
    if (param.equipId != 0 || param.materialId != 0)
        updateView(param);
}

void DropItemThumbnailView::setEquipThumbnail(unsigned equipId)
{
    showEquip(*this, findEquip(equipId), HunterModel::getInstance()->GetHunter());
}

void DropItemThumbnailView::setMaterialThumbnail(unsigned materialId)
{
    // A recycled cell may have shown equipment.
    hideDecorations();
    showMaterial(*this, materialId);
}

void DropItemThumbnailView::updateView(const Param& param)
{
    // Equipment goes first: if both ids are set, the material is ignored.
    if (param.equipId != 0)
        setEquipThumbnail(param.equipId);
    else if (param.materialId != 0)
        setMaterialThumbnail(param.materialId);
    else
        setUndefinedThumbnail();
}

void DropItemThumbnailView::startAnim()
{
    // Running actions are stopped before the clip starts over, since this can be called repeatedly
    // on one view, by bind and again by init with ids.
    stopAllActions();
    _animation = playClip(this, Layout, "DropAnim");
}

void DropItemThumbnailView::cleanup()
{
    // A cell that is recycled in mid-flash would stay lit.
    if (_animation && _animation->isPlaying())
        _animation->gotoFrameAndPause(_animation->getDuration());
    // Let go only after the jump to the last frame, which needs it; the next startAnim stores a
    // new clip.
    _animation = nullptr;
    LayoutView::cleanup();
}

// Monsters

MonsterThumbnailView* MonsterThumbnailView::create(unsigned monsterId)
{
    return createFilled<MonsterThumbnailView>([&](auto& view) { view.setMonsterThumbnail(monsterId); });
}

bool MonsterThumbnailView::init(unsigned monsterId)
{
    if (!init())
        return false;
    setMonsterThumbnail(monsterId);
    return true;
}

// The picture, element and frame are set only once the monster is found, so an unknown id changes
// nothing beyond the undefined look.
void MonsterThumbnailView::setMonsterThumbnail(unsigned monsterId)
{
    bool isNewest = false;
    const auto* monster = getValueByKey(MonstersModel::getInstance()->GetMonsters(isNewest), monsterId);
    if (!monster)
        return setUndefinedThumbnail();
    setThumbnail(ThumbnailPaths::monster(monsterId));
    setElement(Dto::toElementType(monster->element_id));
    setFrame(MonsterFrameRarity);
}

void MonsterThumbnailView::updateView(const Param& param)
{
    if (param.undefined)
        setUndefinedThumbnail();
    else
        setMonsterThumbnail(param.monsterId);
}

// Items and crystal packs

ItemThumbnailView* ItemThumbnailView::create(unsigned itemId, unsigned quantity)
{
    // Both arguments go on to the init that takes them, unlike the layout views, which are created
    // empty and filled afterwards.
    return engine::makeWithInit<ItemThumbnailView>(itemId, quantity);
}

bool ItemThumbnailView::init(unsigned itemId, unsigned quantity)
{
    if (!init())
        return false;
    setItemThumbnail(itemId);
    // Without a quantity the view is already complete, so this counts as success.
    if (quantity == 0)
        return true;
    // Zeny has a quantity setter of its own; other items share the plain one.
    if (itemId == ItemId::Zeny)
        setQuantityZeny(quantity);
    else
        setQuantity(quantity);
    return true;
}

ShopCrystalItemThumbnailView* ShopCrystalItemThumbnailView::create(unsigned productId)
{
    return engine::makeWithInit<ShopCrystalItemThumbnailView>(productId);
}

bool ShopCrystalItemThumbnailView::init(unsigned productId)
{
    if (!init())
        return false;
    setViewSize(CrystalSize);
    setItemThumbnail(productId);
    return true;
}

} // namespace QVN::View::Common

namespace QVN::Helper::InventoryItemHelper {

// Missing options fall back to 0: equipment is drawn for gender 0, and an item shows no quantity.
View::Common::BaseThumbnailView* createThumbnail(Model::Dto::InventoryType type, unsigned id,
                                                 const std::optional<unsigned>& gender,
                                                 const std::optional<unsigned>& quantity)
{
    using namespace View::Common;
    using enum Model::Dto::InventoryType;
    switch (type) {
    case Equip: return EquipThumbnailView::create(id, gender.value_or(0));
    // The braces fill materialId and ownedCount. As requiredCount stays empty, a quantity of 4
    // appears on the icon with no caption, and a missing one shows nothing.
    case Material: return createFilled<MaterialThumbnailView>([&](auto& view) { view.updateView({id, quantity}); });
    case Item: return ItemThumbnailView::create(id, quantity.value_or(0));
    default: return nullptr;
    }
}

} // namespace QVN::Helper::InventoryItemHelper

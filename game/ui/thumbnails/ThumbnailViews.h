// The thumbnails that turn a master id into a finished icon. An id that the master lacks gives the undefined look.
#pragma once

#include "game/records/InventoryItemDto.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/thumbnails/BaseThumbnailView.h"
#include "platform/engine/layout/Timeline.h"

namespace QVN::Helper {
struct HunterEquipItemDataHelper;
}

namespace QVN::View::Common {

/// A gender as a number, an `AvatarGender` or a whole hunter.
using Wearer = Model::EquipLogic::Wearer;

struct EquipThumbnailViewParam {
    static EquipThumbnailViewParam create(const Helper::HunterEquipItemDataHelper& row, Wearer wearer);
    /// Unidentified for an empty slot.
    static EquipThumbnailViewParam create(const Model::Dto::HunterEquipDto& owned, Wearer wearer, bool equipping,
                                          bool subEquipping);
    static EquipThumbnailViewParam createUnidentified() { return {.unidentified = true}; }
    static EquipThumbnailViewParam createBlank() { return {.blank = true}; }
    static EquipThumbnailViewParam createTakeoff() { return {.takeoff = true}; }

    unsigned equipId = 0, gender = 0;
    bool equipping = false, subEquipping = false, repairing = false, broken = false;
    int level = 0, maxLevel = 0;
    unsigned limitBreakCount = 0;
    bool limitBreak = false, elementBonus = false;
    /// The undefined, add-mark and take-off looks; a later one wins.
    bool unidentified = false, blank = false, takeoff = false;
    unsigned hunterEquipId = 0; ///< The piece shown, when it is one that the hunter owns.
};

/// The name of a list's cell that shows an owned piece, or a material's stack: a script finds the cell by what it
/// holds, whatever order the list puts it in.
std::string pieceCellName(unsigned hunterEquipId);
std::string materialCellName(unsigned materialId);

class EquipThumbnailView : public LayoutView<EquipThumbnailView, BaseThumbnailView> {
public:
    static constexpr const char* Layout = "Equip/EquipThumbnailView.csb";

    using LayoutView::create;
    static EquipThumbnailView* create(unsigned equipId, Wearer wearer) { return createEquipThumbnail(equipId, wearer); }
    static EquipThumbnailView* createEquipThumbnail(unsigned equipId, Wearer wearer);
    static EquipThumbnailView* createHunterEquipThumbnail(unsigned hunterEquipId, Wearer wearer);

    void setEquipThumbnail(const Model::Dto::EquipDto& equip, Wearer wearer);
    void setEquipThumbnail(unsigned equipId, Wearer wearer);
    /// These add the limit-break count and the broken tag.
    void setHunterEquipThumbnail(const Model::Dto::HunterEquipDto& owned, const Model::Dto::EquipDto& equip,
                                 Wearer wearer);
    void setHunterEquipThumbnail(const Model::Dto::HunterEquipDto& owned, Wearer wearer);
    void setHunterEquipThumbnail(unsigned hunterEquipId, Wearer wearer);
    void setAddEquipThumbnail();
    void setLockedEquipThumbnail();
    /// The undefined look, without the marks of the piece that was shown before.
    void setUndefinedEquipThumbnail();
    void updateView(const EquipThumbnailViewParam& param);

private:
    void _hideOwnedMarks();
};

struct MaterialThumbnailViewParam {
    unsigned materialId = 0;
    /// With both, the required count is on the icon and the owned one under it.
    std::optional<unsigned> ownedCount = {}, requiredCount = {};
    bool undefined = false;
};

class MaterialThumbnailView : public LayoutView<MaterialThumbnailView, BaseThumbnailView> {
public:
    static constexpr const char* Layout = "Equip/MaterialThumbnailView.csb";

    using LayoutView::create;
    static MaterialThumbnailView* create(unsigned materialId);
    using LayoutView::init;
    virtual bool init(unsigned materialId);

    void setMaterialThumbnail(unsigned materialId);
    void updateView(const MaterialThumbnailViewParam& param);
};

/// Equipment, as the own hunter would wear it, or else a material. 0 is none.
class DropItemThumbnailView : public LayoutView<DropItemThumbnailView, BaseThumbnailView> {
public:
    static constexpr const char* Layout = "QuestResult/DropItemThumbnailView.csb";
    struct Param {
        unsigned equipId = 0, materialId = 0;
    };

    using LayoutView::create;
    static DropItemThumbnailView* create(unsigned equipId, unsigned materialId);
    using LayoutView::init;
    virtual bool init(unsigned equipId, unsigned materialId);

    void setEquipThumbnail(unsigned equipId);
    void setMaterialThumbnail(unsigned materialId);
    void updateView(const Param& param);
    void startAnim();
    void cleanup() override;

private:
    void bind() override;
    void _showIfAny(const Param& param);

    engine::Ref<engine::Timeline> _animation;
};

class MonsterThumbnailView : public LayoutView<MonsterThumbnailView, BaseThumbnailView> {
public:
    static constexpr const char* Layout = "Library/MonsterThumbnailView.csb";
    struct Param {
        unsigned monsterId = 0;
        bool undefined = false;
    };

    using LayoutView::create;
    static MonsterThumbnailView* create(unsigned monsterId);
    using LayoutView::init;
    virtual bool init(unsigned monsterId);

    void setMonsterThumbnail(unsigned monsterId);
    void updateView(const Param& param);
};

class ItemThumbnailView : public BaseThumbnailView {
public:
    /// A quantity of 0 is not shown.
    static ItemThumbnailView* create(unsigned itemId, unsigned quantity);
    using BaseThumbnailView::init;
    virtual bool init(unsigned itemId, unsigned quantity);

    static std::string getItemThumbnailPath(unsigned itemId) { return ThumbnailPaths::item(itemId); }
    void setItemThumbnail(unsigned itemId) { setThumbnail(getItemThumbnailPath(itemId)); }
};

/// A row of "crystals", at 80 x 80.
class ShopCrystalItemThumbnailView : public BaseThumbnailView {
public:
    static ShopCrystalItemThumbnailView* create(unsigned productId);
    using BaseThumbnailView::init;
    virtual bool init(unsigned productId);

    static std::string getItemThumbnailPath(unsigned productId) { return ThumbnailPaths::crystal(productId); }
    void setItemThumbnail(unsigned productId) { setThumbnail(getItemThumbnailPath(productId)); }
};

} // namespace QVN::View::Common

namespace QVN::Helper::InventoryItemHelper {

/// Null for a type that has no thumbnail. Equipment shows no quantity.
View::Common::BaseThumbnailView* createThumbnail(Model::Dto::InventoryType type, unsigned id,
                                                 const std::optional<unsigned>& gender = {},
                                                 const std::optional<unsigned>& quantity = {});

} // namespace QVN::Helper::InventoryItemHelper

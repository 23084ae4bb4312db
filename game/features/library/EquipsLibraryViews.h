// The equipment encyclopedia: a grid of every listed piece, known ones with their thumbnail, and the detail of one.
#pragma once

#include "game/features/library/LibraryList.h"
#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/status/HunterStatusViews.h"
#include "game/ui/status/SkillDetailViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

namespace engine {
// Only a pointer to it appears here, so this declaration spares the header the engine's texture
// include.
class Texture;
}

namespace QVN::View {

// The grid passes this type on as a template argument and the template uses it only inside bind(),
// so it may stay incomplete until bind() is instantiated.
class EquipsLibraryIconView;

// The grid keeps a copy of this, and its cells read both their entry and the gender from that copy
// when they are filled, so changing the source afterwards has no effect until updateView() runs
// again.
struct EquipsLibraryGridParam {
    std::vector<LibraryIconParam> items;
    /// Chooses the thumbnails' variant.
    uint32_t gender = 1;
};

class EquipsLibraryGridView
    : public LibraryGridView<EquipsLibraryGridView, EquipsLibraryIconView, EquipsLibraryGridParam> {
public:
    static constexpr const char* Layout = "Library/EquipsLibraryGridView.csb";
    using IconParam = LibraryIconParam;
    using Param = EquipsLibraryGridParam;
};

class EquipsLibraryIconView
    : public LibraryThumbnailCell<EquipsLibraryIconView, Common::EquipThumbnailView, EquipsLibraryGridParam> {
public:
    // Called by the inherited fill() each time a cell takes an entry. The cell may have shown
    // another entry before, so both the known and the unknown case must set the thumbnail's look
    // completely. The thumbnail's content size is set afterwards by fillButton().
    static void show(Common::EquipThumbnailView& thumbnail, const LibraryIconParam& entry,
                     const EquipsLibraryGridParam& grid);
};

class EquipsLibraryLayer : public LibraryListLayer<EquipsLibraryLayer, EquipsLibraryGridView> {
public:
    static constexpr const char* Layout = "Library/EquipsLibraryLayer.csb";
};

class EquipsLibraryDetailLayer : public LayoutView<EquipsLibraryDetailLayer> {
public:
    static constexpr const char* Layout = "Library/EquipsLibraryDetailLayer.csb";
    struct Param {
        uint32_t equipId = 0;
        SkillDetailItemView::Param skill;
        std::string imagePath;
        std::string name;
        std::string story;
        // Braces give the enumerator whose value is 0.
        Model::Dto::ElementType::ElementType elementType{};
        Model::Dto::WeaponType weaponType = Model::Dto::WeaponType::None;
        Model::Dto::EquipType equipType = Model::Dto::EquipType::Weapon;
        int32_t rarity = 0;
        HunterStatusViewMini::Param status;
    };

    void updateView(const Param& param);

private:
    void _showSkill(const SkillDetailItemView::Param& skill);
    void _showPicture(engine::Texture* texture);
};

} // namespace QVN::View

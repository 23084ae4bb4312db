// The monster encyclopedia: the grid of every listed monster, known ones with their thumbnail, and the detail of one
// with its moving figure and an information panel that slides away from it.
#pragma once

#include "game/features/library/LibraryList.h"
#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

#include <array>

namespace QVN::View {

// Declared ahead because the grid names its cell type as a template argument, while the cell in
// turn needs the grid's parameter type.
class MonsterLibraryIconView;

struct MonsterLibraryGridParam {
    std::vector<LibraryIconParam> items;
};

class MonsterLibraryGridView
    : public LibraryGridView<MonsterLibraryGridView, MonsterLibraryIconView, MonsterLibraryGridParam> {
public:
    static constexpr const char* Layout = "Library/MonsterLibraryGridView.csb";
    using IconParam = LibraryIconParam;
    using Param = MonsterLibraryGridParam;
};

class MonsterLibraryIconView
    : public LibraryThumbnailCell<MonsterLibraryIconView, Common::MonsterThumbnailView, MonsterLibraryGridParam> {
public:
    // Static, so it works from the thumbnail, the entry and the grid data handed in, not from the
    // fields of a cell.
    static void show(Common::MonsterThumbnailView& thumbnail, const LibraryIconParam& entry,
                     const MonsterLibraryGridParam& grid);
};

class MonsterLibraryLayer : public LibraryListLayer<MonsterLibraryLayer, MonsterLibraryGridView> {
public:
    static constexpr const char* Layout = "Library/MonsterLibraryLayer.csb";
};

class MonsterLibraryDetailLayer : public LayoutView<MonsterLibraryDetailLayer> {
public:
    static constexpr const char* Layout = "Library/MonsterLibraryDetailLayer.csb";
    struct Param {
        /// The Spine files without their extension.
        std::string animationPath;
        std::string name;
        std::string story;
        Model::Dto::ElementType::ElementType elementType{};
        std::string weight;
        std::string height;
        // A param left unfilled holds 999 here, not zero as elementType does, so a test against
        // zero does not find an unset weapon type.
        Model::Dto::WeaponType weaponType = Model::Dto::WeaponType(999);
        // Always four strings; one that was not filled in is empty, so indices 0 to 3 can be read
        // without a size check.
        std::array<std::string, 4> adventQuests;
    };

    void onEnter() override;
    void update(float seconds) override;
    void updateView(const Param& param);
    void showSummary(bool animated);
    void hideSummary(bool animated);
    bool isSummaryShown() const { return _summaryShown; }
    // Null as long as no figure has been set, so a caller has to check it. The plain pointer holds
    // no reference of its own.
    engine::Node* getAnimation() const { return _animation; }

private:
    void _playSummary(const char* clip);

    engine::Node* _animation = nullptr;
    // The panel counts as shown from the start, so isSummaryShown is true before showSummary or
    // hideSummary has run.
    bool _summaryShown = true;
};

} // namespace QVN::View

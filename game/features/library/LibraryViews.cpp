/*
 * Registers the grid, the list layer and the detail layer of both encyclopedias by their classes,
 * so one call covers the views of the two features.
 */
#include "game/features/library/LibraryViews.h"

#include "game/features/library/EquipsLibraryViews.h"
#include "game/features/library/MonsterLibraryViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerLibraryViews()
{
    registerView<View::EquipsLibraryGridView>();
    registerView<View::EquipsLibraryLayer>();
    registerView<View::EquipsLibraryDetailLayer>();
    registerView<View::MonsterLibraryGridView>();
    registerView<View::MonsterLibraryLayer>();
    registerView<View::MonsterLibraryDetailLayer>();
}

} // namespace QVN

#include "game/features/library/LibraryViews.h"

#include "game/features/library/EquipsLibraryViews.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerLibraryViews()
{
    registerView<View::EquipsLibraryGridView>();
    registerView<View::EquipsLibraryLayer>();
    registerView<View::EquipsLibraryDetailLayer>();
}

} // namespace QVN

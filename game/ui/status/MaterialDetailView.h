/*
 * Declares a view that is filled from a plain Param and a view model that builds that Param from a
 * material id. The view knows nothing of the master data, and passes presses and holds of its
 * button on to callbacks that its owner sets.
 */
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace engine {
class Texture;
}

namespace QVN::View {

/// One material, with a button that asks where it is found. It covers the window and leaves the menu frame free.
class MaterialDetailView : public LayoutView<MaterialDetailView> {
public:
    static constexpr const char* Layout = "Library/MaterialDetailView.csb";
    struct Param {
        std::string imagePath, name, story;
        unsigned rarity = 0;
    };

    std::function<void(MaterialDetailView*)> obtainingPressCallback, obtainingHoldCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressButtonObtaining() { Maybe::call(obtainingPressCallback, this); }
    void _onHoldButtonObtaining() { Maybe::call(obtainingHoldCallback, this); }
    void _showPicture(engine::Texture* texture);
};

} // namespace QVN::View

namespace QVN::ViewModel {

class MaterialDetailViewModel : public BaseViewModel,
                                public Helper::enable_smartptr_from_this<MaterialDetailViewModel> {
public:
    explicit MaterialDetailViewModel(unsigned materialId);

    void setTargetView(View::MaterialDetailView* view);
    void updateTargetView();
    // Looks the material up again but refreshes only the stored Param. Call updateTargetView
    // afterwards to bring the change to the screen.
    void updateViewParam();

private:
    unsigned _materialId;
    engine::Ref<View::MaterialDetailView> _view;
    // Kept so that a view set later, or a repeated updateTargetView, needs no new lookup.
    View::MaterialDetailView::Param _param;
};

} // namespace QVN::ViewModel

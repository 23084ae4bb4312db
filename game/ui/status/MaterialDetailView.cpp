/*
 * Shows one material's name, story, stars and picture, and feeds that view from master data. The
 * view model looks the material up when constructed and keeps the result as a Param; giving it a
 * view pushes that Param through updateView. Texts and stars change at once, while the picture
 * stays hidden until its load calls back into _showPicture.
 */
#include "game/ui/status/MaterialDetailView.h"

#include "game/model/assets/AssetHelper.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/status/SmallStatusViews.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void MaterialDetailView::bind()
{
    if (ButtonView* button = onPress("button_obtaining", this, &MaterialDetailView::_onPressButtonObtaining))
        button->holdAction = weakly(this, &MaterialDetailView::_onHoldButtonObtaining);
}

void MaterialDetailView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("text_title"), param.name);
    Maybe::setString(child<engine::Text>("text_story"), param.story);
    if (auto* stars = child<RarityStarView>("Rarity"))
        stars->updateView({param.rarity});
    // Hidden before the load starts, since the texture comes through a callback and the last
    // material's picture would otherwise stand beside the new texts.
    Maybe::setVisible(child("image_material"), false);
    Model::Assets::AssetHelper::loadTexture(param.imagePath, weakly(this, &MaterialDetailView::_showPicture));
}

void MaterialDetailView::_showPicture(engine::Texture* texture)
{
    if (auto* picture = child<engine::Sprite>("image_material")) {
        picture->setImage(texture);
        picture->setVisible(true);
    }
}

} // namespace QVN::View

namespace QVN::ViewModel {

MaterialDetailViewModel::MaterialDetailViewModel(unsigned materialId) : _materialId(materialId)
{
    updateViewParam();
}

void MaterialDetailViewModel::setTargetView(View::MaterialDetailView* view)
{
    _view = view;
    updateTargetView();
}

void MaterialDetailViewModel::updateTargetView()
{
    // Without a view the Param simply waits; setTargetView delivers it later.
    if (_view)
        _view->updateView(_param);
}

void MaterialDetailViewModel::updateViewParam()
{
    bool isNewest = false;
    const auto& material = Model::MaterialsModel::getInstance()->GetMaterialItemByItemId(_materialId, isNewest);
    // The order follows Param's fields. Swapping two of the strings would still compile.
    _param = {View::ThumbnailPaths::materialPicture(_materialId), material.name, material.story, material.rarity};
}

} // namespace QVN::ViewModel

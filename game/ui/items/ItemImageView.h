#pragma once

#include "platform/engine/scene/Sprite.h"

namespace QVN::Model {
enum class ItemGroupType { Equip = 1, Pet, Material, Item };
}

namespace QVN::View::Common {

/// The full-size picture of an item if it is on the device, else the undefined look. Only equipment can have one.
class ItemImageView : public engine::Sprite {
public:
    static ItemImageView* create(int itemId, Model::ItemGroupType group);
    using Sprite::init;
    virtual bool init(const std::string& file);
    static std::string getItemThumbnail(int itemId, Model::ItemGroupType group);

    /// Greys the picture under a spinner.
    void startLoadingAnime();
    void stopLoadingAnime();

private:
    engine::Sprite* _loadingMark = nullptr;
};

} // namespace QVN::View::Common

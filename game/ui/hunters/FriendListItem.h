// A hunter's row in the friend lists, the friend search and the block list: figure, level, weapon, name, title, last
// login, total power and comment.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/widgets/Widget.h"

namespace QVN::Model::Dto {
struct HunterLiteDto;
}

namespace engine {
class Node;
}

namespace QVN::View {

/// What every hunter row shows under `root`: figure, level, weapon, name, title, last login and total power.
/// `thumbnail` is the figure shown before, which a new one replaces.
void fillHunterPlate(engine::Node* root, engine::Node*& thumbnail, const Model::Dto::HunterLiteDto& hunter);
/// Adds the layout of a hunter row to `row`, sized and placed as the lists place rows. Gives its "container", or null.
engine::Node* holdHunterRow(engine::Node& row, engine::Node* layout);
/// Only the figure, in the child "avatarContainer" when there is one.
void replaceHunterThumbnail(engine::Node* root, engine::Node*& thumbnail, const Model::Dto::HunterLiteDto& hunter);

class FriendListItem : public engine::Widget, public HoldsLayout<FriendListItem> {
public:
    static constexpr const char* Layout = "Friend/FriendListItem.csb";

    /// An empty row; null when the layout is missing.
    static FriendListItem* createLayer();
    /// For the lists that make their rows.
    static FriendListItem* create() { return createLayer(); }
    static FriendListItem* createLayer(const Model::Dto::HunterLiteDto& hunter, int unused);
    using Widget::init;
    bool init() override;

    void setAvatarInfo(const Model::Dto::HunterLiteDto& hunter, int unused);
    void updateAvatarView(const Model::Dto::HunterLiteDto& hunter);
    void setRootLayer(engine::Node* layout) { _root = layout; }

    /// The picture of a weapon type's icon; the folder alone for an unknown type.
    static std::string weaponTypeImage(unsigned weaponType);

private:
    engine::Node* _root = nullptr;
    engine::Node* _thumbnail = nullptr;
};

} // namespace QVN::View

/*
 * Draws helpers onto the nodes of a loaded layout and keeps no selection of its own: the map
 * passed to update decides what each slot shows. That function walks the slot nodes and sends each
 * to fill or clear, and both go through setFilled first. showMarks also serves list rows, since it
 * needs only the child names that rows and slots share.
 */
#include "game/features/quest/deck/HelperSlots.h"

#include "game/features/quest/QuestMapViewController.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::HelperSlots {

using namespace engine;

namespace {

// Sets both the filled and the empty look on each call, so the same node can go from one to the
// other in either direction.
void setFilled(Node* slot, bool isFilled)
{
    for (const char* name : {"Node_Name", "Node_TotalScore", "Text_Level", "Sprite_Number", "icon_girumen",
                             "icon_friend", "Sprite_WeaponType", "Sprite_Level", "Sprite_Name", "avatarContainer"})
        Maybe::setVisible(childOf(slot, name), isFilled);
    Maybe::setVisible(childOf(slot, "Sprite_Hatena"), !isFilled);
    Maybe::setColor(childOf(slot, "Sprite_Back"), isFilled ? Color::White : Color(100, 100, 100));
}

} // namespace

void clear(Node* slot)
{
    setFilled(slot, false);
}

void fill(Node* slot, const Model::Dto::QuestHelperHunterDto& helper)
{
    constexpr const char* FigureName = "Selected_AvatarView";

    setFilled(slot, true);
    const Model::Dto::HunterLiteDto& hunter = helper.hunter;
    Maybe::setString(childOf<Text>(slot, "Node_Name/Text_Name"), hunter.name);
    Maybe::setString(childOf<Text>(slot, "Node_TotalScore/Text_TotalScore"), std::to_string(hunter.total_power));
    Maybe::setString(childOf<Text>(slot, "Text_Level"), std::to_string(hunter.level));
    // Has to follow setFilled, which turns on the two mark icons and the weapon icon; this call
    // then hides those that do not apply to the helper.
    showMarks(slot, helper);

    Node* container = childOf(slot, "avatarContainer");
    Node* figure = View::AvatarThumbnailView::create(hunter);
    if (!container || !figure)
        return;
    // A slot is filled again on each update, so the earlier figure is found by its fixed name and
    // removed; otherwise figures would pile up in the container.
    if (Node* old = container->getChildByName(FigureName))
        old->removeFromParent();
    figure->setName(FigureName);
    figure->setPosition(75, 40);
    container->addChild(figure);
}

void animate(Node* slots)
{
    for (Node* slot : slots->getChildren())
        loopClip(slot, Layout, "info_change");
}

void update(Node* slots, const ViewModel::QuestHelperHunterViewModel::BySlot& selected)
{
    // A child's position among its siblings is its slot key: the first child shows the helper
    // under key 0, and a key without an entry clears its node.
    for (int index = 0; Node * slot : slots->getChildren()) {
        if (selected.contains(index)) {
            fill(slot, selected.at(index));
            if (auto* number = childOf<Sprite>(slot, "Sprite_Number"))
                number->setImage(numberImage(index));
        } else {
            clear(slot);
        }
        ++index;
    }
}

void showMarks(Node* card, const Model::Dto::QuestHelperHunterDto& helper)
{
    static const std::map<int, std::string> WeaponWords{{101, "sword"}, {102, "longsword"}, {201, "gun"},
                                                        {202, "bow"},   {301, "magic"},     {302, "orb"}};

    Maybe::setVisible(childOf(card, "icon_friend"), helper.is_friend == 1);
    Maybe::setVisible(childOf(card, "icon_girumen"), QuestMapViewController::isGuildMember(helper.hunter));
    auto* icon = childOf<Sprite>(card, "Sprite_WeaponType");
    const auto word = WeaponWords.find(int(helper.hunter.weapon_type));
    // A weapon type missing from the map hides the icon, and the visibility test below then keeps
    // the end iterator from being dereferenced. Type 201 gives equip_type_gun.png.
    Maybe::setVisible(icon, word != WeaponWords.end());
    if (icon && icon->isVisible())
        icon->setImage("images/Common/Equip/equip_type_" + word->second + ".png");
}

std::string numberImage(int slot)
{
    // Slots count from 0 and the image files from 1, so slot 0 gives icon_hf1.png.
    return "images/QuestMap/Common/icon_hf" + std::to_string(slot + 1) + ".png";
}

void pushStatus(const Model::Dto::HunterLiteDto& hunter, Routes::StatusCameFrom cameFrom)
{
    director().pushScene(Routes::otherStatus(hunter, cameFrom, [] { director().popScene(); }));
}

} // namespace QVN::HelperSlots

/*
 * Lets the player rearrange the battle buttons, keeping the working state in impl until OK writes
 * it to the user defaults. init() notes where the layout puts each button, applies the stored
 * values on top, and replaces the widgets' own touch handling with listen(). Attack, guard and
 * skill move freely and change size on a tap; the item button moves only up and down and changes
 * sides on a tap; chat and auto change sides together. store() and resetArrangement() both measure
 * from the places noted at init.
 */
#include "game/features/battle/hud/HUDCustomizeScene.h"

#include "game/base/Maybe.h"
#include "game/features/battle/hud/HudButtons.h"
#include "game/ui/Routes.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Widget.h"

#include <array>

using namespace engine;

namespace QVN {
namespace {

using Settings = Helper::QVNUserDefault;
using Key = Settings::QVNUserDefaultType;

/// The item button moves only once the finger has gone further than this, so that a tap can mirror it.
constexpr float ItemDragThreshold = 10;

// One row ties a widget of the layout to its three stored keys. The row's index is the `which`
// that impl uses for actions, actionPlaces and sizes, so these arrays must keep the same length
// and order.
struct ActionSlot {
    const char* name;
    Key size, offsetX, offsetY;
};
constexpr std::array<ActionSlot, 3> ActionSlots{{
    {"Button_Attack", Key::AttackButtonSize, Key::AttackButtonPositionX, Key::AttackButtonPositionY},
    {"Button_Defence", Key::DefenceButtonSize, Key::DefenceButtonPositionX, Key::DefenceButtonPositionY},
    {"Button_Skill", Key::SkillButtonSize, Key::SkillButtonPositionX, Key::SkillButtonPositionY},
}};

// Reflects an x about the middle of the window: at a width of 1000, 900 becomes 100, and a second
// call gives 900 back.
float mirrored(float x)
{
    return director().getWinSize().width - x;
}

/// Hears the touches that land on `area` for `node`, in place of the widget's own press handling.
void listen(Node* node, Widget* area, std::function<void(TouchPhase, Touch&)> onTouch)
{
    // Switches off the widget's own handling, through which the item button would otherwise run
    // its _onButtonTouch as well.
    area->setTouchEnabled(false);
    auto* listener = TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = [area, onTouch](Touch& touch) {
        // A touch refused here is left to other listeners; only a claimed one brings the later
        // phases.
        if (!area->isVisible() || !area->hitTest(touch.getLocation(), area->getTouchRect()))
            return false;
        onTouch(TouchPhase::Began, touch);
        return true;
    };
    listener->onMoved = [onTouch](Touch& touch) { onTouch(TouchPhase::Moved, touch); };
    listener->onEnded = [onTouch](Touch& touch) { onTouch(TouchPhase::Ended, touch); };
    listener->onCancelled = [onTouch](Touch& touch) { onTouch(TouchPhase::Cancelled, touch); };
    events().add(listener, node);
}

} // namespace

struct HUDCustomizeScene::impl {
    enum class Mode { Idle = 0, Dragging = 2 };
    enum class ItemTouch { Pressed = 0, Dragging = 1 };

    // Shared by the three action buttons: Moved sets Dragging, and Ended reads it to tell a drop
    // from a tap.
    Mode mode = Mode::Idle;
    ItemTouch itemTouch = ItemTouch::Pressed;
    std::array<Widget*, 3> actions{};
    std::array<Vec2, 3> actionPlaces{};
    std::array<int, 3> sizes{};
    UILayer::ItemButton* item = nullptr;
    Vec2 itemPlace, chatPlace, autoPlace;
    Widget *chat = nullptr, *autoButton = nullptr;
    Sprite *chatLuster = nullptr, *itemLuster = nullptr;
    View::ButtonView *ok = nullptr, *back = nullptr, *reset = nullptr;
    // Where the touched button stood at Began. Each later position is this plus the whole distance
    // moved, so errors do not add up from one step to the next.
    Vec2 dragStart;
    // True when a button stands away from the layout's side. The stored Swapped keys hold the
    // opposite value.
    bool itemMirrored = false, chatMirrored = false;
    std::function<void()> backAction;

    void changeMode(Mode next) { mode = next; }

    void setSize(size_t which, int size)
    {
        sizes[which] = size;
        actions[which]->setScale(buttonSizeToScale(ButtonSize(size)));
    }

    // Keeps the height it is given and takes x from the layout's place or its mirror image, so the
    // item button has only two possible x positions.
    void placeItem(float y)
    {
        item->setFlippedX(itemMirrored);
        if (itemLuster)
            itemLuster->setFlippedX(itemMirrored);
        item->setPosition(itemMirrored ? mirrored(itemPlace.x) : itemPlace.x, y);
    }

    void placeSideButtons()
    {
        chat->setPositionX(chatMirrored ? mirrored(chatPlace.x) : chatPlace.x);
        autoButton->setPositionX(chatMirrored ? mirrored(autoPlace.x) : autoPlace.x);
    }

    void onActionTouch(size_t which, TouchPhase phase, Touch& touch)
    {
        Widget* button = actions[which];
        const Vec2 moved = touch.getLocation() - touch.getStartLocation();
        switch (phase) {
        case TouchPhase::Began: dragStart = button->getPosition(); break;
        // There is no threshold here, unlike with the item button: a single Moved makes the touch
        // a drag, and lifting the finger no longer resizes.
        case TouchPhase::Moved:
            changeMode(Mode::Dragging);
            button->setPosition(dragStart + moved);
            break;
        case TouchPhase::Ended:
            if (mode == Mode::Dragging) {
                changeMode(Mode::Idle);
                button->setPosition(dragStart + moved);
            } else {
                // Taps step from Normal (scale 1) to Large (1.2), then to Small (0.8), then back
                // to Normal.
                setSize(which, nextButtonSize(sizes[which]));
            }
            break;
        case TouchPhase::Cancelled: break;
        }
    }

    void onItemTouch(TouchPhase phase, Touch& touch)
    {
        const Vec2 moved = touch.getLocation() - touch.getStartLocation();
        switch (phase) {
        case TouchPhase::Began:
            dragStart = item->getPosition();
            itemTouch = ItemTouch::Pressed;
            break;
        case TouchPhase::Moved:
            // The distance counts in both directions although only y is applied: a move of (8, 7)
            // is about 10.6 long and starts the drag, shifting the button by 7, while (6, 7),
            // about 9.2, still counts as a tap.
            if (glm::length(moved) > ItemDragThreshold) {
                item->setPositionY(dragStart.y + moved.y);
                itemTouch = ItemTouch::Dragging;
            }
            break;
        case TouchPhase::Ended:
            if (itemTouch == ItemTouch::Pressed) {
                itemMirrored = !itemMirrored;
                placeItem(item->getPositionY());
            } else {
                item->setPositionY(dragStart.y + moved.y);
            }
            break;
        case TouchPhase::Cancelled: break;
        }
    }

    void store() const
    {
        for (size_t which = 0; which < ActionSlots.size(); ++which)
            Settings::SaveData(ActionSlots[which].size, sizes[which]);
        for (size_t which = 0; which < ActionSlots.size(); ++which) {
            // Offsets are relative to the layout: a button placed at (900, 100) and dropped at
            // (850, 130) stores -50 and 30, which init() adds back.
            const Vec2 offset = actions[which]->getPosition() - actionPlaces[which];
            Settings::SaveData(ActionSlots[which].offsetX, offset.x);
            Settings::SaveData(ActionSlots[which].offsetY, offset.y);
        }
        // The x offset carries the mirroring, which is how the battle places the button.
        const Vec2 itemOffset = item->getPosition() - itemPlace;
        // With a place at x 900 in a window 1000 wide, the mirrored button stands at 100 and
        // stores -800; unmirrored it stores 0. The editor does not read this x back, but derives
        // it from the Swapped key.
        Settings::SaveData(Key::ItemButtonPositionX, itemOffset.x);
        Settings::SaveData(Key::ItemButtonPositionY, itemOffset.y);
        // Stored inverted: true means the layout's own side, which is also what init() assumes
        // when nothing has been stored.
        Settings::SaveData(Key::ItemButtonSwapped, !itemMirrored);
        Settings::SaveData(Key::ChatButtonSwapped, !chatMirrored);
    }

    void resetArrangement()
    {
        for (size_t which = 0; which < ActionSlots.size(); ++which) {
            actions[which]->setPosition(actionPlaces[which]);
            setSize(which, Normal);
        }
        // The flags are cleared first, since both place functions read them.
        itemMirrored = chatMirrored = false;
        placeItem(itemPlace.y);
        placeSideButtons();
    }
};

float HUDCustomizeScene::buttonSizeToScale(ButtonSize size)
{
    // A code other than Small and Large, such as an unknown stored one, gives the normal scale.
    return size == Small ? 0.8f : size == Large ? 1.2f : 1.f;
}

HUDCustomizeScene::ButtonSize HUDCustomizeScene::nextButtonSize(int size)
{
    return size == Normal ? Large : size == Large ? Small : Normal;
}

engine::Scene* HUDCustomizeScene::createScene(std::function<void()> backAction)
{
    auto* editor = make<HUDCustomizeScene>();
    if (!editor)
        return engine::Scene::create();
    editor->setBackAction(std::move(backAction));
    return sceneHolding(editor);
}

HUDCustomizeScene::HUDCustomizeScene() : _impl(std::make_unique<impl>()) {}

// Defined here because unique_ptr needs the complete impl to destroy it, and the header only
// declares it.
HUDCustomizeScene::~HUDCustomizeScene() = default;

void HUDCustomizeScene::setBackAction(std::function<void()> backAction)
{
    _impl->backAction = std::move(backAction);
}

bool HUDCustomizeScene::init()
{
    if (!Layer::init())
        return false;
    BattleSprites::loadSheet();
    Node* layout = createLayout();
    if (!layout)
        return false;
    addChild(layout);
    impl& state = *_impl;

    for (size_t which = 0; which < ActionSlots.size(); ++which) {
        const ActionSlot& slot = ActionSlots[which];
        auto* button = childOf<Widget>(layout, slot.name);
        if (!button)
            return false;
        state.actions[which] = button;
        // Noted before the stored offset is applied. Read afterwards, it would include that
        // offset, and store() would save only the change since the editor opened.
        state.actionPlaces[which] = button->getPosition();
        state.setSize(which, Settings::LoadData(slot.size, 0));
        button->setPosition(state.actionPlaces[which] +
                            Vec2(Settings::LoadData(slot.offsetX, 0.f), Settings::LoadData(slot.offsetY, 0.f)));
        listen(button, button, weakly(this, [this, which](TouchPhase phase, Touch& touch) {
                   _impl->onActionTouch(which, phase, touch);
               }));
    }

    Node* placeholder = childOf(layout, "Button_Item");
    state.item = UILayer::ItemButton::create();
    Widget* itemArea = state.item ? state.item->getTouchArea() : nullptr;
    if (!placeholder || !itemArea)
        return false;
    state.itemPlace = placeholder->getPosition();
    // Named as the placeholder was, so that the layout's shine still finds its sprite inside.
    state.item->setName("Button_Item");
    layout->addChild(state.item, placeholder->getLocalZOrder());
    // The shine sprite is moved out of the placeholder before that is removed, or it would go with
    // it. It may be missing, which is why placeItem checks it for null.
    if ((state.itemLuster = childOf<Sprite>(placeholder, "Sprite_Item_Luster")))
        moveChild(state.itemLuster, state.item, state.itemLuster->getLocalZOrder());
    placeholder->removeFromParent();
    state.itemMirrored = !Settings::LoadData(Key::ItemButtonSwapped, true);
    state.placeItem(state.itemPlace.y + Settings::LoadData(Key::ItemButtonPositionY, 0.f));
    listen(state.item, itemArea,
           weakly(this, [this](TouchPhase phase, Touch& touch) { _impl->onItemTouch(phase, touch); }));

    state.chat = childOf<Widget>(layout, "Button_Chat");
    state.autoButton = childOf<Widget>(layout, "Button_Auto");
    if (!state.chat || !state.autoButton)
        return false;
    state.chatLuster = childOf<Sprite>(state.chat, "Sprite_Chat_Luster");
    state.chatPlace = state.chat->getPosition();
    state.autoPlace = state.autoButton->getPosition();
    state.chatMirrored = !Settings::LoadData(Key::ChatButtonSwapped, true);
    state.placeSideButtons();
    // Either button switches both. Only Ended counts, so a finger that wanders off and lifts
    // elsewhere still mirrors them.
    for (Widget* side : {state.chat, state.autoButton}) {
        listen(side, side, weakly(this, [this](TouchPhase phase, Touch&) {
                   if (phase != TouchPhase::Ended)
                       return;
                   _impl->chatMirrored = !_impl->chatMirrored;
                   _impl->placeSideButtons();
               }));
    }

    if (Timeline* shine = Timeline::create(Layout)) {
        layout->runAction(shine);
        shine->play("Luster", true);
    }

    if (auto* menu = childOf<Widget>(layout, "Button_Menu"))
        menu->setTouchListener([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                _impl->changeMode(impl::Mode::Idle);
        });

    state.ok = childOf<View::ButtonView>(layout, "Button_OK");
    state.back = childOf<View::ButtonView>(layout, "Button_Back");
    state.reset = childOf<View::ButtonView>(layout, "Button_Reset");
    if (!state.ok || !state.back || !state.reset)
        return false;
    // Saves and stays in the editor; leaving is up to the back button, which saves nothing.
    state.ok->pressAction = [this](View::ButtonView*) { _impl->store(); };
    state.reset->pressAction = [this](View::ButtonView*) { _impl->resetArrangement(); };
    state.back->pressAction = [this](View::ButtonView*) {
        // Returns here so that the default route is not taken as well; that one serves only when
        // no back action was set.
        if (_impl->backAction)
            return _impl->backAction();
        director().replaceScene(Routes::otherMenu());
    };
    return true;
}

void HUDCustomizeScene::onEnter()
{
    Layer::onEnter();
}

void HUDCustomizeScene::onExit()
{
    Layer::onExit();
}

} // namespace QVN

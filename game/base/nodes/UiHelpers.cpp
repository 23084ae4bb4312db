/*
 * Mixes colours, turns plain nodes into widgets and gives buttons a guarded click. The byte colour
 * versions of lerp go through the Vec4 one. Both conversions share convertTo, and a button's click
 * state lives with its touch listener.
 */
#include "game/base/nodes/UiHelpers.h"

#include "game/base/Maybe.h"
#include "game/base/sound/SoundController.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/widgets/Panel.h"

using namespace engine;

namespace zadurodi {
namespace {

template <class T>
T* convertTo(Node* node)
{
    if (T* already = dynamic_cast<T*>(node); already || !node)
        return already;
    T* widget = T::create();
    widget->setContentSize(node->getContentSize());
    widget->setAnchorPoint(node->getAnchorPoint());
    widget->setPosition(node->getPosition());
    widget->setRotation(node->getRotation());
    widget->setScale(node->getScaleX(), node->getScaleY());
    widget->setName(node->getName());
    widget->setTag(node->getTag());
    // The list is copied because each removal changes the original, and the Refs keep a child
    // alive between its two parents.
    for (Node* child : std::vector<Ref<Node>>(node->getChildren().begin(), node->getChildren().end())) {
        child->removeFromParent(false);
        widget->addChild(child);
    }
    node->cleanup();
    // The new widget has no parent yet; putting it in the old node's place is left to the caller.
    return widget;
}

} // namespace

Vec4 ColorHelper::lerp(const Vec4& a, const Vec4& b, float t)
{
    return a + t * (b - a);
}

Rgba ColorHelper::lerp(Rgba a, Rgba b, float t)
{
    // Halfway from 0 to 255 is 127.5, stored as 127.
    const glm::ivec4 mixed = lerp(Vec4(a.r, a.g, a.b, a.a) / 255.f, Vec4(b.r, b.g, b.b, b.a) / 255.f, t) * 255.f;
    return Rgba(mixed.r, mixed.g, mixed.b, mixed.a);
}

Color ColorHelper::lerp(Color a, Color b, float t)
{
    return lerp(Rgba(a), Rgba(b), t).rgb();
}

Widget* WidgetHelper::convertToWidget(Node* node)
{
    return convertTo<Widget>(node);
}

Panel* WidgetHelper::convertToLayout(Node* node)
{
    return convertTo<Panel>(node);
}

} // namespace zadurodi

namespace QVN::Helper {

void ButtonHelper::addClickEventListener(Widget* button, std::function<void(Widget*)> onClick)
{
    if (!button)
        return;
    // busy is set by the first touch and keeps later ones out; accepted tells whether the latest
    // touch to begin was the one that set it.
    struct Click {
        bool busy = false, accepted = false;
    };
    button->setTouchListener([onClick, click = std::make_shared<Click>()](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            click->accepted = !std::exchange(click->busy, true);
        } else if (phase == TouchPhase::Cancelled) {
            click->busy = false;
        } else if (phase == TouchPhase::Ended && click->accepted) {
            SoundController::ButtonSE();
            // Holds its own copies of onClick and click, as it runs about 0.32 seconds later, when
            // this handler has long returned.
            const auto finish = [=] {
                Maybe::call(onClick, sender);
                *click = {};
            };
            sender->runAction(act::sequence(
                {act::scaleTo(0.02f, 0.7f), act::ease(act::scaleTo(0.3f, 1), easing::elasticOut), act::call(finish)}));
        }
    });
}

} // namespace QVN::Helper

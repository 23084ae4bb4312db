#include "game/base/NodeHelper.h"
#include "game/base/TimerNode.h"
#include "game/base/debug/DebugLayerManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/Panel.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

namespace QVN::Helper {
namespace {

using namespace engine;

template <class T>
T* addChild(Node* parent, const char* name)
{
    T* child = make<T>();
    child->setName(name);
    parent->addChild(child);
    return child;
}

TEST(NodeHelper, FollowsPathsAndCountsMisses)
{
    support::Stage stage;
    Node* root = stage.scene();
    auto* leaf = addChild<Node>(addChild<Panel>(root, "a"), "b");

    EXPECT_EQ(NodeHelper::getChildByName<Node*>(root, "/a//b/"), leaf);
    EXPECT_EQ(NodeHelper::getChildByName<Panel>(root, "x.a", '.', 2), leaf->getParent());
    EXPECT_EQ(NodeHelper::getChildByName(nullptr, "a"), nullptr);
    EXPECT_EQ(Maybe::getChildByName<Node>(root, "optional"), nullptr);
    EXPECT_EQ(NodeHelper::getChildByName(root, "x/b"), nullptr);
    EXPECT_EQ(NodeHelper::getChildByName<Panel>(root, "a/b"), nullptr);
    EXPECT_THAT(takeMisses(), testing::UnorderedElementsAre(Miss{"child", "x/b"}, Miss{"child", "a/b"}));
}

TEST(NodeHelper, AnyAncestorMayKeepATouchAway)
{
    struct Gate : Node, TouchGate {
        bool isActive() const override { return active; }
        bool active = true;
    };
    support::Stage stage;
    auto* gate = addChild<Gate>(stage.scene(), "gate");
    auto* panel = addChild<Panel>(gate, "panel");
    auto* leaf = addChild<Node>(panel, "leaf");
    panel->setPosition(10, 10);
    panel->setContentSize({100, 50});
    const auto reaches = [&](Vec2 location) {
        return NodeHelper::touchEventReachChild(leaf, make<Touch>(0, location));
    };

    EXPECT_TRUE(reaches({110.5f, 20}));
    panel->setClippingEnabled(true);
    EXPECT_FALSE(reaches({110.5f, 20}));
    EXPECT_TRUE(reaches({110, 60}));
    gate->active = false;
    EXPECT_FALSE(reaches({110, 60}));
    gate->active = true;
    stage.scene()->setVisible(false);
    EXPECT_FALSE(reaches({110, 60}));
}

TEST(TimerNode, ItsFunctionMayRemoveIt)
{
    support::Stage stage;
    TimerNode* timer = stage.add(TimerNode::create());
    int calls = 0;
    timer->onUpdate = [&](float) {
        if (++calls == 2)
            timer->removeFromParent();
    };
    stage.frames(5);
    EXPECT_EQ(calls, 2);
}

TEST(DebugLayer, StacksLinesFromTheTopAndStartsAgainWhenCleaned)
{
    support::Stage stage;
    DebugLayerManager& overlay = *DebugLayerManager::getInstance();
    overlay.init();
    Layer* layer = stage.add(overlay.getLayer());
    EXPECT_FALSE(layer->isVisible());
    layer->setVisible(true);

    EXPECT_EQ(overlay.registerKey(Color::Red, "first"), 0);
    EXPECT_EQ(overlay.registerKey(Color::Blue, "second"), 1);
    overlay.updateLog(1, "x");
    overlay.updateLog(2, "nowhere");
    const auto* label = dynamic_cast<Label*>(layer->getChildren().back());
    EXPECT_EQ(label->getString(), " 1: x");
    const float top = layer->getContentSize().height;
    const float height = label->getContentSize().height;
    EXPECT_EQ(stage.colorAt({600, top - 0.5f * height}), Color::Red);
    EXPECT_EQ(stage.colorAt({600, top - 1.5f * height}), Color::Blue);

    overlay.cleanReplaceScene();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(overlay.registerKey(Color::Red, "again"), 0);
    EXPECT_EQ(layer->getChildren().size(), 2u);
}

} // namespace
} // namespace QVN::Helper

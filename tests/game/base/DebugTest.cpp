/*
 * Checks the debug overlay's layout and its reset, then the stopwatch and the store of named
 * values. The overlay test registers lines with the shared manager, reads back the nodes this made
 * in the manager's layer, and compares them by index. The managers are singletons, so what a test
 * registers stays until it is removed or cleared.
 */
#include "game/base/debug/DebugLayerManager.h"
#include "game/base/debug/DebugTools.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/text/Label.h"
#include "tests/support/platform/Stage.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

/// The overlay's labels from the top down, and the bands behind them.
struct Overlay {
    std::vector<const Label*> labels;
    std::vector<const Node*> bands;
};

// Labels must lie one level above the bands, or a band could cover its text. Both lists keep the
// order of the layer's children, which the test matches with the order of registration.
Overlay overlayOf(Layer* layer)
{
    Overlay overlay;
    for (const Node* child : layer->getChildren()) {
        if (const auto* label = dynamic_cast<const Label*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 8);
            overlay.labels.push_back(label);
        } else {
            EXPECT_EQ(child->getLocalZOrder(), 7);
            overlay.bands.push_back(child);
        }
    }
    return overlay;
}

TEST(DebugLayer, LinesStackDownFromTheTopAndStartThereAgainAfterAClean)
{
    support::Stage stage;
    DebugLayerManager& manager = *DebugLayerManager::getInstance();
    manager.init();
    Layer* layer = manager.getLayer();
    EXPECT_FALSE(layer->isVisible());

    const Size window = director().getWinSize();
    // Each registration returns the line's index, counted from 0, which updateLog takes later.
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(manager.registerKey({0, 0, 255, 100}, "line"), line);
    const Overlay overlay = overlayOf(layer);
    ASSERT_EQ(overlay.labels.size(), 3u);
    ASSERT_EQ(overlay.bands.size(), 3u);
    const float height = overlay.labels[0]->getContentSize().height;
    ASSERT_GT(height, 0);
    for (size_t line = 0; line < 3; ++line) {
        const float y = window.height - (line + 1) * height;
        EXPECT_EQ(overlay.labels[line]->getPosition(), Vec2(window.width * 0.03f, y)) << line;
        EXPECT_EQ(overlay.labels[line]->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(overlay.bands[line]->getPosition(), Vec2(0, y)) << line;
        EXPECT_EQ(overlay.bands[line]->getContentSize(), Size(window.width, height));
    }

    // Only index 1 exists among these: 3 is one past the last line and -1 lies before the first.
    // Both must be ignored and leave the other labels as they were.
    for (const int index : {1, 3, -1})
        manager.updateLog(index, "x");
    EXPECT_EQ(overlay.labels[0]->getString(), "line");
    EXPECT_EQ(overlay.labels[1]->getString(), " 1: x");
    EXPECT_EQ(overlay.labels[2]->getString(), "line");

    // The layer is put on the stage and shown first, so that the clean has a parent to leave and
    // something to hide.
    stage.add(layer);
    layer->setVisible(true);
    manager.cleanReplaceScene();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(manager.registerKey({255, 255, 255, 100}, "again"), 0);
    // The overlay is collected anew because the clean removed the earlier nodes, and the pointers
    // held from before may no longer be valid.
    EXPECT_EQ(overlayOf(layer).labels.at(0)->getPositionY(),
              window.height - overlayOf(layer).labels[0]->getContentSize().height);
}

TEST(DebugTools, TheStopwatchAndTheStoreOfValues)
{
    DebugTools::ClockProcess::start();
    const long long elapsed = DebugTools::ClockProcess::end();
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, 10'000'000);
    // The last measurement stays readable after end() has returned it.
    EXPECT_EQ(DebugTools::ClockProcess::s_ElapsedTime, elapsed);

    DebugDataManager& store = *DebugDataManager::getInstance();
    store.registerInt("hits", 3);
    // The first value registered under a name wins, so 3 stays.
    store.registerInt("hits", 4);
    store.registerString("name", "a");
    store.registerBool("on", true);
    store.registerFloat("rate", 0.5f);
    EXPECT_EQ(store.getInt("hits"), 3);
    EXPECT_EQ(store.getString("name"), "a");
    EXPECT_TRUE(store.getBool("on"));
    EXPECT_EQ(store.getFloat("rate"), 0.5f);
    store.removeInt("hits");
    // A name that is not there reads as zero, an empty string or false, the same after a single
    // removal as after a clear.
    EXPECT_EQ(store.getInt("hits"), 0);
    store.clear();
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_FALSE(store.getBool("on"));
}

} // namespace

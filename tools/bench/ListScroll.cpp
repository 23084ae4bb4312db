// What a frame of scrolling costs in a long list, against the same frame in a short one.
//
// Each side is the work of this thread over five passes down the list and back, in fifteen rounds (see
// bench::ratioOf). It was the wall-clock time of one pass down, about a millisecond, the least of seven: a slower
// stretch of the machine that fell on one side's rounds alone moved the figure from 0.99 to 1.17.

#include "game/ui/lists/CustomGridLayoutView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Label.h"
#include "tools/bench/Figure.h"

#include <cstdlib>

namespace {

using namespace engine;
using QVN::View::CustomGridLayoutView;

constexpr Size RowSize(640, 96);
constexpr int Frames = 200;
constexpr float PointsPerFrame = 40;
constexpr int Passes = 5;

Node* makeRow(CustomGridLayoutView*)
{
    Node* row = ColorLayer::create({42, 56, 80}, RowSize);
    Label* label = Label::create("", "", 24);
    label->setPosition(RowSize.center());
    row->addChild(label);
    return row;
}

/// Hidden frames, because the pixels cost the same in both lists and would drown the difference.
void step()
{
    director().step(1.f / 30, Frame::Hidden);
}

double timeToScroll(unsigned rowCount)
{
    auto* list = make<CustomGridLayoutView>();
    list->init(director().getWinSize(), 1, CustomGridLayoutView::Direction::Vertical, 0, 0, 0, 0);
    list->setEnableReuse(true);
    list->getItemNum = [rowCount](auto*) { return rowCount; };
    list->getItemSize = [](auto*, unsigned) { return RowSize; };
    list->createReusableItem = makeRow;
    unsigned filled = 0;
    list->updateReusableItem = [&filled](auto*, Node* row, unsigned index) {
        static_cast<Label*>(row->getChildren().front())->setString("ハンター " + std::to_string(index % 100));
        ++filled;
    };
    list->updateView(true);

    Scene* scene = Scene::create();
    scene->addChild(list);
    director().replaceScene(scene);
    step();
    step();
    const double seconds = bench::workOf([&] {
        for (int pass = 0; pass < Passes; ++pass)
            for (const float way : {PointsPerFrame, -PointsPerFrame})
                for (int frame = 0; frame < Frames; ++frame) {
                    list->setScrollPosition(list->getScrollPosition() + Vec2(0, way));
                    step();
                }
    });
    director().clear();
    if (filled < Frames * PointsPerFrame / RowSize.height)
        throw std::runtime_error("the list did not scroll");
    return seconds;
}

const bench::Figure listScroll("list_scroll", 1.1, [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    director().openWindow("bench");
    return bench::ratioOf([] { return timeToScroll(10'000); }, [] { return timeToScroll(100); }, 15);
});

} // namespace

#include "tools/bench/Road.h"

#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tools/bench/Figure.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace bench {

Road::Road() : Session({.dataFolder = path, .account = "veteran"})
{
    player().addCommand("paint", [this](const std::string&) { player().frames(2, Frame::Painted); });
}

void Road::walk(const std::string& steps)
{
    for (const drive::Step& step : drive::readScript("tests/journeys/steps/" + steps + ".txt"))
        player().run(step);
}

void Road::tourScreens()
{
    // A painted frame on each screen, because textures and shaders are made only when they are first drawn.
    player().run(R"(tap Footer/EquipButton
wait-scene EquipMenuScene
frames 30
tap equip_change
wait-scene EquipScene
frames 30
paint
tap Footer/GachaButton
wait-scene GachaTopScene
wait-node @gachabutton_3
frames 10
paint
tap Footer/ShopButton
wait-scene ShopScene
frames 10
paint
tap Footer/GuildButton
wait-scene MyGuildTopScene
frames 10
paint
tap Footer/MenuButton
wait-scene MenuScene
frames 10
paint
tap Footer/MypageButton
wait-scene MypageScene
frames 10
paint)");
}

std::vector<double> Road::timeFrames(int count, Frame kind)
{
    std::vector<double> seconds;
    while (std::ssize(seconds) < count) {
        // An untimed frame in between serves the room and waits for the server; what it left for GL is not timed.
        player().frames();
        glFinish();
        seconds.push_back(timeOf([kind] {
            director().step(director().getFrameInterval(), kind);
            glFinish();
        }));
    }
    return seconds;
}

double Road::timeOneFill()
{
    constexpr int Quads = 16;
    const Size window = director().getWinSize();
    const std::vector<uint8_t> translucent(size_t(window.width * window.height) * 4, 128);
    const Ref<Texture> texture =
        Texture::create(window.width, window.height, Texture::Format::Rgba8, translucent.data());
    const auto timeWith = [&](int quads) {
        Scene* scene = Scene::create();
        for (int i = 0; i < quads; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(window.center());
            scene->addChild(sprite);
        }
        director().replaceScene(scene);
        return percentile(timeFrames(20, Frame::Painted), 0.5);
    };
    return (timeWith(Quads) - timeWith(0)) / Quads;
}

double percentile(std::vector<double> values, double share)
{
    std::ranges::sort(values);
    return values.at(size_t(share * double(values.size() - 1)));
}

} // namespace bench

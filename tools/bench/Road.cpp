/*
 * Drives a game session through scripted steps and times its frames against a plain textured layer
 * drawn in the same window. Steps from a file and from the built-in tour go through one function
 * that counts them, so a frame can be placed by its step. Timing alternates game frames with
 * yardstick frames on the same GL context and keeps the two as parallel vectors, which the ratio
 * functions then reduce through a shared percentile. The process helpers fork, run a measurement
 * in the child and bring its result back through a pipe as bytes.
 */
#include "tools/bench/Road.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "tools/bench/Figure.h"

#include <GLES2/gl2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace bench {

// ScratchFolder is the first base, so `path` is already set when Session is built from it;
// swapping the bases would break this.
Road::Road() : Session({.dataFolder = path, .account = "veteran"})
{
    player().addCommand("paint", [this](const std::string&) { player().frames(2, Frame::Painted); });
}

void Road::walk(const std::string& steps)
{
    for (const drive::Step& step : drive::readScript("tests/journeys/steps/" + steps + ".txt"))
        take(step);
}

void Road::take(const drive::Step& step)
{
    // Counted before the step runs, so the frames that it runs already see its own number; the
    // first step is 1.
    ++_steps;
    player().run(step);
}

void Road::tourScreens()
{
    // A painted frame on each screen, because textures and shaders are made only when they are first drawn.
    std::istringstream lines(R"(tap Footer/EquipButton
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
    int number = 0;
    for (std::string line; std::getline(lines, line);)
        if (const drive::Step step = drive::parseStep(line, "tour line " + std::to_string(++number));
            !step.command.empty())
            take(step);
}

Road::Timing Road::timeFrames(int count, Frame kind, int framesPerFill)
{
    constexpr int Layers = 16;
    Timing timing;
    while (std::ssize(timing.frames) < count) {
        // An untimed frame in between serves the room and waits for the server; what it left for GL is not timed.
        player().frames();
        // Drains GL work still queued from the untimed frame, which would otherwise be paid for
        // inside the timed one.
        glFinish();
        timing.frames.push_back(workOf([kind] {
            director().step(director().getFrameInterval(), kind);
            glFinish();
        }));
        // Subtracting the frame with no layers removes the fixed cost of beginning and finishing a
        // frame, leaving that of one layer. resize() writes the new value only into added entries:
        // with 25 frames and 10 per fill, entries 0-9, 10-19 and 20-24 each share one. The last
        // frame forces a fill, so both vectors end equally long.
        if (std::ssize(timing.frames) % framesPerFill == 0 || std::ssize(timing.frames) == count)
            timing.fills.resize(timing.frames.size(), (timeLayers(Layers) - timeLayers(0)) / Layers);
    }
    return timing;
}

double Road::Timing::inFills(double share) const
{
    return percentile(frames, share) / percentile(fills, 0.5);
}

double Road::Timing::eachInFills(double share) const
{
    std::vector<double> ratios;
    // Pairs by index; at() throws if there are fewer fills than frames.
    for (size_t frame = 0; frame < frames.size(); ++frame)
        ratios.push_back(frames[frame] / fills.at(frame));
    return percentile(ratios, share);
}

double Road::timeLayers(int count)
{
    const Size window = director().getWinSize();
    // Made once per Road and outside the timed work, so creating it never counts towards a fill.
    if (!_layer) {
        const std::vector<uint8_t> translucent(size_t(window.width * window.height) * 4, 128);
        _layer = Texture::create(int(window.width), int(window.height), Texture::Format::Rgba8, translucent.data());
    }
    // Straight to GL, as the driver draws a blended layer: the renderer's choices (trimming, hiding, sampling) would
    // tie the yardstick to the code that it measures.
    const Quad quad = Quad::of({{0, 0}, window}, {{0, 0}, Size(1, 1)}, Rgba());
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    // Each layer adds four vertices and six indices for two triangles; the second starts at vertex
    // 4 and adds 4, 5, 6, 6, 5, 7. Indices of 16 bits allow at most 16384 layers.
    for (int layer = 0; layer < count; ++layer) {
        const auto first = uint16_t(vertices.size());
        vertices.insert(vertices.end(), {quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight});
        for (const int corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(uint16_t(first + corner));
    }
    Renderer& target = renderer();
    glFinish();
    return workOf([&] {
        target.beginFrame(director().getWindow()->getViewport(), true);
        target.renderPass(director().getProjection2D(), [&] {
            target.addCustom([&] {
                // With no layers the frame is still begun and finished, which gives the base cost
                // that timeFrames() subtracts.
                if (indices.empty())
                    return;
                Program::standard()->use();
                _layer->bindSampledWith(Texture::Filter::Linear);
                gl::setBlendFunc(BlendFunc::Premultiplied);
                gl::setVertices(vertices.data());
                glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
            });
        });
        glFinish();
    });
}

// The child has only the calling thread, so `work` can't rely on other threads that the parent had
// running.
std::string fromOwnProcess(const std::function<std::string()>& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("no pipe for a measuring process");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("no measuring process");
    if (child == 0) {
        close(ends[0]);
        int status = EXIT_FAILURE;
        try {
            const std::string bytes = work();
            const char* next = bytes.data();
            size_t left = bytes.size();
            // A pipe may take only part of the bytes at once. Success is reported only once
            // nothing is left.
            while (left > 0) {
                const ssize_t put = write(ends[1], next, left);
                if (put < 0 && errno == EINTR)
                    continue;
                if (put <= 0)
                    break;
                next += put;
                left -= size_t(put);
            }
            if (left == 0)
                status = EXIT_SUCCESS;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vezu-bench: %s\n", error.what());
        }
        // _exit() skips the exit handlers and static destructors copied from the parent, and also
        // stdio's flushing, hence the explicit flush.
        std::fflush(nullptr);
        _exit(status);
    }
    // Without this the parent would itself hold a write end open, and read() would never report
    // the end.
    close(ends[1]);
    std::string bytes;
    char buffer[65536];
    // Read to the end before waiting: a child with more output than the pipe holds would block in
    // write() while the parent blocked in waitpid().
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        bytes.append(buffer, size_t(got));
    }
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
        throw std::runtime_error("a measuring process failed");
    return bytes;
}

Road::Timing timedApart(const std::function<Road::Timing()>& measure)
{
    const std::string bytes = fromOwnProcess([&] {
        const Road::Timing timing = measure();
        const uint64_t count = timing.frames.size();
        if (timing.fills.size() != count)
            throw std::runtime_error("a timing with frames and fills apart");
        // Layout: the count, the frames, then the fills, in the machine's own representation. 600
        // frames make 8 + 2 * 600 * 8 = 9608 bytes.
        std::string out(reinterpret_cast<const char*>(&count), sizeof count);
        out.append(reinterpret_cast<const char*>(timing.frames.data()), count * sizeof(double));
        out.append(reinterpret_cast<const char*>(timing.fills.data()), count * sizeof(double));
        return out;
    });
    uint64_t count = 0;
    if (bytes.size() < sizeof count)
        throw std::runtime_error("a measuring process sent nothing");
    std::memcpy(&count, bytes.data(), sizeof count);
    // Checked before the copies below, which trust `count` for their lengths.
    if (bytes.size() != sizeof count + 2 * count * sizeof(double))
        throw std::runtime_error("a measuring process sent a broken timing");
    Road::Timing timing;
    timing.frames.resize(count);
    timing.fills.resize(count);
    std::memcpy(timing.frames.data(), bytes.data() + sizeof count, count * sizeof(double));
    std::memcpy(timing.fills.data(), bytes.data() + sizeof count + count * sizeof(double), count * sizeof(double));
    return timing;
}

double percentile(std::vector<double> values, double share)
{
    std::ranges::sort(values);
    // Rounds down to an existing value without interpolating: of 100 values, 0.5 gives index 49;
    // of 600, 0.99 gives index 593, with six above it. Needs at least one value, as size() - 1
    // wraps round on none.
    return values.at(size_t(share * double(values.size() - 1)));
}

} // namespace bench

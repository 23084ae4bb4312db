// The still picture that a stack over the whole view starts from: its opaque first layer and the light added right
// over it that stayed as it was since the last frame, painted once into a picture that the stack starts from while
// they stay so (Renderer::startFromStill). Added light sums in any order, so the stack shows the same from it. The
// rule it keeps: the picture is painted again whenever what it holds or the window's size changed, and nothing is kept
// that a painted frame did not paint.
#pragma once

namespace engine::layers {

/// At the end of each frame, painted or not.
void endFrame(bool painted);

} // namespace engine::layers

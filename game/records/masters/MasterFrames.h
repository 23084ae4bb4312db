// Master rows count time in frames of a clock that runs thirty times a second, whatever the screen's rate.
#pragma once

namespace QVN::Model::Dto {

inline constexpr float MasterFramesPerSecond = 30;

} // namespace QVN::Model::Dto

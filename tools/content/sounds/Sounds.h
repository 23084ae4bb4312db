#pragma once

namespace content {

class Plan;

/// The sound sheets and the mix's settings, from content/sounds.
void planSounds(Plan& plan);

} // namespace content

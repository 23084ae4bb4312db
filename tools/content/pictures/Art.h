// The art folder: SVG files, and YAML files of pictures, sprite sheets, bitmap fonts, particles and plain files.
#pragma once

namespace content {

class Plan;

void planArt(Plan& plan);

} // namespace content

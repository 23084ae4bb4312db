// layouts/<path>.yaml becomes res/<path>.csb: a node tree with every place worked out, and its timeline.
#pragma once

namespace content {

class Plan;

void planLayouts(Plan& plan);

} // namespace content

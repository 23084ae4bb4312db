// What the local server serves besides assets: the master tables and the web pages.
#pragma once

#include "tools/content/language/Value.h"

namespace content {

class Plan;

/// masters/<table>.yaml becomes masters/<table>.json, once its references are known to lead somewhere.
void planMasters(Plan& plan);
void planWebPages(Plan& plan);

/// A JSON array with one row a line.
std::string tableJson(const Value::List& rows);

} // namespace content

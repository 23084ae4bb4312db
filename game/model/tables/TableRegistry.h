// Every table's model, in the order of `TableId`, in which they are loaded and take their differences.
#pragma once

#include <vector>

namespace QVN::Model {

class TableModel;

/// The first call creates the models, which opens their files.
const std::vector<TableModel*>& userTables();
const std::vector<TableModel*>& masterTables();

} // namespace QVN::Model

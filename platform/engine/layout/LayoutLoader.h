// Builds node trees from layout files. Names may come with or without ".csb". Main thread only.
//
// Each node is created and initialised, then given the properties that the file states and no others, then its
// children.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
struct LayoutFile;
struct LayoutNode;

/// The autoreleased root. Null for a missing file (a miss) or a damaged one (an error that names it).
Node* loadLayout(const std::string& name);

/// Null also when the root is of another class.
template <class T>
T* loadLayoutAs(const std::string& name)
{
    return dynamic_cast<T*>(loadLayout(name));
}

/// Builds one node with its children.
Node* buildNode(const LayoutNode& description);

void applyCommonProperties(Node* node, const LayoutNode& description);

/// The decoded file, cached for as long as it stays the same on disk; null as for `loadLayout`.
std::shared_ptr<const LayoutFile> readLayoutFile(const std::string& name);
void purgeLayoutCache();

/// The picture files and sheets that a layout and the layouts that it nests may show, each once, for loading them
/// ahead. Custom views may show more.
std::vector<std::string> picturesOfLayout(const std::string& name);

/// Decodes the pictures of `picturesOfLayout` on workers and runs `done` once all are cached (at once when they are
/// already), so that the layout made then decodes none on the main thread. Holds them until then, so that a purge in
/// between keeps them. A missing or broken picture counts as arrived; making the layout reports it.
void decodePicturesOfLayout(const std::string& name, std::function<void()> done);

} // namespace engine

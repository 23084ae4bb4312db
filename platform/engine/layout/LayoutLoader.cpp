/*
 * Builds node trees from layout files and finds the pictures that they will need. `load` gets the
 * decoded file from `readLayoutFile`, and `build` creates each node and then its children; a
 * nested node leads back into `load` one level deeper. The picture functions walk the same files
 * without creating nodes, so pictures can be decoded before the layout is built. Both walks share
 * one cache of decoded files, which has no lock and so must not be used from two threads at once.
 */
#include "platform/engine/layout/LayoutLoader.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/layout/NodeKinds.h"
#include "platform/engine/layout/ObjectFactory.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

constexpr std::string_view Extension = ".csb";
/// Far deeper than any real screen: only a layout that holds itself gets there.
constexpr int MaxNesting = 24;

// `bytes` is the content that `file` was decoded from, kept to tell whether the file has changed.
struct CachedLayout {
    std::string bytes;
    std::shared_ptr<const LayoutFile> file;
};

std::unordered_map<std::string, CachedLayout>& cache()
{
    static std::unordered_map<std::string, CachedLayout> layouts;
    return layouts;
}

Node* build(const LayoutNode& description, int nesting);

void addPicture(const ImageSource& image, std::vector<std::string>& pictures)
{
    // A frame of a sheet needs the whole sheet, so the sheet stands for it, and ten frames of one
    // sheet add a single entry.
    std::string picture = image.sheet.empty() ? image.name : image.sheet;
    if (!picture.empty() && std::ranges::find(pictures, picture) == pictures.end())
        pictures.push_back(std::move(picture));
}

void addPictures(const LayoutNode& node, int nesting, std::vector<std::string>& pictures);

void addPicturesOfFile(const std::string& name, int nesting, std::vector<std::string>& pictures)
{
    // The same bound as in `load`, so a layout that holds itself ends this walk as well. It ends
    // quietly here; `load` logs the error.
    const auto file = nesting <= MaxNesting ? readLayoutFile(name) : nullptr;
    if (!file)
        return;
    addPictures(file->root, nesting, pictures);
    for (const TimelineTrack& track : file->timeline.tracks)
        for (const TimelineKey& key : track.keys)
            if (track.property == TrackProperty::Image)
                addPicture(key.image, pictures);
}

void addPictures(const LayoutNode& node, int nesting, std::vector<std::string>& pictures)
{
    // Only a step into another file raises `nesting`; children in the same file keep it, however
    // deep the tree.
    if (node.kind == NodeKind::Nested && node.own.file)
        addPicturesOfFile(*node.own.file, nesting + 1, pictures);
    for (const auto* image :
         {&node.own.image, &node.own.pressedImage, &node.own.disabledImage, &node.own.fillImage, &node.own.knobImage})
        if (*image)
            addPicture(**image, pictures);
    for (const LayoutNode& child : node.children)
        addPictures(child, nesting, pictures);
}

void loopClip(Node* node, const std::string& layoutName, const std::optional<std::string>& clip)
{
    if (Timeline* timeline = node && clip ? Timeline::create(layoutName) : nullptr) {
        node->runAction(timeline);
        timeline->play(*clip, true);
    }
}

Node* load(const std::string& name, int nesting)
{
    if (nesting > MaxNesting) {
        logError(name + ": the layout holds itself");
        return nullptr;
    }
    const auto file = readLayoutFile(name);
    if (!file)
        return nullptr;
    Node* root = build(file->root, nesting);
    // When the root is itself nested, its clip belongs to the inner file, and `create` has already
    // started it from there. Looping it here too would look for it in this file's timeline.
    if (file->root.kind != NodeKind::Nested)
        loopClip(root, name, file->root.own.loopClip);
    return root;
}

Node* createCustom(const LayoutNode& description)
{
    const std::string name = description.customClass + "Reader";
    // The reader gets the whole description, and its node is returned as it is: `create` neither
    // turns cascading on nor applies the common properties. Its children are still added by
    // `build`.
    if (NodeReader* reader = ObjectFactory::instance().reader(name))
        return reader->createNode(description);
    reportMiss("reader", name);
    return nullptr;
}

Node* create(const LayoutNode& description, int nesting)
{
    Node* node = nullptr;
    // Tested before the custom class, so a nested node's `customClass` is not used.
    if (description.kind == NodeKind::Nested) {
        const std::string file = description.own.file.value_or("");
        node = load(file, nesting + 1);
        loopClip(node, file, description.own.loopClip);
    } else if (!description.customClass.empty()) {
        return createCustom(description);
    } else if ((node = createNodeOfKind(description))) {
        // Set before the stated properties are applied, so that a stated `cascade` of false wins.
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    // For a nested node this comes on top of what its own file set. If the inner root states tag 5
    // and position (0, 0), and this node states position (100, 50), the result has tag 5 and lies
    // at (100, 50).
    if (node)
        applyCommonProperties(node, description);
    return node;
}

Node* build(const LayoutNode& description, int nesting)
{
    Node* node = create(description, nesting);
    if (!node)
        return nullptr;
    for (const LayoutNode& childDescription : description.children) {
        // A child that cannot be made is left out with everything below it, and its siblings are
        // still built.
        if (Node* child = build(childDescription, nesting))
            node->addChild(child);
    }
    return node;
}

} // namespace

Node* loadLayout(const std::string& name)
{
    return load(name, 0);
}

Node* buildNode(const LayoutNode& description)
{
    return build(description, 0);
}

void applyCommonProperties(Node* node, const LayoutNode& description)
{
    if (!description.name.empty())
        node->setName(description.name);
    if (!description.customProperty.empty())
        node->setCustomProperty(description.customProperty);

    // Each test asks whether a value was stated, not what it is, so an opacity of 0 or a `visible`
    // of false is applied.
    const CommonProperties& stated = description.common;
    if (stated.size)
        node->setContentSize(*stated.size);
    if (stated.anchor)
        node->setAnchorPoint(*stated.anchor);
    if (stated.position)
        node->setPosition(*stated.position);
    if (stated.scale)
        node->setScale(stated.scale->x, stated.scale->y);
    if (stated.rotation)
        node->setRotation(*stated.rotation);
    if (stated.zOrder)
        node->setLocalZOrder(*stated.zOrder);
    if (stated.tag)
        node->setTag(*stated.tag);
    if (stated.visible)
        node->setVisible(*stated.visible);
    if (stated.color)
        node->setColor(*stated.color);
    if (stated.opacity)
        node->setOpacity(*stated.opacity);
    if (stated.cascade) {
        node->setCascadeColorEnabled(*stated.cascade);
        node->setCascadeOpacityEnabled(*stated.cascade);
    }
    if (stated.overlay)
        node->setOverlay(*stated.overlay);
}

std::shared_ptr<const LayoutFile> readLayoutFile(const std::string& name)
{
    // "menu" and "menu.csb" name the same file and share one cache entry.
    const std::string fileName = name.ends_with(Extension) ? name : name + std::string(Extension);
    // Read every time, because a download may have replaced it; only the decoding is saved.
    auto bytes = files().read(fileName);
    if (!bytes) {
        reportMiss("file", fileName);
        return nullptr;
    }
    CachedLayout& cached = cache()[fileName];
    // A new entry has no bytes and no file. Without the test for `file`, an empty layout file
    // would match it and return null with no error logged.
    if (cached.file && cached.bytes == *bytes)
        return cached.file;

    std::string error;
    auto file = LayoutFile::decode(*bytes, error);
    // A failed decode leaves the entry as it was, so the next call tries again and logs again.
    if (!file) {
        logError(fileName + ": " + error);
        return nullptr;
    }
    // Replacing the entry does not disturb a build in progress, which holds the old file through
    // its own pointer.
    cached = {std::move(*bytes), std::make_shared<LayoutFile>(std::move(*file))};
    return cached.file;
}

void purgeLayoutCache()
{
    cache().clear();
}

std::vector<std::string> picturesOfLayout(const std::string& name)
{
    std::vector<std::string> pictures;
    addPicturesOfFile(name, 0, pictures);
    return pictures;
}

void decodePicturesOfLayout(const std::string& name, std::function<void()> done)
{
    const std::vector<std::string> pictures = picturesOfLayout(name);
    // With no pictures there would be no arrival to call `done`, so it is called at once, before
    // this function returns.
    if (pictures.empty())
        return done();
    struct Waiting {
        // Keeps the pictures that arrived early alive until the last one is there and `done` has
        // run.
        std::vector<Ref<Texture>> held;
        size_t left = 0;
        std::function<void()> done;
    };
    // The count is complete before the first request, so a picture that arrives at once cannot
    // bring it to 0 early: of three, the first leaves 2.
    const auto waiting = std::make_shared<Waiting>(Waiting{{}, pictures.size(), std::move(done)});
    for (const std::string& picture : pictures) {
        auto arrive = [waiting](Texture* texture) {
            // A picture that failed comes as null. It is not held but still counts, or `done`
            // would never run.
            if (texture)
                waiting->held.emplace_back(texture);
            if (--waiting->left == 0)
                waiting->done();
        };
        if (picture.ends_with(".plist"))
            spriteFrames().addSheetAsync(picture, std::move(arrive));
        else
            textures().loadAsync(picture, std::move(arrive));
    }
}

} // namespace engine

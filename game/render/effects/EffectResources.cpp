/*
 * Starts and stops the effect runtime and feeds it memory, files, pictures and matrices. The first
 * BishamonBootstrap token installs the callbacks and starts the runtime, and the last one to go
 * shuts it down. Requests for an effect's files arrive in BishamonCallbacks, which builds paths
 * from the current directory; a granted file or picture holds a reference that its discard gives
 * back. The state lies in one Shared object, where files are cached in order of use and pictures
 * are tracked by their number of requests.
 */
#include "game/render/effects/EffectResources.h"

#include "game/base/PathHelper.h"
#include "game/base/debug/Assertion.h"
#include "platform/engine/io/LoadFile.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace QVN {
namespace {

using ml::bmfw::BinaryRequest;
using zadurodi::PathHelper::join;

constexpr const char* ShaderPackPath = "common/bishamon/bmshaderpack.bin";
constexpr const char* UpdateKey = "Update";
// Applied when a token goes while others remain, so loading can take the cache past this for a
// while.
constexpr size_t MostCachedBinaries = 512;

/// The cache holds one reference, and the runtime one for each request that it has not discarded.
class SharedBinary : public engine::Object {
public:
    SharedBinary(std::string path, std::string bytes) : path(std::move(path)), bytes(std::move(bytes)) {}

    const std::string path;
    const std::string bytes;
};

/// A picture that effects hold, by the name that they asked for it by.
struct HandedTexture {
    engine::Texture* texture = nullptr;
    int requests = 0; ///< Each holds a reference to the texture.
};

struct Shared {
    int tokens = 0;
    std::string currentDirectory;
    std::deque<engine::Ref<SharedBinary>> binaryCache; ///< Least recently used first.
    /// The effects of a battle ask for a few pictures some nine hundred times as it is built, and looking each name up
    /// on the disk again took a sixth of that frame. A name is looked up afresh once no effect holds its picture.
    std::unordered_map<std::string, HandedTexture> handedTextures;
    bool picturesMayComeLate = false;
};

Shared& shared()
{
    // Not deleted, so that tokens in static objects can still use it at exit.
    static Shared& instance = *new Shared;
    return instance;
}

engine::Ref<SharedBinary> loadBinaryFromFile(const std::string& path)
{
    std::optional<std::string> bytes = engine::readExpected(path);
    if (!bytes)
        return nullptr;
    const engine::Ref<SharedBinary> binary = new SharedBinary(path, std::move(*bytes));
    // A new object already counts one reference; giving it up leaves the Ref as the only holder.
    binary->release();
    return binary;
}

engine::Ref<SharedBinary> loadBinary(const std::string& path)
{
    auto& cache = shared().binaryCache;
    const auto cached = std::ranges::find_if(cache, [&](const auto& binary) { return binary->path == path; });
    // Takes its reference before the erase below, which may drop the cache's. A file that could
    // not be read is not remembered, so the next request tries the disk again.
    const engine::Ref<SharedBinary> binary = cached != cache.end() ? *cached : loadBinaryFromFile(path);
    if (cached != cache.end())
        cache.erase(cached);
    // The back is the place of the last used: with a, b, c cached, asking for a leaves b, c, a,
    // and b is the next to go.
    if (binary)
        cache.push_back(binary);
    return binary;
}

void answer(BinaryRequest& request, SharedBinary* binary)
{
    // Clears everything but the name, so a failed request ends without data or handle.
    request = {request.name};
    if (!binary)
        return;
    // This reference is the runtime's. It keeps the bytes that data points to alive until discard,
    // even when the cache drops the file earlier.
    binary->retain();
    request.data = binary->bytes.c_str();
    request.size = int(binary->bytes.size());
    request.handle = binary;
}

void discard(BinaryRequest& request)
{
    if (zadurodi::check(request.handle))
        static_cast<SharedBinary*>(request.handle)->release();
    request = {request.name};
}

/// Effects are placed in window coordinates, whichever camera draws their list.
void updateMatrices()
{
    ml::bmfw::Scene().view = BishamonHelper::convertToMat44(engine::Mat4(1));
    ml::bmfw::Scene().projection = BishamonHelper::convertToMat44(engine::director().getProjection2D());
}

void startRuntime()
{
    using Callbacks = BishamonCallbacks;
    // The callbacks go in before Init, so that anything it requests can be answered.
    ml::bmfw::SetResourceCallback({Callbacks::requestHeapMemory, Callbacks::discardHeapMemory,
                                   Callbacks::requestShaderPackageBinary, Callbacks::discardShaderPackageBinary,
                                   Callbacks::requestBMBBinary, Callbacks::discardBMBBinary,
                                   Callbacks::requestM3RBinary, Callbacks::discardM3RBinary,
                                   Callbacks::requestGFXTexture, Callbacks::discardGFXTexture});
    if (!ml::bmfw::Init({.reservedParticles = 256, .testsDepth = false}))
        return;

    const engine::Size screen = engine::director().getFrameSize();
    ml::bmfw::Scene() = {.screenWidth = unsigned(screen.width),
                         .screenHeight = unsigned(screen.height),
                         .lightDirection = {1, 1, 0},
                         .lightColor = {0.6f, 0.6f, 0.2f},
                         .ambientColor = {0.2f, 0.2f, 0.2f},
                         .fogColor = {0, 0.5f, 1},
                         .nearDepth = 0,
                         .farDepth = 1};
    updateMatrices();
    // The projection is read again on each run, so a change to it reaches the effects.
    engine::scheduler().schedule(&shared(), UpdateKey, 0, [](float) { updateMatrices(); });
}

} // namespace

BishamonBootstrap::BishamonBootstrap()
{
    if (++shared().tokens == 1)
        startRuntime();
}

BishamonBootstrap::~BishamonBootstrap()
{
    if (--shared().tokens > 0) {
        BishamonAssetManager::shrinkToFitCaches();
        return;
    }
    // Files that the runtime still holds survive this through their own references, until it
    // discards them.
    BishamonAssetManager::clearAllCaches();
    engine::scheduler().unschedule(&shared(), UpdateKey);
    ml::bmfw::Clean();
}

void BishamonAssetManager::setCurrentDirectory(const std::string& directory)
{
    shared().currentDirectory = directory;
}

void BishamonAssetManager::setPicturesMayComeLate(bool late)
{
    shared().picturesMayComeLate = late;
}

void BishamonAssetManager::clearAllCaches()
{
    shared().binaryCache.clear();
}

void BishamonAssetManager::clearUnusedCaches()
{
    // A count of 1 means that only the cache holds the file.
    std::erase_if(shared().binaryCache, [](const auto& binary) { return binary->getReferenceCount() == 1; });
}

void BishamonAssetManager::shrinkToFitCaches()
{
    // With 600 files cached, the 88 least recently used go.
    while (shared().binaryCache.size() > MostCachedBinaries)
        shared().binaryCache.pop_front();
}

size_t BishamonAssetManager::getCacheCount()
{
    return shared().binaryCache.size();
}

void BishamonCallbacks::requestHeapMemory(ml::bmfw::HeapRequest& request)
{
    const size_t alignment = std::max(request.alignment, sizeof(void*));
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become (20 +
    // 15) / 16 * 16 = 32.
    request.data = std::aligned_alloc(alignment, (request.size + alignment - 1) / alignment * alignment);
}

void BishamonCallbacks::discardHeapMemory(ml::bmfw::HeapRequest& request)
{
    std::free(std::exchange(request.data, nullptr));
}

void BishamonCallbacks::requestShaderPackageBinary(BinaryRequest& request)
{
    // Bypasses the cache, so the bytes are freed once the runtime discards them.
    answer(request, loadBinaryFromFile(ShaderPackPath));
    zadurodi::check(request.data);
}

void BishamonCallbacks::discardShaderPackageBinary(BinaryRequest& request)
{
    discard(request);
}

void BishamonCallbacks::requestBMBBinary(BinaryRequest& request)
{
    answer(request, loadBinary(join(shared().currentDirectory, "output/bmsln/", request.name + ".bmb")));
}

void BishamonCallbacks::discardBMBBinary(BinaryRequest& request)
{
    discard(request);
}

void BishamonCallbacks::requestM3RBinary(BinaryRequest& request)
{
    answer(request, loadBinary(join(shared().currentDirectory, "output/model/", request.name + ".m3r")));
}

void BishamonCallbacks::discardM3RBinary(BinaryRequest& request)
{
    discard(request);
}

void BishamonCallbacks::requestGFXTexture(ml::bmfw::TextureRequest& request)
{
    const char* folder = request.isModelTexture ? "/model/" : "/texture/";
    const std::string path = join(shared().currentDirectory, folder, request.name + ".png");
    auto handed = shared().handedTextures.find(path);
    if (handed == shared().handedTextures.end()) {
        // The flag counts only for a picture that no effect holds yet; otherwise the texture
        // already handed out is shared, however it was loaded.
        engine::Texture* texture =
            shared().picturesMayComeLate ? engine::textures().loadSoon(path) : engine::textures().load(path);
        if (!texture)
            return;
        handed = shared().handedTextures.emplace(path, HandedTexture{texture}).first;
    }
    handed->second.texture->retain();
    ++handed->second.requests;
    request.glName = handed->second.texture->getName();
    // Points at the map's element, whose address stays the same when the map grows.
    request.handle = &*handed;
}

void BishamonCallbacks::discardGFXTexture(ml::bmfw::TextureRequest& request)
{
    if (!request.handle)
        return;
    // The handle is a void pointer, so this type must match the map's element type exactly.
    auto* handed = static_cast<std::pair<const std::string, HandedTexture>*>(std::exchange(request.handle, nullptr));
    handed->second.texture->release();
    // With three requests for one picture, the third discard gets to the erase. The key lies
    // inside the erased element, so handed must not be used after it.
    if (--handed->second.requests == 0)
        shared().handedTextures.erase(shared().handedTextures.find(handed->first));
}

ml::bmfw::Mat44 BishamonHelper::convertToMat44(const engine::Mat4& matrix)
{
    ml::bmfw::Mat44 converted;
    // Copies the elements in glm's order, column by column, without transposing.
    std::memcpy(converted.m, &matrix[0][0], sizeof converted.m);
    return converted;
}

} // namespace QVN

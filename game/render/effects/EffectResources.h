// What the effect runtime needs of the game: start-up, memory, files and the frame's matrices.
#pragma once

#include "platform/effects/Runtime.h"
#include "platform/engine/core/Geometry.h"

namespace QVN {

/// Keeps the runtime running for as long as any token lives.
class BishamonBootstrap {
public:
    BishamonBootstrap();
    BishamonBootstrap(const BishamonBootstrap&) = delete;
    ~BishamonBootstrap();
};

/// Effect and model files stay in memory between effects.
class BishamonAssetManager {
public:
    /// The folder in which the next effect's files are looked for.
    static void setCurrentDirectory(const std::string& directory);
    static void clearAllCaches();
    static void clearUnusedCaches();
    /// Drops the files that were asked for longest ago, down to the limit.
    static void shrinkToFitCaches();
    static size_t getCacheCount();
    /// While set, effects made take their pictures as they come from a worker over the next frames, transparent till
    /// then (see TextureCache::loadSoon): for a screen built behind another, which is not shown before they come.
    static void setPicturesMayComeLate(bool late);
};

class BishamonCallbacks {
public:
    static void requestHeapMemory(ml::bmfw::HeapRequest& request);
    static void discardHeapMemory(ml::bmfw::HeapRequest& request);
    static void requestShaderPackageBinary(ml::bmfw::BinaryRequest& request);
    static void discardShaderPackageBinary(ml::bmfw::BinaryRequest& request);
    static void requestBMBBinary(ml::bmfw::BinaryRequest& request);
    static void discardBMBBinary(ml::bmfw::BinaryRequest& request);
    static void requestM3RBinary(ml::bmfw::BinaryRequest& request);
    static void discardM3RBinary(ml::bmfw::BinaryRequest& request);
    static void requestGFXTexture(ml::bmfw::TextureRequest& request);
    static void discardGFXTexture(ml::bmfw::TextureRequest& request);
};

namespace BishamonHelper {
ml::bmfw::Mat44 convertToMat44(const engine::Mat4& matrix);
}

} // namespace QVN

// The effect runtime. It opens no file: everything it needs comes through the resource callbacks, synchronously inside
// `Init` and `CreateAnimation`, and each request that was answered is discarded exactly once.
//
// It draws with raw GL and its own matrices, and leaves the GL state as it last set it. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ml::bmfw {

/// Column-major.
struct Mat44 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct HeapRequest {
    size_t size = 0;
    size_t alignment = 1;
    void* data = nullptr;
};

/// Null data means that there is no such file.
struct BinaryRequest {
    std::string name;
    const char* data = nullptr;
    int size = 0;
    void* handle = nullptr;
};

/// The picture must be premultiplied. A null handle means that there is none.
struct TextureRequest {
    std::string name;
    bool isModelTexture = false;
    unsigned glName = 0;
    void* handle = nullptr;
};

struct ResourceCallback {
    void (*requestHeapMemory)(HeapRequest&) = nullptr;
    void (*discardHeapMemory)(HeapRequest&) = nullptr;
    void (*requestShaderPackageBinary)(BinaryRequest&) = nullptr;
    void (*discardShaderPackageBinary)(BinaryRequest&) = nullptr;
    void (*requestBMBBinary)(BinaryRequest&) = nullptr;
    void (*discardBMBBinary)(BinaryRequest&) = nullptr;
    void (*requestM3RBinary)(BinaryRequest&) = nullptr;
    void (*discardM3RBinary)(BinaryRequest&) = nullptr;
    void (*requestGFXTexture)(TextureRequest&) = nullptr;
    void (*discardGFXTexture)(TextureRequest&) = nullptr;
};

struct InitParam {
    unsigned reservedParticles = 256; ///< Room is made for this many in a draw call; more are drawn all the same.
    bool testsDepth = false;          ///< Hides effects behind what is nearer in the depth buffer.
};

/// Effects are flat and unlit, so only the matrices change the picture.
struct SceneSettings {
    Mat44 view;
    Mat44 projection;
    unsigned screenWidth = 0, screenHeight = 0;
    Vector3 lightDirection, lightColor, ambientColor, fogColor;
    float nearDepth = 0, farDepth = 1;
};

struct CreateParam {
    std::string name;
    Vector3 position; ///< Inside the root transform, like the next two.
    Vector3 rotation; ///< Degrees; only z turns a flat effect.
    Vector3 scale{1, 1, 1};
    uint32_t seed = 0; ///< 0 makes every play different.
};

/// Time is in frames of 1/30 s.
class Animation {
public:
    virtual const std::string& GetName() const = 0;
    /// How far each `Update` goes. It may be fractional.
    virtual void SetFrameAdvance(float frames) = 0;
    /// Kept by reference, and read in every `Update`.
    virtual void SetRootTransform(const Mat44& root) = 0;
    void SetRootTransform(Mat44&&) = delete;
    virtual void Update() = 0;
    virtual bool IsExpired() const = 0;
    /// Back to the start. Nothing shows until the next `Update`.
    virtual void Reset() = 0;
    /// Between `DrawBegin` and `DrawEnd`.
    virtual void Draw() const = 0;

protected:
    ~Animation() = default;
};

/// All ten must be set.
void SetResourceCallback(const ResourceCallback& callbacks);
/// False when the shader pack is missing or does not build. `Init` and `Clean` may alternate any number of times.
bool Init(const InitParam& param);
/// Destroy the animations first.
void Clean();
SceneSettings& Scene();

/// Null when the effect or one of its models is missing or damaged. An emitter whose picture is missing is left out.
Animation* CreateAnimation(const CreateParam& param);
void DestroyAnimation(Animation* animation);

void DrawBegin();
void DrawEnd();

} // namespace ml::bmfw

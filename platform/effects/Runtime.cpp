/*
 * Runs effects with what the resource callbacks supply. `Init` builds the painter from the shader
 * pack, and `CreateAnimation` constructs an `Effect` in requested memory and loads its data.
 * `Update` moves an effect's time and fixes its world matrix; `Draw` then adds triangles to the
 * painter, which `DrawBegin` starts and `DrawEnd` flushes. All effects share the callbacks, the
 * painter and the scene through `state()`, so the callbacks must be set before `Init`, and `Init`
 * must succeed before an effect can be created.
 */
#include "platform/effects/Runtime.h"

#include "platform/effects/Painter.h"
#include "platform/effects/Particles.h"
#include "platform/engine/core/Planar.h"
#include "platform/engine/io/LoadFile.h"
#include "platform/engine/render/Texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <list>
#include <memory>

namespace ml::bmfw {
namespace {

/// Keeps a sum of frame times from falling just short of the end.
constexpr double FrameTolerance = 1e-3;

struct State {
    ResourceCallback callbacks;
    SceneSettings scene;
    std::unique_ptr<effects::Painter> painter;
    BinaryRequest shaderPack;
    uint32_t plays = 0;
};

State& state()
{
    // Allocated once and never destroyed, so no destructor releases GL objects during program
    // exit, when the context may already be gone.
    static State& instance = *new State;
    return instance;
}

template <class File>
std::optional<File> decode(const BinaryRequest& request)
{
    if (!request.data)
        return std::nullopt;
    return engine::decodeLogged<File>({request.data, size_t(request.size)}, request.name);
}

class Effect final : public Animation {
public:
    Effect(const CreateParam& param, const HeapRequest& memory) : _param(param), _memory(memory) { Reset(); }
    ~Effect();

    bool load();
    const HeapRequest& getMemory() const { return _memory; }

    const std::string& GetName() const override { return _param.name; }
    void SetFrameAdvance(float frames) override { _advance = frames; }
    void SetRootTransform(const Mat44& root) override { _root = &root; }
    void Update() override;
    bool IsExpired() const override { return _frame >= _length - FrameTolerance; }
    void Reset() override;
    void Draw() const override;

private:
    struct Layer {
        std::optional<effects::ModelFile> model;
        unsigned texture = 0; ///< 0 when the picture is missing.
    };

    bool loadLayer(const effects::Emitter& emitter);
    unsigned loadTexture(const std::string& name, bool isModelTexture);

    CreateParam _param;
    HeapRequest _memory;
    BinaryRequest _binary;
    // Lists keep each request at one address, from the callback that fills it to the one that
    // discards it.
    std::list<BinaryRequest> _models;
    std::list<TextureRequest> _textures;

    effects::EffectFile _file;
    std::vector<Layer> _layers; ///< One for each emitter.
    engine::Mat4 _local{1};
    double _length = 0;

    const Mat44* _root = nullptr;
    std::optional<engine::Mat4> _world; ///< Nothing before the first update.
    double _frame = 0;
    float _advance = 1;
    uint32_t _seed = 0;
};

Effect::~Effect()
{
    // Also runs for an effect that failed halfway through loading, so each request is checked for
    // an answer before it is discarded.
    const ResourceCallback& callbacks = state().callbacks;
    for (TextureRequest& texture : _textures)
        if (texture.handle)
            callbacks.discardGFXTexture(texture);
    for (BinaryRequest& model : _models)
        if (model.data)
            callbacks.discardM3RBinary(model);
    if (_binary.data)
        callbacks.discardBMBBinary(_binary);
}

bool Effect::load()
{
    _binary.name = _param.name;
    state().callbacks.requestBMBBinary(_binary);
    auto file = decode<effects::EffectFile>(_binary);
    if (!file)
        return false;
    _file = std::move(*file);
    _length = effects::lengthOf(_file);
    // The rightmost matrix acts first: the file's rotation, then its scale, then the placement
    // from `_param`. An uneven file scale therefore stretches along fixed axes, not along the
    // turned ones.
    _local = engine::planarTransform({_param.position.x, _param.position.y}, _param.rotation.z,
                                     {_param.scale.x, _param.scale.y}) *
             engine::planarTransform({0, 0}, 0, _file.scale) * engine::planarTransform({0, 0}, _file.rotation, {1, 1});
    // Stops at the first layer that fails. Layers are added in the order of the emitters, and
    // `Draw` relies on this by using one index for both.
    return std::ranges::all_of(_file.emitters, [this](const effects::Emitter& emitter) { return loadLayer(emitter); });
}

bool Effect::loadLayer(const effects::Emitter& emitter)
{
    Layer& layer = _layers.emplace_back();
    if (emitter.model.empty()) {
        layer.texture = loadTexture(emitter.texture, false);
        return true;
    }
    BinaryRequest& request = _models.emplace_back(BinaryRequest{emitter.model});
    state().callbacks.requestM3RBinary(request);
    layer.model = decode<effects::ModelFile>(request);
    if (layer.model)
        layer.texture = loadTexture(layer.model->texture, true);
    return layer.model.has_value();
}

unsigned Effect::loadTexture(const std::string& name, bool isModelTexture)
{
    // No request is recorded for the white texture, so the destructor has nothing to discard for
    // it.
    if (name.empty())
        return engine::Texture::white()->getName();
    TextureRequest& request = _textures.emplace_back(TextureRequest{name, isModelTexture});
    state().callbacks.requestGFXTexture(request);
    // Still 0 when the callback supplied no picture; `Draw` then skips the layer, but loading goes
    // on.
    return request.glName;
}

void Effect::Update()
{
    // Time moves before anything is drawn, so with an advance of 1 the first visible frame is 1,
    // not 0. A negative advance runs backwards and stops at 0.
    _frame = std::max(_frame + _advance, 0.0);
    _world = _root ? glm::make_mat4(_root->m) * _local : _local;
}

void Effect::Reset()
{
    _frame = 0;
    _world.reset();
    // A fixed seed replays the same particles after each reset, while 0 takes the next play
    // number. The root transform and the frame advance survive a reset.
    _seed = _param.seed != 0 ? _param.seed : ++state().plays;
}

void Effect::Draw() const
{
    // Spaces out the seeds of successive plays: play 1 uses 1021, 1022 and so on for its emitters,
    // play 2 starts at 2042. Up to 1021 emitters fit before two neighbouring plays share a seed.
    constexpr uint32_t SeedsPerPlay = 1021;
    if (!_world || !state().painter)
        return;
    for (uint32_t index = 0; index < _layers.size(); ++index) {
        const Layer& layer = _layers[index];
        if (layer.texture == 0)
            continue;
        const auto paint = [&layer](auto vertices, auto triangles) {
            state().painter->add(layer.texture, vertices, triangles);
        };
        effects::emitParticles(_file.emitters[index], layer.model ? &*layer.model : nullptr, _frame,
                               _seed * SeedsPerPlay + index, *_world, paint);
    }
}

} // namespace

void SetResourceCallback(const ResourceCallback& callbacks)
{
    state().callbacks = callbacks;
}

bool Init(const InitParam& param)
{
    // Drops what an earlier `Init` left behind, and also gives the request its name, which the
    // callback needs below.
    Clean();
    state().callbacks.requestShaderPackageBinary(state().shaderPack);
    const auto pack = decode<effects::ShaderPack>(state().shaderPack);
    engine::Program* program = pack ? engine::Program::create(pack->vertexShader, pack->fragmentShader) : nullptr;
    // After success the shader pack stays requested until `Clean`.
    if (program)
        state().painter = std::make_unique<effects::Painter>(program, param);
    else
        Clean();
    return program != nullptr;
}

void Clean()
{
    // With no painter, `CreateAnimation` returns null and the drawing functions do nothing.
    state().painter.reset();
    if (state().shaderPack.data)
        state().callbacks.discardShaderPackageBinary(state().shaderPack);
    // A fresh request has null data, so calling `Clean` twice does not discard the pack twice.
    state().shaderPack = {"shader pack"};
}

SceneSettings& Scene()
{
    return state().scene;
}

Animation* CreateAnimation(const CreateParam& param)
{
    if (!state().painter)
        return nullptr;
    HeapRequest memory{sizeof(Effect), alignof(Effect)};
    state().callbacks.requestHeapMemory(memory);
    if (!memory.data)
        return nullptr;
    auto* effect = new (memory.data) Effect(param, memory);
    if (effect->load())
        return effect;
    // The destructor discards whatever was loaded before the failure, and the memory goes back as
    // well.
    DestroyAnimation(effect);
    return nullptr;
}

void DestroyAnimation(Animation* animation)
{
    if (!animation)
        return;
    // The cast is unchecked, so the animation must have come from `CreateAnimation`.
    auto* effect = static_cast<Effect*>(animation);
    // Copied first, because the request is stored inside the object that is about to be destroyed.
    HeapRequest memory = effect->getMemory();
    effect->~Effect();
    state().callbacks.discardHeapMemory(memory);
}

void DrawBegin()
{
    // The product is taken here, so changes to `Scene()` after this call have no effect until the
    // next `DrawBegin`.
    if (state().painter)
        state().painter->begin(glm::make_mat4(Scene().projection.m) * glm::make_mat4(Scene().view.m));
}

void DrawEnd()
{
    if (state().painter)
        state().painter->flush();
}

} // namespace ml::bmfw

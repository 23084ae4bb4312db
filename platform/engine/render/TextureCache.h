#pragma once

#include "platform/engine/render/Texture.h"

#include <functional>
#include <future>
#include <memory>
#include <unordered_map>

namespace engine {

/// Textures by the full path of their file. Failures are not cached.
class TextureCache {
public:
    /// Null when the file is missing (a miss, unless the name is empty or a folder's) or cannot be decoded. Waits for
    /// a worker that is decoding the file already.
    Texture* load(const std::string& file);
    /// Decodes on a worker. `done` runs later on the main thread, with null on failure; at once when it is cached.
    /// Pictures decoded together are made into textures over the next frames, a few megabytes in each, so that no
    /// frame stalls on all of them.
    void loadAsync(const std::string& file, std::function<void(Texture*)> done);
    /// For a caller that needs no more than the texture's name at once: the texture is cached now, transparent, and
    /// its picture is decoded on a worker and made in place over the next frames, as loadAsync's are. Whoever finds
    /// or loads it before then waits for the worker and has it whole. Null when the file is missing; a file that
    /// cannot be decoded leaves the cache and stays transparent for whoever holds it.
    Texture* loadSoon(const std::string& file);
    /// Whether a texture of loadSoon's is still to be made.
    bool isMakingSoon() const { return !_soon.empty(); }
    /// Caches an image under `key`, unless that key is taken.
    Texture* add(const std::string& key, const Image& image);
    Texture* find(const std::string& fileOrKey);
    /// Empty for a texture that is not cached.
    std::string getPath(const Texture* texture) const;
    /// Reads a cached texture's file again, in place.
    bool reload(const std::string& file);

    void remove(const std::string& fileOrKey);
    void remove(const Texture* texture);
    /// Drops the textures that only the cache holds, but for the most recently asked for of them, as long as they
    /// take no more than `keptBytes` together.
    void removeUnused(size_t keptBytes = 0);

private:
    struct Entry {
        Ref<Texture> texture;
        mutable uint64_t asked = 0; ///< When it was last asked for, counted in requests.
    };

    /// A picture that a worker decodes; the image and its survey are whole once `decoded` is ready.
    struct Decoding {
        std::shared_ptr<const Image> image;
        std::shared_ptr<const Texture::Survey> survey;
        std::shared_future<void> decoded;
    };

    /// Decodes on a worker; `decoded` runs on the main thread after.
    static Decoding decodeOnWorker(const std::string& path, std::function<void(Decoding)> decoded);
    /// Counts the picture into this frame's share of making textures, unless that share is spent.
    bool takeTurn(const Image& picture);

    /// Of a decoded picture and its survey.
    Texture* add(const std::string& key, const Image& rgba, const Texture::Survey& survey);
    Texture* cache(const std::string& key, Texture* texture);

    std::unordered_map<std::string, Entry> _textures;
    /// Hands a decoded picture on, in this frame or in a later one.
    void finishDecoding(const std::string& path, std::shared_ptr<const Image> image,
                        std::shared_ptr<const Texture::Survey> survey, std::function<void(Texture*)> done);

    std::unordered_map<std::string, Decoding> _decoding; ///< By full path.

    /// A texture of loadSoon's and the picture that a worker decodes for it.
    struct Soon {
        Ref<Texture> texture;
        Decoding picture;
    };
    /// Makes the texture from its decoded picture, once, and on failure takes it from the cache.
    void makeSoon(const std::string& path);
    /// Makes it in this frame or a later one, as decoded pictures are shared out.
    void makeSoonInTurn(const std::string& path, std::shared_ptr<const Image> image);
    std::unordered_map<std::string, Soon> _soon; ///< By full path.
    mutable uint64_t _requests = 0;
    /// Bytes of decoded pictures made into textures in one round of the main thread's jobs, which is one frame.
    size_t _madeThisRound = 0;
    unsigned _round = 0;
};

TextureCache& textures();

} // namespace engine

/*
 * Reads picture files, makes textures from them and hands the same texture to whoever asks again.
 * A file is decoded on the calling thread or, through decodeOnWorker, on a worker that touches
 * only the picture's image, survey and promise; the maps have no lock and are left to the main
 * thread. _decoding and _soon hold the pictures under way, so that a caller who needs one at once
 * can finish it early. The queued job still runs afterwards and has to notice that. takeTurn
 * limits how many bytes those jobs make in one round.
 */
#include "platform/engine/render/TextureCache.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainThread.h"
#include "platform/engine/core/ProcessReset.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/render/Image.h"

#include <algorithm>
#include <future>

namespace engine {
namespace {

std::string resolveOrReport(const std::string& file)
{
    std::string path = files().resolve(file);
    if (path.empty() && !file.empty() && !file.ends_with('/'))
        reportMiss("file", file);
    return path;
}

// Premultiplied RGBA is what Texture::survey and the create that takes a survey expect. Callers
// tell a failure by an empty image.
Image readForUpload(const std::string& path)
{
    Image image;
    image.load(path);
    image.premultiply();
    image.convertToRgba();
    return image;
}

/// A worker reads every texel here, so that the main thread only hands them to GL.
void decodeForUpload(const std::string& path, Image& image, Texture::Survey& survey)
{
    image = readForUpload(path);
    if (!image.isEmpty())
        survey = Texture::survey(image);
}

/// Bytes of decoded pictures made into textures in one frame. A large battle field takes the driver some 15 ms; the
/// first picture of a frame is always made.
constexpr size_t BytesPerRound = 8 << 20;

} // namespace

Texture* TextureCache::load(const std::string& file)
{
    if (Texture* cached = find(file))
        return cached;
    const std::string path = resolveOrReport(file);
    if (path.empty())
        return nullptr;
    // A picture that a worker is decoding already is waited for rather than decoded twice.
    if (const auto decoding = _decoding.find(path); decoding != _decoding.end()) {
        // The copy shares ownership of image and survey. The worker's callback still comes later:
        // its add finds the key taken, unless it was removed meanwhile, and passes the same
        // texture to `done`.
        const Decoding picture = decoding->second;
        picture.decoded.wait();
        return add(path, *picture.image, *picture.survey);
    }
    return add(path, readForUpload(path));
}

void TextureCache::loadAsync(const std::string& file, std::function<void(Texture*)> done)
{
    if (Texture* cached = find(file))
        return done(cached);
    const std::string path = resolveOrReport(file);
    if (path.empty())
        return runOnMainThread([done = std::move(done)] { done(nullptr); });
    const Decoding picture = decodeOnWorker(path, [this, path, done = std::move(done)](Decoding picture) mutable {
        finishDecoding(path, std::move(picture.image), std::move(picture.survey), std::move(done));
    });
    // A second request for a path under way decodes it again, but the first entry stays;
    // finishDecoding compares images to know whose entry it is.
    _decoding.try_emplace(path, picture);
}

TextureCache::Decoding TextureCache::decodeOnWorker(const std::string& path, std::function<void(Decoding)> decoded)
{
    const auto image = std::make_shared<Image>();
    const auto survey = std::make_shared<Texture::Survey>();
    const auto promise = std::make_shared<std::promise<void>>();
    // A promise gives out its future only once; shared, it lets several callers wait.
    const Decoding picture{image, survey, promise->get_future().share()};
    const auto decode = [path, image, survey, promise] {
        // The promise is kept even if decoding throws, so that no load waits for it for ever.
        struct Keep {
            std::promise<void>& promise;
            ~Keep() { promise.set_value(); }
        } keep{*promise};
        // `keep` is destroyed after this call, so a waiter wakes only once the worker has stopped
        // writing to image and survey.
        decodeForUpload(path, *image, *survey);
    };
    tasks().enqueue(TaskPool::Queue::Io, decode,
                    [picture, decoded = std::move(decoded)]() mutable { decoded(std::move(picture)); });
    return picture;
}

// The share is tested before the picture is added, so the last one may overshoot it. Pictures of
// 1024 by 1024 RGBA take 4 MiB each: two pass, and the third finds 8 MiB spent and waits for
// another round. One of 2048 by 2048 takes 16 MiB and still passes when it comes first.
bool TextureCache::takeTurn(const Image& picture)
{
    if (_round != mainThreadRound())
        _round = mainThreadRound(), _madeThisRound = 0;
    if (_madeThisRound >= BytesPerRound)
        return false;
    _madeThisRound += size_t(picture.getWidth()) * picture.getHeight() * picture.getChannels();
    return true;
}

Texture* TextureCache::loadSoon(const std::string& file)
{
    // Asked before find, which would wait for the worker and make the picture now.
    if (const auto soon = _soon.find(files().resolve(file)); soon != _soon.end())
        return soon->second.texture;
    if (Texture* cached = find(file))
        return cached;
    const std::string path = resolveOrReport(file);
    if (path.empty())
        return nullptr;
    if (_decoding.contains(path))
        return load(path);
    static constexpr uint8_t Clear[4] = {};
    // One transparent texel stands in. The picture is later loaded into this same object, so
    // pointers handed out now stay good.
    Texture* texture = cache(path, Texture::create(1, 1, Texture::Format::Rgba8, Clear));
    const Decoding picture =
        decodeOnWorker(path, [this, path](Decoding picture) { makeSoonInTurn(path, std::move(picture.image)); });
    _soon.try_emplace(path, Soon{texture, picture});
    return texture;
}

void TextureCache::makeSoonInTurn(const std::string& path, std::shared_ptr<const Image> image)
{
    // Looked up afresh on each attempt, since find may have made the texture between two rounds. A
    // stale job leaves here before takeTurn, so it uses up none of the share.
    const auto soon = _soon.find(path);
    // Made already for someone who could not wait, or asked for afresh since.
    if (soon == _soon.end() || soon->second.picture.image != image)
        return;
    if (!takeTurn(*image))
        return runOnMainThread(
            [this, path, image = std::move(image)]() mutable { makeSoonInTurn(path, std::move(image)); });
    makeSoon(path);
}

void TextureCache::makeSoon(const std::string& path)
{
    const auto soon = _soon.find(path);
    if (soon == _soon.end())
        return;
    // Taken out of _soon first, so that the picture is made only once. `made` keeps the texture
    // alive even when the cache drops it below.
    const Soon made = std::move(soon->second);
    _soon.erase(soon);
    // Returns at once when the worker's callback led here; blocks when find came first.
    made.picture.decoded.wait();
    if (made.picture.image->isEmpty()) {
        remove(made.texture.get());
        return;
    }
    made.texture->load(*made.picture.image, *made.picture.survey);
}

void TextureCache::finishDecoding(const std::string& path, std::shared_ptr<const Image> image,
                                  std::shared_ptr<const Texture::Survey> survey, std::function<void(Texture*)> done)
{
    // While the picture waits for its turn it stays in _decoding, where load can still pick it up.
    if (!takeTurn(*image)) {
        return runOnMainThread(
            [this, path, image = std::move(image), survey = std::move(survey), done = std::move(done)]() mutable {
                finishDecoding(path, std::move(image), std::move(survey), std::move(done));
            });
    }
    // The entry may belong to another request for the same path, which has an image of its own.
    if (const auto decoding = _decoding.find(path); decoding != _decoding.end() && decoding->second.image == image)
        _decoding.erase(decoding);
    done(add(path, *image, *survey));
}

Texture* TextureCache::add(const std::string& key, const Image& image)
{
    // Whoever came first wins: the new image is ignored, and holders of the cached texture keep
    // sharing it.
    if (const auto found = _textures.find(key); found != _textures.end())
        return found->second.texture;
    return cache(key, Texture::create(image));
}

Texture* TextureCache::add(const std::string& key, const Image& rgba, const Texture::Survey& survey)
{
    if (const auto found = _textures.find(key); found != _textures.end())
        return found->second.texture;
    return cache(key, Texture::create(rgba, survey));
}

Texture* TextureCache::cache(const std::string& key, Texture* texture)
{
    // Null comes from an image that could not be decoded. It is not stored, so the next request
    // tries the file again.
    if (texture)
        _textures.emplace(key, Entry{texture, ++_requests});
    return texture;
}

Texture* TextureCache::find(const std::string& fileOrKey)
{
    auto found = _textures.find(fileOrKey);
    // The name is tried as it stands first, because keys given to add need not be files.
    if (found == _textures.end())
        found = _textures.find(files().resolve(fileOrKey));
    if (found == _textures.end())
        return nullptr;
    if (_soon.contains(found->first)) {
        // A copy, because makeSoon may erase the entry that owns this key. For the same reason the
        // iterator is looked up again after it.
        const std::string path = found->first;
        makeSoon(path);
        found = _textures.find(path);
        if (found == _textures.end())
            return nullptr;
    }
    // The running count orders the textures by last use for removeUnused.
    found->second.asked = ++_requests;
    return found->second.texture;
}

std::string TextureCache::getPath(const Texture* texture) const
{
    for (const auto& [path, cached] : _textures)
        if (cached.texture == texture)
            return path;
    return {};
}

bool TextureCache::reload(const std::string& file)
{
    Texture* texture = find(file);
    if (!texture)
        return load(file);
    const Image image = readForUpload(file);
    // A file that cannot be read leaves the old texels in place.
    if (!image.isEmpty())
        texture->load(image);
    return !image.isEmpty();
}

void TextureCache::remove(const std::string& fileOrKey)
{
    // An unknown name gives null, which matches no entry, since cache stores none.
    remove(find(fileOrKey));
}

void TextureCache::remove(const Texture* texture)
{
    // A texture still in _soon gets its picture all the same, for those who hold it.
    std::erase_if(_textures, [&](const auto& entry) { return entry.second.texture == texture; });
}

void TextureCache::removeUnused(size_t keptBytes)
{
    std::vector<decltype(_textures)::iterator> unused;
    // One reference is the cache's own. A texture waiting in _soon has a second one there, so it
    // is not dropped before it is made.
    for (auto entry = _textures.begin(); entry != _textures.end(); ++entry)
        if (entry->second.texture->getReferenceCount() == 1)
            unused.push_back(entry);
    std::ranges::sort(unused, std::greater(), [](const auto& entry) { return entry->second.asked; });
    size_t kept = 0;
    for (const auto& entry : unused) {
        // Dropped textures count too, so everything after the first that goes over is dropped as
        // well. With 10 bytes to keep and sizes 6, 8 and 2, latest first, the sums are 6, 14 and
        // 16: only the first stays, though the last would fit beside it.
        kept += entry->second.texture->getByteSize();
        if (kept > keptBytes)
            _textures.erase(entry);
    }
}

TextureCache& textures()
{
    // The pictures of the earlier game's folders go with them; whoever still holds one keeps it.
    static TextureCache& instance = ProcessReset::add(*new TextureCache);
    return instance;
}

} // namespace engine

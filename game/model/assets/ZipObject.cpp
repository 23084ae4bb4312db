/*
 * Lists an archive's directory once, in the constructor, and serves single entries by name from
 * that list. Size and data requests go through `select`, which keeps the entry it finds in
 * `_current`; `createTexture2d` reads from there, so a request for the wanted entry has to come
 * first.
 */
#include "game/model/assets/ZipObject.h"

#include "platform/engine/render/Image.h"
#include "platform/engine/render/TextureCache.h"

namespace QVN::Model::Assets {
namespace {

constexpr size_t MaxNameLength = 99;

} // namespace

ZipObject::ZipObject(const std::string& zipPath, const std::string& password) : _archive(zipPath, password)
{
    const size_t count = _archive.entryCount().value_or(0);
    for (size_t index = 0; index < count; ++index) {
        _current = _archive.entry(index);
        // Returning here leaves `_ready` false, so `GetPaths` reports failure, though entries
        // listed before this one can still be looked up by name.
        if (!_current)
            return;
        // `emplace` keeps the first of two entries whose names agree in the first 99 bytes, while
        // the total below counts both.
        _directory.emplace(_current->name.substr(0, MaxNameLength), *_current);
        _totalSize += _current->size;
    }
    _ready = count > 0;
}

bool ZipObject::select(const std::string& name)
{
    const auto found = _directory.find(name);
    if (found == _directory.end())
        return false;
    _current = found->second;
    return true;
}

uint64_t ZipObject::GetFileSize(const std::string& name)
{
    return select(name) ? _current->size : 0;
}

bool ZipObject::GetPaths(std::vector<std::string>& names) const
{
    if (!_ready)
        return false;
    names.clear();
    for (const auto& [name, entry] : _directory)
        names.push_back(name);
    return true;
}

std::string ZipObject::createData(const std::string& name)
{
    std::vector<char> bytes;
    return GetData(name, bytes) ? std::string(bytes.begin(), bytes.end()) : std::string();
}

bool ZipObject::GetData(const std::string& name, std::vector<char>& bytes)
{
    return select(name) && _archive.read(*_current, bytes);
}

engine::Texture* ZipObject::createTexture2d(const std::string& name)
{
    std::vector<char> bytes;
    engine::Image image;
    if (!_current || !_archive.read(*_current, bytes) || !image.decode({bytes.data(), bytes.size()}, name))
        return nullptr;
    return engine::textures().add(name, image);
}

} // namespace QVN::Model::Assets

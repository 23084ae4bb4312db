#include "game/model/assets/ZipArchive.h"

#include <zip.h>

namespace QVN::Model::Assets {

ZipArchive::ZipArchive(const std::string& path, const std::string& password)
    : _handle(zip_open(path.c_str(), ZIP_RDONLY, nullptr), zip_discard)
{
    if (_handle)
        zip_set_default_password(_handle.get(), password.c_str());
}

std::optional<size_t> ZipArchive::entryCount() const
{
    const zip_int64_t count = _handle ? zip_get_num_entries(_handle.get(), 0) : -1;
    return count < 0 ? std::nullopt : std::optional<size_t>(count);
}

std::optional<ZipArchive::Entry> ZipArchive::entry(size_t index) const
{
    zip_stat_t status;
    if (!_handle || zip_stat_index(_handle.get(), index, ZIP_FL_ENC_RAW, &status) != 0)
        return std::nullopt;
    constexpr zip_uint64_t Needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // Any other method would be read only in part, or not at all, so it is refused before anything is written.
    const bool readable = (status.valid & Needed) == Needed &&
                          (status.comp_method == ZIP_CM_STORE || status.comp_method == ZIP_CM_DEFLATE) &&
                          (status.encryption_method == ZIP_EM_NONE || status.encryption_method == ZIP_EM_TRAD_PKWARE);
    return Entry{index, status.name, status.size, readable};
}

bool ZipArchive::read(const Entry& entry, std::vector<char>& bytes) const
{
    bytes.clear();
    const bool read = this->read(entry, [&](std::string_view piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    if (!read)
        bytes.clear();
    return read;
}

bool ZipArchive::read(const Entry& entry, const std::function<bool(std::string_view)>& put) const
{
    // Checked again, by the entry's own row: libzip leaks memory when it opens an entry whose cipher it does not know.
    const auto current = this->entry(entry.index);
    if (!current || !current->readable)
        return false;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(_handle.get(), entry.index, 0),
                                                                 zip_fclose);
    if (!file)
        return false;
    // In pieces, since the declared size is outside input; and to the very end, where the checksum is tested.
    char piece[16 * 1024];
    uint64_t total = 0;
    zip_int64_t count = 0;
    while ((count = zip_fread(file.get(), piece, sizeof piece)) > 0) {
        total += static_cast<uint64_t>(count);
        if (total > entry.size || !put({piece, static_cast<size_t>(count)}))
            return false;
    }
    return count == 0 && total == entry.size;
}

} // namespace QVN::Model::Assets

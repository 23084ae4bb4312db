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
    return Entry{index, status.name, status.size};
}

bool ZipArchive::read(const Entry& entry, std::vector<char>& bytes) const
{
    bytes.clear();
    // libzip leaks memory when it is asked to open an entry whose cipher it does not know.
    zip_stat_t status;
    if (zip_stat_index(_handle.get(), entry.index, 0, &status) != 0 ||
        !zip_encryption_method_supported(status.encryption_method, 0))
        return false;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(_handle.get(), entry.index, 0),
                                                                 zip_fclose);
    if (!file)
        return false;
    // In pieces, since the declared size is outside input; and to the very end, where the checksum is tested.
    char piece[16 * 1024];
    zip_int64_t count = 0;
    while (bytes.size() <= entry.size && (count = zip_fread(file.get(), piece, sizeof piece)) > 0)
        bytes.insert(bytes.end(), piece, piece + count);
    return count == 0 && bytes.size() == entry.size;
}

} // namespace QVN::Model::Assets

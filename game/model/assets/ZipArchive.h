#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace QVN::Model::Assets {

/// A ZIP file whose entries may be encrypted, open for reading.
class ZipArchive {
public:
    struct Entry {
        size_t index = 0;
        std::string name;
        uint64_t size = 0; ///< Uncompressed, as the directory declares it.
        /// Stored or deflated, in the clear or under the traditional cipher: what the asset archives are made of.
        bool readable = false;
    };

    ZipArchive(const std::string& path, const std::string& password);

    bool isOpen() const { return _handle != nullptr; }
    /// None if the directory is unreadable.
    std::optional<size_t> entryCount() const;
    std::optional<Entry> entry(size_t index) const;
    /// False for an entry that is not readable, a wrong password, a wrong checksum or a size other than the entry
    /// declares.
    bool read(const Entry& entry, std::vector<char>& bytes) const;
    /// The same, handing the bytes to `put` in pieces as they are unpacked; it stops at the first that `put` refuses.
    /// No more bytes than the entry declares are handed over.
    bool read(const Entry& entry, const std::function<bool(std::string_view piece)>& put) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> _handle;
};

} // namespace QVN::Model::Assets

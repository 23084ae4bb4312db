/*
 * Reads and writes files whole, and keeps costly results in a folder of the user's, each named by
 * the MD5 of its recipe. A cached result is looked up by that name, made when it is missing, and
 * written through writeFile. Use renews an entry's time, and pruneCache removes entries by that
 * time. Failures of ordinary reads and writes throw, while a failure to store in the cache is
 * ignored.
 */
#include "tools/content/build/Files.h"

#include <algorithm>
#include <fstream>

#include <openssl/evp.h>
#include <unistd.h>

namespace content {
namespace fs = std::filesystem;
namespace {

constexpr auto CacheLife = std::chrono::days(7);

/// Empty when the user has no home.
fs::path cacheFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("XDG_CACHE_HOME"); folder && *folder)
        return fs::path(folder) / "vezu-content";
    const char* home = std::getenv("HOME");
    return home ? fs::path(home) / ".cache/vezu-content" : fs::path();
}

} // namespace

// An empty file gives an empty string. When the file did not open, the read of no bytes still
// fails, and so throws.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(in ? fs::file_size(path) : 0, '\0');
    if (!in.read(bytes.data(), std::streamsize(bytes.size())))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    // The draft lies beside its target, as a rename replaces a file in one step only within a file
    // system. The thread's id keeps drafts of parallel writers apart.
    const fs::path draft = path.string() + ".draft" + std::to_string(gettid());
    std::ofstream out(draft, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes, so a full disk shows in the check below, before the old file is replaced.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    fs::rename(draft, path);
}

std::vector<std::string> filesBelow(const fs::path& folder)
{
    std::vector<std::string> files;
    if (!fs::is_directory(folder))
        return files;
    // Joining "" adds the closing slash: below "a/b" the prefix is 4 long, and "a/b/c/d.png"
    // becomes "c/d.png".
    const size_t prefix = (folder / "").string().size();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path().string().substr(prefix));
    }
    // Directories are walked in no set order, and stamps are made from this list.
    std::ranges::sort(files);
    return files;
}

std::string md5(std::string_view bytes)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    std::string text;
    // The high half comes first: the byte 0xA7 gives "a7".
    for (unsigned at = 0; at < length; ++at)
        text += {Digits[digest[at] >> 4], Digits[digest[at] & 15]};
    return text;
}

std::string cached(std::string_view recipe, const std::function<std::string()>& make)
{
    // Hashed once per process. A changed program gets new names for all its entries, and the old
    // ones age away.
    static const std::string program = md5(readFile("/proc/self/exe"));
    return cachedAcrossBuilders(program + md5(recipe), make);
}

std::string cachedAcrossBuilders(std::string_view recipe, const std::function<std::string()>& make)
{
    if (cacheFolder().empty())
        return make();
    const fs::path entry = cacheFolder() / md5(recipe);
    std::error_code missing;
    // Setting the time both tests whether the entry exists and renews its life.
    fs::last_write_time(entry, fs::file_time_type::clock::now(), missing);
    if (!missing)
        return readFile(entry);
    std::string bytes = make();
    try {
        writeFile(entry, bytes);
    } catch (const std::exception&) {
        // A cache that cannot be written only costs time.
    }
    return bytes;
}

void pruneCache()
{
    std::error_code error;
    const auto oldest = fs::file_time_type::clock::now() - CacheLife;
    for (const auto& entry : fs::directory_iterator(cacheFolder(), error)) {
        if (entry.last_write_time(error) < oldest)
            fs::remove(entry, error);
    }
}

} // namespace content

#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace QVN::Model::API {

/// Gets one file from the asset server, which knows no session: the request is signed, and that is all.
class AssetDownloadRequest {
public:
    using Completion = std::function<void(bool ok, const std::string& path, const std::string& bytes, int status,
                                          const std::string& error)>;

    AssetDownloadRequest(std::string path, uint32_t version) : _path(std::move(path)), _version(version) {}

    void send(const Completion& completion) const;

private:
    std::string _path;
    uint32_t _version;
};

} // namespace QVN::Model::API

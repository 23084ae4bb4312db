/*
 * Builds zip archives in memory for the tests and lays out a content folder for the test server.
 * An archive is written to a temporary folder, read back and returned as bytes, so a test can
 * serve it under whatever path it likes. The server's folder borrows the built masters and web
 * folders through links, while the assets are left to the test.
 */
#pragma once

#include "game/model/DeploymentSettings.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/TestServer.h"

#include <map>

#include <zip.h>

/// The bytes of an archive whose entries are stored uncompressed and encrypted, unless other methods are named.
inline std::string archiveOf(const std::map<std::string, std::string>& entries,
                             const std::string& password = QVN::GetAssetZipPassword(),
                             zip_int32_t compression = ZIP_CM_STORE, uint16_t encryption = ZIP_EM_TRAD_PKWARE)
{
    const support::TempFolder folder;
    const std::string path = folder.path() + "made.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The buffer is neither copied nor freed by libzip, which reads it at zip_close, so
        // entries has to outlive that call.
        const auto index =
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        zip_set_file_compression(archive, index, compression, 0);
        zip_file_set_encryption(archive, index, encryption, password.c_str());
    }
    zip_close(archive);
    return engine::files().read(path).value();
}

/// The built master rows, with an asset tree that the test fills.
struct OwnAssets {
    support::TestServer::Options options() const
    {
        for (const std::string folder : {"masters", "web"})
            std::filesystem::create_symlink(engine::FileSystem::contentFolder() + folder, content.path() + folder);
        auto options = support::TestServer::defaults();
        options.contentFolder = content.path();
        return options;
    }

    support::TempFolder content;
};

#pragma once

#include "platform/engine/io/FileSystem.h"
#include "tests/support/platform/TempFolder.h"

namespace support {

/// A fresh folder as the engine's writable path and first search path, so that a test never sees the player's files.
class TempSave : public TempFolder {
public:
    TempSave()
    {
        engine::files().setWritablePath(path());
        engine::files().addSearchPath(path());
    }

    void write(const std::string& name, std::string_view bytes) const
    {
        engine::FileSystem::write(path() + name, bytes);
    }
};

} // namespace support

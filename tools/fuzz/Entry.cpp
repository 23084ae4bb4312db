#include "tools/fuzz/Fuzz.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

/// The working folder, which the script empties for each run, is the save folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::files().setWritablePath("save");
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::feed({reinterpret_cast<const char*>(data), size});
    return 0;
}

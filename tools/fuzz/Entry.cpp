#include "tools/fuzz/Fuzz.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <fstream>

__attribute__((weak)) std::vector<std::string> fuzz::seeds()
{
    return {};
}

/// The working folder, which the script empties for each run, is the save folder.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::files().setWritablePath("save");
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    // The run script asks for the seeds once, before the corpus is read.
    if (const char* corpus = std::getenv("VEZU_FUZZ_SEEDS")) {
        const auto made = fuzz::seeds();
        for (size_t number = 0; number < made.size(); ++number)
            std::ofstream(std::string(corpus) + "/made-" + std::to_string(number), std::ios::binary) << made[number];
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::feed({reinterpret_cast<const char*>(data), size});
    return 0;
}

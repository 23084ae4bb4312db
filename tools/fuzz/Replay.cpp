// A fuzz target without the fuzzer: it replays the seeds that the target makes itself, then each file named and each
// file in a folder named. Every build makes one of each target, so that none rots between runs of tools/fuzz/run, and
// the tests replay their seeds through it (tools/fuzz/replay). A crash or a broken promise fails it as it fails the
// fuzzer.
#include "tools/fuzz/Fuzz.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

/// In a block of its own size, as the fuzzer hands an input over, so that a read past its end is caught.
void replay(const std::string& input)
{
    const auto copy = std::make_unique<uint8_t[]>(input.size());
    std::ranges::copy(input, copy.get());
    LLVMFuzzerTestOneInput(copy.get(), input.size());
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    for (const std::string& seed : fuzz::seeds()) {
        replay(seed);
        ++replayed;
    }
    for (int index = 1; index < argc; ++index) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[index])) {
            for (const auto& entry : fs::directory_iterator(argv[index]))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::ranges::sort(files);
        } else if (fs::is_regular_file(argv[index])) {
            files.emplace_back(argv[index]);
        } else {
            std::cerr << argv[0] << ": no input at " << argv[index] << "\n";
            return 2;
        }
        for (const fs::path& file : files) {
            replay(contentsOf(file));
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " inputs\n";
    // A replay of nothing tests nothing.
    return replayed == 0 ? 1 : 0;
}

#include "tests/support/platform/ForkAlone.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace support {
namespace {

// Marks the process that runs one test alone, so that it never hands the test on again.
constexpr const char* kAlone = "VEZU_TEST_ALONE";

long otherThreads()
{
    namespace fs = std::filesystem;
    std::error_code unreadable;
    const fs::directory_iterator tasks("/proc/self/task", unreadable);
    const long others = unreadable ? 0 : std::distance(tasks, fs::directory_iterator()) - 1;
#ifdef __SANITIZE_THREAD__
    // The thread check starts a thread of its own with the process's first other one and keeps it, and its runtime
    // makes a fork safe for it: it is not one of the test's.
    return std::max(others - 1, 0L);
#else
    return others;
#endif
}

} // namespace

bool ranInAProcessOfItsOwn()
{
    if (otherThreads() == 0 || std::getenv(kAlone))
        return false;
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // This very program, also while a build replaces its file.
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    std::string brief = "--gtest_brief=1";
    std::vector<char*> arguments{program.data(), filter.data(), brief.data(), nullptr};
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    std::string alone = std::string(kAlone) + "=1";
    environment.push_back(alone.data());
    environment.push_back(nullptr);

    pid_t child = 0;
    if (const int error =
            posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data())) {
        ADD_FAILURE() << "cannot start " << program << ": " << strerror(error);
        return true;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "it failed in a process of its own (status " << status << ")";
    return true;
}

pid_t forkAlone()
{
    if (const long others = otherThreads(); others > 0)
        throw std::logic_error(std::to_string(others) + " other threads are running, so this test cannot fork " +
                               "safely: begin it with ranInAProcessOfItsOwn()");
    return fork();
}

} // namespace support

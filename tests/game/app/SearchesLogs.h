// Failures are what fills the logs, so the tests that cause them search the logs for secrets.
#pragma once

#include "tests/support/platform/TempFolder.h"

#include <gtest/gtest.h>

class SearchesLogs : public testing::Test {
protected:
    void SetUp() override;
    /// Searches what was printed, the log that the game keeps and what `uploadedLog` gives.
    void TearDown() override;

    /// The part of the game's log that has been sent to the server already.
    virtual std::string uploadedLog() { return ""; }

    const support::TempFolder folder;
    /// Also expects the failed downloads in the log.
    bool troublesDownloads = false;
};

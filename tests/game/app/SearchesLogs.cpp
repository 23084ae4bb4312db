/*
 * Captures stderr around each test, then looks in it and in the game's log for the session's and
 * the deployment's secrets.
 */
#include "tests/game/app/SearchesLogs.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/records/Deployment.h"
#include "platform/engine/io/FileSystem.h"

using QVN::Model::context;

void SearchesLogs::SetUp()
{
    // GoogleTest allows one stderr capture at a time, so an override of either method must still
    // call this class's.
    testing::internal::CaptureStderr();
}

void SearchesLogs::TearDown()
{
    const std::string printed = testing::internal::GetCapturedStderr();
    // Capturing withheld this output from the console.
    std::cerr << printed;
    // The newest rows may still be in the write-ahead log beside the file.
    const std::string file = context().system.dataFolder + "persist_log.data";
    // A log file that cannot be read counts as empty.
    const std::string stored =
        engine::files().read(file).value_or("") + engine::files().read(file + "-wal").value_or("") + uploadedLog();
    if (troublesDownloads) {
        EXPECT_NE(stored.find("res/"), stored.npos) << "the failed downloads were logged";
    }

    auto& account = *QVN::Helper::AccountHelper::getInstance();
    const QVN::Deployment& deployment = QVN::GetDeployment();
    const std::string& cookie = context().system.sessionCookie;
    const size_t equals = cookie.find('=');
    // Of a cookie "a=b" only "b" is sought; without "=" nothing is.
    for (const std::string& secret :
         {account.getLoginToken(), account.getClientHash(), equals == cookie.npos ? "" : cookie.substr(equals + 1),
          deployment.token_constant, deployment.archive_password, deployment.account_key, deployment.account_iv}) {
        // An empty string is found at position 0 of any text, which would fail every test.
        if (!secret.empty()) {
            EXPECT_EQ((printed + stored).find(secret), std::string::npos) << "a log holds '" << secret << "'";
        }
    }
}

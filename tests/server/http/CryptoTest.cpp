#include "server/http/Crypto.h"
#include "server/http/Message.h"
#include "tests/support/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace server::http;

namespace {

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Certificates, AreKeptWhileGoodForTheHostAndMadeAgainForAnotherWithAKeyThatOnlyTheServerReads)
{
    support::TempFolder folder;
    const Certificate first = Certificate::of(folder.path(), "127.0.0.1");
    const std::string made = contentsOf(first.certificateFile);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(contentsOf(Certificate::of(folder.path(), "127.0.0.1").certificateFile), made);
    EXPECT_NE(contentsOf(Certificate::of(folder.path(), "game.example").certificateFile), made);
    EXPECT_NE(contentsOf(Certificate::of(folder.path(), "192.168.1.5").certificateFile), made);

    struct stat key {};
    ASSERT_EQ(stat(first.keyFile.c_str(), &key), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
}

TEST(Digests, OfPartsAreThoseOfTheirConcatenationAcrossBlocks)
{
    EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Of({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(md5Of({"mes", "", "sage d", "igest"}), "f96b697d7cb7938d525a2f31aaf161d0");
    std::string eighty;
    for (int i = 0; i < 8; ++i)
        eighty += "1234567890";
    EXPECT_EQ(md5(eighty), "57edf4a22be3c955ac49da2e2107b67a");
    const std::string_view whole = eighty;
    EXPECT_EQ(md5Of({whole.substr(0, 63), whole.substr(63, 2), whole.substr(65)}), "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Cookies, AreFoundByTheirWholeName)
{
    Request request;
    request.headers.emplace_back("cookie", "xsession=other; session=mine;session2=not");
    EXPECT_EQ(request.cookie("session"), "mine");
    EXPECT_EQ(request.cookie("xsession"), "other");
    EXPECT_EQ(request.cookie("none"), "");
}

} // namespace

/*
 * Checks the hashes, ciphers and text encodings against known results, and pins what they do with
 * bad input. Each test stands alone; fromHex turns the written vectors into raw bytes for the
 * cipher tests. Where a function can fail, the tests also fix what the caller is left holding,
 * such as an emptied output or an exception.
 */
#include "game/base/crypto/Base64.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/base/crypto/EncryptHelper.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Helper::CryptoHelper;

// Takes two digits per byte, so "2b7e" gives the bytes 0x2b and 0x7e. The number of digits must be
// even, because each round removes two.
std::string fromHex(std::string_view digits)
{
    std::string bytes;
    for (; !digits.empty(); digits.remove_prefix(2))
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(0, 2)), nullptr, 16));
    return bytes;
}

TEST(Crypto, DigestsMatchPublishedVectors)
{
    EXPECT_EQ(MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sha1::GenerateSHA1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    unsigned char digest[20];
    // Forty digits for the twenty bytes of the digest, and the terminator.
    char text[41];
    sha1::calc("", 0, digest);
    sha1::toHexString(digest, text);
    EXPECT_STREQ(text, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    const unsigned char digits[] = "123456789";
    EXPECT_EQ(zadurodi::Hashing::CRC32::blockChecksum(digits, 9), 0xCBF43926u);

    const support::TempSave save;
    save.write("empty", "");
    // An empty file has the digest of empty input, while a missing one gives an empty string, so a
    // caller can tell them apart.
    EXPECT_EQ(MD5AtFilePath(save.path() + "empty"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5AtFilePath(save.path() + "missing"), "");
}

TEST(Crypto, AesMatchesThePublishedVectorAndFailsWhole)
{
    // NIST SP 800-38A, F.2.1
    const std::string key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    std::string cipher, out;
    AESEncrypt(plain, key, iv, cipher);
    // The 32 plain bytes fill two blocks exactly, so padding adds a whole third one. The published
    // vector has no padding, hence only the first 32 bytes are compared with it.
    EXPECT_EQ(cipher.size(), 48u);
    EXPECT_EQ(cipher.substr(0, 32), fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
    EXPECT_TRUE(AESDecrypt(cipher, key, iv, out));
    EXPECT_EQ(out, plain);

    // 40 bytes are not a whole number of 16-byte blocks. The output still held the plain text from
    // before and must come back empty, not stale or half written.
    EXPECT_FALSE(AESDecrypt(cipher.substr(0, 40), key, iv, out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(AESEncrypt(plain, "short", iv, out));
}

TEST(Crypto, Rc4AndTheByteMask)
{
    using namespace EncryptHelper;
    EXPECT_EQ(toString(arc4("Key", "Plaintext")), fromHex("bbf316e8d940af0ad3"));
    EXPECT_EQ(toString(arc4("Secret", "Attack at dawn")), fromHex("4543cb48deea40ac797757fb1333"));
    EXPECT_THAT(encrypt("\x01\x02", static_cast<unsigned short>(0x0100)), testing::ElementsAre(3, 2));
    // -2.5 is exact in binary, so the round trip can be compared without a tolerance.
    EXPECT_EQ(toFundamentalType<double>(decrypt("key", encrypt("key", -2.5))), -2.5);
    EXPECT_EQ(toFundamentalType<int>({}), 0);
    EXPECT_EQ(reverseBit(0b1101'0000), 0b0000'1011);
}

TEST(Crypto, Encodings)
{
    EXPECT_EQ(URLEncode("a.b c-_~あ"), "a%2eb%20c-_~%e3%81%82");
    // Upper-case digits and a plus for a space are accepted, and a lone digit at the end counts as
    // the whole value: %9 becomes a tab. With no hex digit at all, decoding throws.
    EXPECT_EQ(URLDecode("a%2Eb+c%e3%81%82%9"), "a.b+cあ\t");
    EXPECT_THAT([] { URLDecode("%zz"); }, testing::ThrowsMessage<std::runtime_error>("stream decode failure"));

    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xfe", "+//+"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode({plain.begin(), plain.end()}), encoded);
        // The appended group would decode to "foo", so this shows that decoding stops at the
        // space.
        EXPECT_EQ(EncryptHelper::toString(Base64::decode(encoded + " Zm9v")), plain);
    }
}

} // namespace

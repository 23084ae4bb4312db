/*
 * Computes digests, draws and compares secrets, and keeps the server's self-signed certificate.
 * MD5 runs on OpenSSL's own functions with a small buffer, SHA-256 through contexts that each
 * thread keeps. OpenSSL's objects are held by Owned, so a throw halfway still releases them. A
 * digest or a file that fails throws, while a certificate that cannot be read is simply replaced
 * by a new one.
 */
#include "server/http/Crypto.h"

#include <arpa/inet.h>
#include <cstring>
#include <fcntl.h>
#include <memory>
// MD5's own functions, which OpenSSL 3 deprecates for its generic digests, skip the generic layer: on a request's short
// text it was a third of the signature's check.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <unordered_map>

namespace server::http {

namespace {

constexpr long SecondsPerDay = 24 * 60 * 60;
constexpr long CertificateDays = 10 * 365;

// Drops whatever the release function returns, as BIO_free does an int.
template <auto release>
constexpr auto Releaser = [](auto* object) { release(object); };

// The release function is part of the type, so none has to be passed when an object is taken over.
// A null pointer is never released.
template <class T, auto release>
using Owned = std::unique_ptr<T, decltype(Releaser<release>)>;

/// Looked up once: given the built-in one, OpenSSL looks it up among its providers again at every digest, which cost a
/// request's two digests as much as the rest of its signature's check.
const EVP_MD* fetched(const char* name, const EVP_MD* builtIn)
{
    // The fetched kind is not released here, so call this once per kind and keep the result, as
    // sha256 does in a static.
    const EVP_MD* kind = EVP_MD_fetch(nullptr, name, nullptr);
    return kind ? kind : builtIn;
}

std::string hexOf(const unsigned char* bytes, size_t size)
{
    // Room for the longest digest OpenSSL has, so `size` must not exceed EVP_MAX_MD_SIZE. No
    // terminating zero is written; the string takes its length from `size`.
    char hex[2 * EVP_MAX_MD_SIZE];
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 163 is 10 times 16 plus 3 and gives "a3".
        hex[2 * i] = "0123456789abcdef"[bytes[i] >> 4];
        hex[2 * i + 1] = "0123456789abcdef"[bytes[i] & 15];
    }
    return std::string(hex, 2 * size);
}

std::string digest(const EVP_MD* kind, std::string_view text)
{
    // A context of the thread's own for each kind, begun afresh for each digest: making and freeing one for each cost
    // a short text's digest as much again.
    thread_local std::unordered_map<const EVP_MD*, Owned<EVP_MD_CTX, EVP_MD_CTX_free>> contexts;
    // Keyed by the pointer, not the name, so a kind must keep its address for a context to be
    // found again.
    auto& context = contexts[kind];
    if (!context)
        context.reset(EVP_MD_CTX_new());
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    // A context that could not be made stays null and ends here too; the next call tries to make
    // it again.
    if (!context || !EVP_DigestInit_ex2(context.get(), kind, nullptr) ||
        !EVP_DigestUpdate(context.get(), text.data(), text.size()) || !EVP_DigestFinal_ex(context.get(), bytes, &size))
        throw std::runtime_error("cannot compute a digest");
    return hexOf(bytes, size);
}

// Only dotted IPv4 counts; any other text is taken as a DNS name. isGoodFor and selfSigned both
// ask here, so the check looks for the same sort of entry that was written.
bool isAddress(const std::string& host)
{
    in_addr address;
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool isGoodFor(const Certificate& files, const std::string& host)
{
    const Owned<BIO, BIO_free> file(BIO_new_file(files.certificateFile.c_str(), "r"));
    const Owned<X509, X509_free> x509(file ? PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr) : nullptr);
    // A missing or unreadable certificate leaves x509 null. X509_cmp_current_time gives 0 on an
    // error and a negative number for a time gone by, so both count as expired.
    if (!x509 || !exists(files.keyFile) || X509_cmp_current_time(X509_get0_notAfter(x509.get())) <= 0)
        return false;
    if (isAddress(host))
        return X509_check_ip_asc(x509.get(), host.c_str(), 0) == 1;
    // These checks return a negative number on errors, so only exactly 1 is a match.
    return X509_check_host(x509.get(), host.data(), host.size(), 0, nullptr) == 1;
}

Owned<X509, X509_free> selfSigned(EVP_PKEY* key, const std::string& host)
{
    Owned<X509, X509_free> x509(X509_new());
    X509_set_version(x509.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    // Valid from yesterday, so that a client whose clock runs a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -SecondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), CertificateDays * SecondsPerDay);
    X509_set_pubkey(x509.get(), key);

    X509_NAME* name = X509_get_subject_name(x509.get());
    const auto* commonName = reinterpret_cast<const unsigned char*>("Vezu local server");
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0);
    // The issuer is the subject itself, which is what makes the certificate self-signed.
    X509_set_issuer_name(x509.get(), name);

    // The local names are always included, whatever the host. For a host called "play" the list
    // ends in "DNS:play".
    const std::string hosts = "DNS:localhost,IP:127.0.0.1," + std::string(isAddress(host) ? "IP:" : "DNS:") + host;
    const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, hosts.c_str()));
    // Signed last, since the signature covers everything set before it. X509_add_ext adds a copy,
    // so `extension` still releases its own.
    if (!extension || !X509_add_ext(x509.get(), extension.get(), -1) || !X509_sign(x509.get(), key, EVP_sha256()))
        throw std::runtime_error("cannot make a certificate for " + host);
    return x509;
}

template <class Write>
void writeFile(const std::filesystem::path& path, mode_t mode, Write write)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // A failed open becomes a null BIO, so one check covers both steps. BIO_CLOSE makes the BIO
    // close the descriptor when it is released.
    const Owned<BIO, BIO_free> file(descriptor < 0 ? nullptr : BIO_new_fd(descriptor, BIO_CLOSE));
    if (!file || !write(file.get()))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

std::string md5(std::string_view text)
{
    return md5Of({text});
}

std::string md5Of(std::initializer_list<std::string_view> parts)
{
    MD5_CTX context;
    if (!MD5_Init(&context))
        throw std::runtime_error("cannot compute a digest");
    // Short parts are gathered first: each update of its own cost about as much as a tenth of a block.
    unsigned char gathered[256];
    size_t used = 0;
    const auto update = [&](const void* data, size_t size) {
        if (!MD5_Update(&context, data, size))
            throw std::runtime_error("cannot compute a digest");
    };
    for (const std::string_view part : parts) {
        // Flushed before a part that no longer fits, so the bytes keep their order. After 200
        // gathered bytes, a part of 100 sends the 200 on and starts the buffer anew.
        if (used + part.size() > sizeof gathered) {
            update(gathered, used);
            used = 0;
        }
        // Longer than the whole buffer, so it goes straight to MD5. The buffer was emptied just
        // above, so nothing is overtaken.
        if (part.size() > sizeof gathered) {
            update(part.data(), part.size());
            continue;
        }
        std::memcpy(gathered + used, part.data(), part.size());
        used += part.size();
    }
    update(gathered, used);
    unsigned char bytes[MD5_DIGEST_LENGTH];
    if (!MD5_Final(bytes, &context))
        throw std::runtime_error("cannot compute a digest");
    return hexOf(bytes, sizeof bytes);
}

std::string sha256(std::string_view text)
{
    // Initialised once even when several threads arrive together, and its fixed address is what
    // `digest` finds its contexts by.
    static const EVP_MD* const kind = fetched("SHA256", EVP_sha256());
    return digest(kind, text);
}

std::string randomSecret(size_t length)
{
    // 32 letters, so that every byte picks one evenly, and none that reads like another.
    constexpr std::string_view letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string secret(length, '\0');
    // The random bytes go straight into the string, and each is then replaced by its letter. Byte
    // 200 leaves 8 when divided by 32, which picks "J".
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), static_cast<int>(length)) != 1)
        throw std::runtime_error("the system has no random source");
    for (char& letter : secret)
        letter = letters[static_cast<unsigned char>(letter) % letters.size()];
    return secret;
}

bool sameSecret(std::string_view a, std::string_view b)
{
    // The lengths must agree first, as CRYPTO_memcmp reads the same number of bytes from both. It
    // does not stop at the first difference.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Certificate Certificate::of(const std::filesystem::path& folder, const std::string& host)
{
    const Certificate files{folder / "certificate.pem", folder / "key.pem"};
    if (isGoodFor(files, host))
        return files;

    // The certificate carries this key's public half, so both files are always made anew together
    // and an old key is not taken up again.
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    if (!key)
        throw std::runtime_error("cannot make a key");
    const auto x509 = selfSigned(key.get(), host);
    // No cipher and no passphrase are given, so the PEM holds the key in plain form. The file is
    // created for its owner alone, the certificate for everyone to read.
    writeFile(files.keyFile, 0600, [&](BIO* file) {
        return PEM_write_bio_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    writeFile(files.certificateFile, 0644, [&](BIO* file) { return PEM_write_bio_X509(file, x509.get()); });
    return files;
}

} // namespace server::http

/*
 * Turns a deployment record into JSON and back, driven by one table that pairs each text key with
 * its member, so that writing and reading cover the same keys; the port, a number, is handled
 * beside it. Reading a file wraps reading a text: it loads the whole file, parses it, puts the
 * path before the reason of a failure and then resolves the certificate's path.
 */
#include "game/records/Deployment.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace QVN {
namespace {

constexpr const char* RoomPortKey = "room_port";
constexpr size_t AesBlockSize = 16;

// A new text member needs a row here, or it is neither written nor read.
constexpr std::pair<const char*, std::string Deployment::*> Texts[] = {
    {"api_protocol", &Deployment::api_protocol},
    {"api_host", &Deployment::api_host},
    {"asset_host", &Deployment::asset_host},
    {"web_host", &Deployment::web_host},
    {"terms_host", &Deployment::terms_host},
    {"community_protocol", &Deployment::community_protocol},
    {"community_host", &Deployment::community_host},
    {"room_host", &Deployment::room_host},
    {"application_id", &Deployment::application_id},
    {"ca_file", &Deployment::ca_file},
    {"session_cookie_name", &Deployment::session_cookie_name},
    {"token_constant", &Deployment::token_constant},
    {"archive_password", &Deployment::archive_password},
    {"account_key", &Deployment::account_key},
    {"account_iv", &Deployment::account_iv},
    {"audio_key", &Deployment::audio_key},
};

} // namespace

std::string Deployment::toJson() const
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, member] : Texts) {
        writer.Key(key);
        writer.String((this->*member).c_str());
    }
    writer.Key(RoomPortKey);
    writer.Uint(room_port);
    writer.EndObject();
    return std::string(buffer.GetString()) + '\n';
}

Deployment Deployment::fromJson(std::string_view text)
{
    rapidjson::Document document;
    // The copy supplies the closing null that Parse needs and a string_view need not have.
    document.Parse(std::string(text).c_str());
    if (document.HasParseError() || !document.IsObject())
        throw std::runtime_error("not a JSON object");

    Deployment result;
    for (const auto& [key, member] : Texts) {
        // Asked first, because RapidJSON's operator[] must not be used with a missing key.
        if (!document.HasMember(key))
            continue;
        if (!document[key].IsString())
            throw std::runtime_error(std::string(key) + " must be a text");
        result.*member = document[key].GetString();
    }
    if (document.HasMember(RoomPortKey)) {
        const auto& port = document[RoomPortKey];
        // 65535 passes and 65536 is refused; the cast below would turn it into 0.
        if (!port.IsUint() || port.GetUint() > std::numeric_limits<uint16_t>::max())
            throw std::runtime_error("room_port must be a port number");
        result.room_port = static_cast<uint16_t>(port.GetUint());
    }
    if (result.account_key.size() != AesBlockSize || result.account_iv.size() != AesBlockSize)
        throw std::runtime_error("account_key and account_iv must have 16 characters each");
    return result;
}

Deployment Deployment::fromFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    // Inserting a buffer that yields no characters sets the failbit, so an empty file ends here
    // like a missing one.
    if (!(text << file.rdbuf()))
        throw std::runtime_error(path + ": cannot be read");

    Deployment result;
    try {
        result = fromJson(text.str());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    // An absolute ca_file replaces the folder when joined; an empty one must stay empty to keep
    // its meaning.
    if (!result.ca_file.empty())
        result.ca_file = std::filesystem::absolute(path).parent_path() / result.ca_file;
    return result;
}

} // namespace QVN

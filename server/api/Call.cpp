/*
 * Holds a request's path lists and player texts to their rules by way of require, and wraps the
 * answer's members into one JSON object unless a report has already written the whole text.
 */
#include "server/api/Call.h"

#include "server/http/Message.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

namespace server::api {

Call::Call(Realm& realm, Database& database, const http::Request& request, const Router::Match& path, uint32_t callerId)
    : World(realm, database), request(request), callerId(callerId), _path(path)
{
}

std::string Call::answerText()
{
    if (!reportedText.empty())
        return std::move(reportedText);
    const std::string_view members = answer.members();
    std::string text;
    text.reserve(members.size() + 2);
    text.append("{").append(members).append("}");
    return text;
}

void Call::checkPath() const
{
    // Called only for its refusal: a route runs this before it reads the body or calls its
    // handler.
    loadLists(_path);
}

const std::vector<std::vector<uint32_t>>& loadLists(const Router::Match& path)
{
    require(path.listsFit, Error::BadRequest);
    return path.lists;
}

std::string_view Call::bodyText() const
{
    return request.body.empty() ? std::string_view("{}") : request.body;
}

const std::string& Call::bodyAsSent() const
{
    return request.body;
}

void requireText(std::string_view text, size_t atLeast)
{
    size_t length = 0;
    // Tell counts bytes while length counts characters, so "é" moves on by two but adds one. A
    // sequence cut off at the end reads a zero byte there and fails to decode.
    for (rapidjson::MemoryStream stream(text.data(), text.size()); stream.Tell() < text.size(); ++length) {
        unsigned character = 0;
        require(rapidjson::UTF8<>::Decode(stream, &character), Error::BadText);
        // Tabs and carriage returns are refused too.
        require(character >= ' ' || character == '\n', Error::BadText);
    }
    require(atLeast <= length, Error::BadText);
}

} // namespace server::api

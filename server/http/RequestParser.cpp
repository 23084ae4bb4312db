#include "server/http/RequestParser.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace server::http {

namespace {

constexpr size_t MaxHeaders = 100;
constexpr size_t MaxChunkLineBytes = 1024;
/// As many as the game's requests send, so that their list is allocated once.
constexpr size_t ExpectedHeaders = 12;
/// The most of a text's room that the next request takes over: a large one's is let go, so that an idle connection
/// holds little.
constexpr size_t KeptRoom = 4 << 10;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

constexpr char lowerLetter(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
}

/// The characters of a token (a method, a header's name), by their byte, each as its lower case; 0 for the rest.
constexpr auto LowerTokenCharacters = [] {
    std::array<char, 256> token{};
    for (int letter = 0; letter < 256; ++letter)
        if ((letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
            std::string_view("!#$%&'*+-.^_`|~").find(char(letter)) != std::string_view::npos)
            token[letter] = lowerLetter(char(letter));
    return token;
}();

bool sameLetters(std::string_view text, std::string_view lowerCaseText)
{
    return std::ranges::equal(text, lowerCaseText, {}, lowerLetter);
}

bool hasToken(std::string_view list, std::string_view token)
{
    while (true) {
        const size_t comma = list.find(',');
        if (sameLetters(trimmed(list.substr(0, comma)), token))
            return true;
        if (comma == list.npos)
            return false;
        list.remove_prefix(comma + 1);
    }
}

/// A form's "+" is a space.
std::string queryDecode(std::string_view text)
{
    std::string spaced(text);
    std::ranges::replace(spaced, '+', ' ');
    return percentDecode(spaced);
}

bool isToken(std::string_view text)
{
    return !text.empty() &&
           std::ranges::all_of(text, [](unsigned char letter) { return LowerTokenCharacters[letter] != 0; });
}

/// Whether the text is a token, which it then holds in lower case.
bool lowerToken(char* text, size_t size)
{
    for (char* letter = text; letter != text + size; ++letter) {
        const char lower = LowerTokenCharacters[uint8_t(*letter)];
        if (lower == 0)
            return false;
        *letter = lower;
    }
    return size > 0;
}

/// The next line of a head that ends in LF, without its CR LF; false at the head's end.
bool nextLine(std::string_view& head, std::string_view& line)
{
    const size_t end = head.find('\n');
    if (end == head.npos)
        return false;
    line = head.substr(0, end > 0 && head[end - 1] == '\r' ? end - 1 : end);
    head.remove_prefix(end + 1);
    return true;
}

} // namespace

bool RequestParser::takeLine(std::string& input, std::string& line)
{
    const size_t end = input.find('\n');
    if (end == input.npos)
        return false;
    line.assign(input, 0, end > 0 && input[end - 1] == '\r' ? end - 1 : end);
    input.erase(0, end + 1);
    return true;
}

RequestParser::Step RequestParser::refuse(int status)
{
    _refusal = status;
    _keepsAlive = false;
    return Step::Refused;
}

RequestParser::Step RequestParser::feed(std::string& input)
{
    if (_refusal)
        return Step::Refused;
    if (_part == Part::Head) {
        const Step step = readHead(input);
        if (step != Step::More || _part == Part::Head)
            return step;
    }
    if (_part == Part::Body) {
        const size_t taken = std::min(_bodyLeft, input.size());
        _request.body.append(input, 0, taken);
        input.erase(0, taken);
        _bodyLeft -= taken;
        if (_bodyLeft == 0)
            _part = Part::Done;
    } else if (_part != Part::Done) {
        const Step step = readChunks(input);
        if (step == Step::Refused)
            return step;
    }
    if (_part == Part::Done) {
        _owesContinue = false;
        return Step::Whole;
    }
    return Step::More;
}

RequestParser::Step RequestParser::readHead(std::string& input)
{
    // Empty lines before a request are allowed, and left over from clients that end a body with CR LF.
    while (input.starts_with("\r\n") || input.starts_with('\n'))
        input.erase(0, input.starts_with('\n') ? 1 : 2);
    if (input.empty())
        return Step::More;
    _started = true;
    // The head ends at its first empty line, with or without its CR: both are looked for at each line's end.
    size_t end = input.npos, endLength = 0;
    for (size_t at = input.find('\n'); at != input.npos; at = input.find('\n', at + 1)) {
        const char next = at + 1 < input.size() ? input[at + 1] : 0;
        endLength = next == '\n' ? 2 : next == '\r' && at + 2 < input.size() && input[at + 2] == '\n' ? 3 : 0;
        if (endLength > 0) {
            end = at;
            break;
        }
    }
    if (end == input.npos)
        return input.size() > MaxHeadBytes ? refuse(431) : Step::More;
    if (end + endLength > MaxHeadBytes)
        return refuse(431);
    // Kept whole, as the headers are read where they lie in it, and taken from the input.
    const Step read = readLines(_request.headers.keep(std::string_view(input).substr(0, end + 1)));
    input.erase(0, end + endLength);
    if (read == Step::Refused)
        return read;

    const std::string_view target = _request.target;
    const size_t question = target.find('?');
    percentDecode(target.substr(0, question), _request.path);
    if (question != target.npos) {
        for (std::string_view pair : split(target.substr(question + 1), '&')) {
            if (pair.empty())
                continue;
            const size_t equals = pair.find('=');
            _request.query.emplace(queryDecode(pair.substr(0, equals)),
                                   equals == pair.npos ? "" : queryDecode(pair.substr(equals + 1)));
        }
    }

    const auto [connection, encoding, length, expect] = _known;
    _keepsAlive = _oldVersion ? hasToken(connection, "keep-alive") : !hasToken(connection, "close");

    if (!encoding.empty()) {
        if (!sameLetters(encoding, "chunked") || !length.empty())
            return refuse(encoding.find("chunked") == encoding.npos ? 501 : 400);
        _part = Part::ChunkSize;
    } else if (!length.empty()) {
        const auto parsed = std::from_chars(length.data(), length.data() + length.size(), _bodyLeft);
        if (parsed.ec == std::errc::result_out_of_range)
            return refuse(413);
        if (parsed.ec != std::errc() || parsed.ptr != length.data() + length.size())
            return refuse(400);
        if (_bodyLeft > MaxBodyBytes)
            return refuse(413);
        _request.body.reserve(_bodyLeft);
        _part = _bodyLeft > 0 ? Part::Body : Part::Done;
    } else {
        _part = Part::Done;
    }
    _owesContinue = _part != Part::Done && hasToken(expect, "100-continue");
    return Step::More;
}

RequestParser::Step RequestParser::readLines(std::string& kept)
{
    std::string_view head = kept, line;
    nextLine(head, line);
    // Three words, each after one space.
    const size_t first = line.find(' '), second = line.find(' ', first + 1);
    if (first == line.npos || second == line.npos || line.find(' ', second + 1) != line.npos)
        return refuse(400);
    const std::string_view method = line.substr(0, first), target = line.substr(first + 1, second - first - 1),
                           version = line.substr(second + 1);
    if (!isToken(method) || target.empty() || !version.starts_with("HTTP/"))
        return refuse(400);
    _request.method = method;
    _request.target = target;
    _oldVersion = version == "HTTP/1.0";
    if (!_oldVersion && version != "HTTP/1.1")
        return refuse(505);

    size_t count = 0;
    _request.headers.reserve(ExpectedHeaders);
    _known = {};
    // A bit for each name's length and last letter that came: a name whose bit is clear came before in no other
    // line, which then need not be looked through.
    uint64_t seen = 0;
    while (nextLine(head, line)) {
        const size_t colon = line.find(':');
        if (colon == line.npos || !lowerToken(kept.data() + (line.data() - kept.data()), colon) || ++count > MaxHeaders)
            return refuse(colon == line.npos || count <= MaxHeaders ? 400 : 431);
        const std::string_view value = trimmed(line.substr(colon + 1)), name = line.substr(0, colon);
        const uint64_t bit = uint64_t(1) << ((name.size() * 7 + uint8_t(name.back())) & 63);
        const auto field =
            seen & bit ? std::ranges::find(_request.headers, name, &Headers::Field::first) : _request.headers.end();
        seen |= bit;
        if (field == _request.headers.end()) {
            _request.headers.emplace_back(name, value);
            note(name, value);
        }
        // Two lengths that differ would let two readers of the stream part it differently.
        else if (field->first == "content-length" && field->second != value)
            return refuse(400);
    }
    return Step::More;
}

RequestParser::Step RequestParser::readChunks(std::string& input)
{
    std::string line;
    while (_part != Part::Done) {
        if (_part == Part::ChunkData) {
            const size_t taken = std::min(_bodyLeft, input.size());
            _request.body.append(input, 0, taken);
            input.erase(0, taken);
            _bodyLeft -= taken;
            if (_bodyLeft > 0)
                return Step::More;
            _part = Part::ChunkEnd;
            continue;
        }
        if (!takeLine(input, line)) {
            const bool tooLong =
                _part == Part::Trailer ? _trailerBytes + input.size() > MaxHeadBytes : input.size() > MaxChunkLineBytes;
            return tooLong ? refuse(_part == Part::Trailer ? 431 : 400) : Step::More;
        }
        if (_part == Part::ChunkEnd) {
            if (!line.empty())
                return refuse(400);
            _part = Part::ChunkSize;
        } else if (_part == Part::ChunkSize) {
            const std::string_view digits = trimmed(std::string_view(line).substr(0, line.find(';')));
            size_t size = 0;
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
            if (parsed.ec == std::errc::result_out_of_range)
                return refuse(413);
            if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
                return refuse(400);
            // Refused on the chunk's announcement, before a byte of it is taken.
            if (size > MaxBodyBytes - _request.body.size())
                return refuse(413);
            _bodyLeft = size;
            _part = size == 0 ? Part::Trailer : Part::ChunkData;
        } else {
            // Trailers are read past and dropped.
            _trailerBytes += line.size() + 2;
            if (_trailerBytes > MaxHeadBytes)
                return refuse(431);
            if (line.empty())
                _part = Part::Done;
        }
    }
    return Step::Whole;
}

void RequestParser::note(std::string_view name, std::string_view value)
{
    if (name == "connection")
        _known.connection = value;
    else if (name == "transfer-encoding")
        _known.encoding = value;
    else if (name == "content-length")
        _known.length = value;
    else if (name == "expect")
        _known.expect = value;
}

Request RequestParser::take()
{
    Request request = std::move(_request);
    *this = RequestParser();
    return request;
}

void RequestParser::next()
{
    Request used = std::move(_request);
    *this = RequestParser();
    const auto takeOver = [](std::string& text, std::string& room) {
        if (room.capacity() <= KeptRoom) {
            room.clear();
            text.swap(room);
        }
    };
    takeOver(_request.target, used.target);
    takeOver(_request.path, used.path);
    takeOver(_request.body, used.body);
    _request.headers.takeOver(used.headers, KeptRoom);
}

} // namespace server::http

// Reads HTTP/1.1 requests out of a connection's bytes as they come, one after another.
//
// It holds no more of a request than its limits: a head beyond MaxHeadBytes, or a body beyond MaxBodyBytes however it
// is framed (a declared length or chunks), is refused as soon as that shows, before the rest is read.
#pragma once

#include "server/http/Message.h"

#include <cstdint>
#include <string>

namespace server::http {

class RequestParser {
public:
    static constexpr size_t MaxBodyBytes = 1 << 20;
    static constexpr size_t MaxHeadBytes = 64 << 10;

    enum class Step { More, Whole, Refused };

    /// Takes from the front of `input` what belongs to the current request, and says how far it is.
    Step feed(std::string& input);

    /// Whether any byte of the current request has come.
    bool started() const { return _part != Part::Head || _started; }
    /// The head is in, it asked to be told to send its body, and that body is still to come.
    bool owesContinue() const { return _owesContinue; }
    void continueSent() { _owesContinue = false; }
    /// The status of a refusal.
    int refusal() const { return _refusal; }
    /// Whether the client lets the connection carry another request after this one.
    bool keepsAlive() const { return _keepsAlive; }

    /// The request once whole; the parser then waits for the next one.
    Request take();
    /// The request once whole, in place, until next().
    Request& request() { return _request; }
    /// Waits for the next request, which takes over the room of this one's texts while it is small: a kept
    /// connection's request then allocates none of them afresh.
    void next();

private:
    enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    Step refuse(int status);
    Step readHead(std::string& input);
    /// The request line and the header lines of a whole head, kept with the request, whose names it lower-cases.
    Step readLines(std::string& kept);
    Step readChunks(std::string& input);
    /// Keeps the value of a header that the framing of the request or its connection follows.
    void note(std::string_view name, std::string_view value);
    /// Takes one line ending in LF from the front of `input`, without its CR LF; false when no whole line is there.
    static bool takeLine(std::string& input, std::string& line);

    Part _part = Part::Head;
    bool _started = false;
    Request _request;
    /// The first value of each, as the head has them, while it is read.
    struct {
        std::string_view connection, encoding, length, expect;
    } _known;
    size_t _bodyLeft = 0;
    size_t _trailerBytes = 0;
    bool _owesContinue = false;
    bool _keepsAlive = true;
    bool _oldVersion = false;
    int _refusal = 0;
};

} // namespace server::http

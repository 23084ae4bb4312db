// The room layer's wide string. UTF-8 crosses its border only through fromUtf8 and toUtf8.
#pragma once

#include <string>
#include <string_view>

namespace ExitGames::Common {

class JString {
public:
    JString() = default;
    JString(const wchar_t* text) : _text(text) {}
    explicit JString(std::wstring text) : _text(std::move(text)) {}

    /// Each malformed sequence becomes U+FFFD.
    static JString fromUtf8(std::string_view utf8);
    std::string toUtf8() const;

    const std::wstring& wide() const { return _text; }
    bool empty() const { return _text.empty(); }

    bool operator==(const JString&) const = default;

private:
    std::wstring _text;
};

/// Something with a text form.
class ToString {
public:
    virtual ~ToString() = default;
    /// Appends the text form to `text`.
    virtual JString& toString(JString& text, bool withTypes) const = 0;
};

} // namespace ExitGames::Common

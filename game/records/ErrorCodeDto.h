// The outcome of every call to the game server, and a row of the "error_codes" table.
#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

/// How the caller must react to an outcome.
namespace Processing {
enum Processing : int32_t {
    None = 0,
    Message = 1,
    Retry = 3,     ///< The player may retry or cancel.
    MustRetry = 4, ///< The player can only retry.
    // These three stop the whole game, and never reach a request's completion.
    UpdateAssets = 5,
    UpdateApp = 6,
    Maintenance = 7,
    Unknown = 999,
};
}

struct ErrorCodeDto {
    static constexpr int StatusOk = 200;
    static constexpr int StatusNoReply = 900;

    uint32_t id = 0;
    uint32_t response_code = StatusOk;
    uint32_t error_code = 0;
    int32_t processing = Processing::None;
    std::string message_title;
    std::string message_body;
    std::string btn_1_text;
    std::string btn_2_text;
    uint8_t state = 0;

    /// The server's code for a request that it has carried out before, when it no longer holds the answer.
    static constexpr uint32_t AlreadyDoneCode = 40900001;

    bool succeeded() const { return processing == Processing::None; }
    bool alreadyDone() const { return error_code == AlreadyDoneCode; }
    /// Whether the server's answer tells what became of a request: it carried it out, or refused it and did nothing.
    /// No answer, or one that the game cannot read, leaves that open.
    bool isOutcome() const { return response_code != StatusNoReply && processing != Processing::Unknown; }

    void fields(auto& field)
    {
        field("id", id);
        field("response_code", response_code);
        field("error_code", error_code);
        field.plain("processing", processing);
        field("message_title", message_title);
        field("message_body", message_body);
        field("btn_1_text", btn_1_text);
        field("btn_2_text", btn_2_text);
        field.cut("state", state);
    }
};

/// What the server answers when it refuses a request: the row of the "error_codes" table that says why.
struct RefusalDto {
    uint32_t code = 0;

    void fields(auto& field) { field("code", code); }
};

} // namespace QVN::Model::Dto

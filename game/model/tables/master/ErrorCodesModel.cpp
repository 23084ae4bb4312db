/*
 * Turns a server's status and error code into the row that tells how to handle them, with a
 * built-in answer when no row fits.
 */
#include "game/model/tables/master/ErrorCodesModel.h"

namespace QVN::Model {

ErrorCodesModel::ErrorCodesModel() : MasterTable(TableId::ErrorCodes) {}

Dto::ErrorCodeDto ErrorCodesModel::GetErrorCodeDto(unsigned status, unsigned errorCode) const
{
    // Success needs no handling, so the table is not searched.
    if (status == Dto::ErrorCodeDto::StatusOk)
        return {};
    for (const auto& [id, row] : rows()) {
        if (row.response_code == status && row.error_code == errorCode)
            return row;
    }
    // Keeps the codes it was asked about, so the caller can still show or log them.
    return {.response_code = status,
            .error_code = errorCode,
            .processing = Dto::Processing::Unknown,
            .message_title = "通信エラー",
            .message_body = "通信に失敗しました。"};
}

} // namespace QVN::Model

/*
 * Builds the codes and texts of errors and guards their retry function. A factory's `create` asks
 * its policy for category and texts, and the two lookups here turn the ids into the strings that
 * the constructor joins, so a failed download in the gacha animation reads "201-1004".
 */
#include "game/model/ErrorObject.h"

namespace QVN {

std::string getErrorCategory(ErrorCategoryId id)
{
    switch (id) {
    case ErrorCategoryId::Default: return "100";
    case ErrorCategoryId::GachaAnimation: return "201";
    case ErrorCategoryId::PvPMatching: return "301";
    }
    return "999";
}

// The strings do not follow the enum's numbers: `HashMismatch` is 5 but gives "1008", while
// `ExtractionFailed` is 7 and gives "1005".
std::string getErrorCategoryCode(ErrorCategoryCodeId id)
{
    using enum ErrorCategoryCodeId;
    switch (id) {
    case Unspecified: return "1001";
    case GachaAnimationA: return "1002";
    case GachaAnimationB: return "1003";
    case DownloadFailed: return "1004";
    case ExtractionFailed: return "1005";
    case ImageLoadFailed: return "1006";
    case GachaAnimationC: return "1007";
    case HashMismatch: return "1008";
    case AssetNotFound: return "1009";
    case MatchingFailed: return "1010";
    case Other: return "1011";
    }
    // Reached only by a value cast from outside the enumerators.
    return "9999";
}

// `code` is declared before the other fields and so is initialised first, while both parameters
// are still whole. Declared later, it would be joined from moved-from strings.
ErrorObject::ErrorObject(std::string category, std::string categoryCode, std::string title, std::string message)
    : code(category + "-" + categoryCode), category(std::move(category)), categoryCode(std::move(categoryCode)),
      title(std::move(title)), message(std::move(message))
{
}

void ErrorObject::runRetryFunction() const
{
    // A copy, since retrying may let go of this object.
    if (const auto retry = _retry)
        retry();
}

bool ErrorObject::setParameterAsRetriableError(std::function<void()> retry)
{
    // The first function wins; `forceSetParameterAsRetriableError` replaces it.
    if (_retry)
        return false;
    _retry = std::move(retry);
    return true;
}

ErrorCategoryId getDefaultErrorCategoryId()
{
    return ErrorCategoryId::Default;
}

TitleAndMessage getDefaultTitleAndMessage(ErrorCategoryCodeId)
{
    return {"エラー", "エラーが発生しました。"};
}

TitleAndMessage GachaAnimationSceneErrorObjectFactory::getTitleAndMessage(ErrorCategoryCodeId)
{
    return {"エラー", "エラーが発生しました。\n（獲得アイテムは既に付与されています）"};
}

TitleAndMessage PvPMatchingErrorObjectFactory::getTitleAndMessage(ErrorCategoryCodeId)
{
    return {"エラー", "マッチング中にエラーが発生しました。"};
}

} // namespace QVN

// Failures that do not come from a server reply, in the form that a message dialog shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace QVN {

enum class ErrorCategoryId { Default, GachaAnimation, PvPMatching };

/// The code that the player sees is not this number; see `getErrorCategoryCode`.
enum class ErrorCategoryCodeId {
    Unspecified = 1,
    GachaAnimationA = 2,
    GachaAnimationB = 3,
    DownloadFailed = 4,
    HashMismatch = 5,
    AssetNotFound = 6,
    ExtractionFailed = 7,
    ImageLoadFailed = 8,
    GachaAnimationC = 9,
    MatchingFailed = 10,
    Other = 11,
};

std::string getErrorCategory(ErrorCategoryId id);
std::string getErrorCategoryCode(ErrorCategoryCodeId id);

class ErrorObject {
public:
    ErrorObject() = default;
    ErrorObject(std::string category, std::string categoryCode, std::string title, std::string message);
    virtual ~ErrorObject() = default;

    bool isRetriable() const { return static_cast<bool>(_retry); }
    void runRetryFunction() const;
    /// Keeps a retry function that is already set, and then returns false.
    bool setParameterAsRetriableError(std::function<void()> retry);
    void forceSetParameterAsRetriableError(std::function<void()> retry) { _retry = std::move(retry); }

    std::string code = "000-0000";
    std::string category = "000";
    std::string categoryCode = "0000";
    std::string title = "エラー";
    std::string message = "不明なエラーが発生しました。";

private:
    std::function<void()> _retry;
};

using TitleAndMessage = std::pair<std::string, std::string>;

ErrorCategoryId getDefaultErrorCategoryId();
TitleAndMessage getDefaultTitleAndMessage(ErrorCategoryCodeId id);

/// A feature's factory derives from this on itself and hides the two defaults with its own.
template <class Policy>
struct BaseErrorObjectFactory {
    static ErrorCategoryId getCategoryId() { return getDefaultErrorCategoryId(); }
    static TitleAndMessage getTitleAndMessage(ErrorCategoryCodeId id) { return getDefaultTitleAndMessage(id); }

    static std::shared_ptr<ErrorObject> create(ErrorCategoryCodeId id)
    {
        const auto [title, message] = Policy::getTitleAndMessage(id);
        return std::make_shared<ErrorObject>(getErrorCategory(Policy::getCategoryId()), getErrorCategoryCode(id), title,
                                             message);
    }
};

struct DefaultErrorObjectFactory : BaseErrorObjectFactory<DefaultErrorObjectFactory> {};

struct GachaAnimationSceneErrorObjectFactory : BaseErrorObjectFactory<GachaAnimationSceneErrorObjectFactory> {
    static ErrorCategoryId getCategoryId() { return ErrorCategoryId::GachaAnimation; }
    static TitleAndMessage getTitleAndMessage(ErrorCategoryCodeId id);
};

struct PvPMatchingErrorObjectFactory : BaseErrorObjectFactory<PvPMatchingErrorObjectFactory> {
    static ErrorCategoryId getCategoryId() { return ErrorCategoryId::PvPMatching; }
    static TitleAndMessage getTitleAndMessage(ErrorCategoryCodeId id);
};

} // namespace QVN

// Two-button dialogs with fixed wording slots. Their owner removes them.
#pragma once

#include "game/records/ItemId.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// Asks whether to spend crystals or zeny: "<icon> <cost><consume>" above the question.
class ItemUseConfirmDialogLayer : public BaseLayer, public HoldsLayout<ItemUseConfirmDialogLayer> {
public:
    static constexpr const char* Layout = "Common/Dialog/ItemUseConfirmDialogLayer.csb";
    static ItemUseConfirmDialogLayer* create(const std::string& title, const std::string& consume,
                                             const std::string& question, Model::ItemId::ItemId itemId,
                                             const std::string& cost);
    using BaseLayer::init;
    virtual bool init(const std::string& title, const std::string& consume, const std::string& question,
                      Model::ItemId::ItemId itemId, const std::string& cost);

    /// Hears every press: true for OK.
    void setCloseCallback(std::function<void(bool)> callback) { _closeCallback = std::move(callback); }

private:
    std::function<void(bool)> _closeCallback;
};

/// Offers more capacity for crystals.
class ExtendDialogView : public LayoutView<ExtendDialogView> {
public:
    static constexpr const char* Layout = "Common/Dialog/ExtendDialogView.csb";

    struct Param {
        std::string dialogName;
        std::string description;
        int consumption = 0;
    };

    std::function<void(ExtendDialogView*)> okCallback, cancelCallback;

    void updateView(const Param& param);
    const Param& getParam() const { return _param; }

private:
    void bind() override;

    Param _param;
};

/// Retry, or back to the title. Each callback runs at most once.
class RetryDialogView : public LayoutView<RetryDialogView> {
public:
    static constexpr const char* Layout = "Common/RetryDialogView.csb";

    void setTitleCallback(std::function<void()> callback) { _titleCallback = std::move(callback); }
    void setRetryCallback(std::function<void()> callback) { _retryCallback = std::move(callback); }

private:
    void bind() override;

    std::function<void()> _titleCallback, _retryCallback;
};

} // namespace QVN::View

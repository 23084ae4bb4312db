// The block list's rows and the question before a block is lifted.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/lists/UIListView.h"

namespace QVN {

namespace View {

class BlockListView : public LayoutView<BlockListView> {
public:
    static constexpr const char* Layout = "Menu/BlockListView.csb";

    BlockListView();
    ~BlockListView() override;
    void setSelectCallback(std::function<void(int index)> callback) { _onSelect = std::move(callback); }
    /// Also jumps to the top.
    void setViewData(const std::vector<Model::Dto::HunterLiteDto>& hunters);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<Model::Dto::HunterLiteDto> _hunters;
    engine::Size _rowSize;
    std::function<void(int)> _onSelect;
};

} // namespace View

class BlockUnlockDialogView : public BaseLayer, public HoldsLayout<BlockUnlockDialogView> {
public:
    static constexpr const char* Layout = "Menu/BlockUnlockDialog.csb";
    using Answer = std::function<void(BlockUnlockDialogView*)>;

    /// The layout's question follows the name.
    static BlockUnlockDialogView* create(const std::string& hunterName, Answer onYes, Answer onNo);
    using BaseLayer::init;
    bool init(const std::string& hunterName, Answer onYes, Answer onNo);
};

} // namespace QVN

// A gacha's detail dialog (its pickups, then its odds and notice) and the notice at the end of a category's list. The
// server's texts carry a little mark-up: "<br>" breaks a line, and coloured passages show in the label's colour.
#pragma once

#include "game/features/gacha/GachaTopViewModel.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/text/TextStyle.h"

namespace QVN {

namespace View {
class UIListView;
}

enum class ItemType { Pickup = 0, Notice = 1 };

class GachaDetailListItem : public engine::Node, public HoldsLayout<GachaDetailListItem> {
public:
    /// Null when the row's layout is missing, or when a pickup's image would name a file outside the gacha folder.
    static GachaDetailListItem* createLayer(ItemType kind, const ViewModel::GachaDtoVM& gacha, unsigned index);
    static GachaDetailListItem* createDetailItem(const ViewModel::GachaDtoVM& gacha, unsigned index);
    static GachaDetailListItem* createNoticeItem(const ViewModel::GachaDtoVM& gacha);
};

class GachaDetailLayer : public BaseLayer, public HoldsLayout<GachaDetailLayer> {
public:
    static constexpr const char* Layout = "Gacha/GachaDetailLayer.csb";

    static GachaDetailLayer* create(const ViewModel::GachaDtoVM& gacha);
    using BaseLayer::init;
    bool init(const ViewModel::GachaDtoVM& gacha);
    void setCloseCallback(std::function<void()> onClose) { _onClose = std::move(onClose); }

private:
    std::function<void()> _onClose;
};

namespace View {

class GachaDetailListView : public LayoutView<GachaDetailListView> {
public:
    static constexpr const char* Layout = "Gacha/GachaDetailListView.csb";

    void setViewData(const ViewModel::GachaDtoVM& gacha);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<engine::Ref<GachaDetailListItem>> _items;
};

class GachaNoticeItem : public engine::Node, public HoldsLayout<GachaNoticeItem> {
public:
    static constexpr const char* Layout = "Gacha/GachaNoticeItem.csb";

    static GachaNoticeItem* create(const ViewModel::GachaDtoVM& gacha);
};

class GachaNoticeLabel : public engine::Layer {
public:
    /// A height of 0 lets the label grow with its text.
    static GachaNoticeLabel* createLabel(const std::string& text, float width, engine::TextAlign align, float height,
                                         engine::VerticalAlign verticalAlign);
    /// The text as the label shows it.
    static std::string plainText(std::string text);

    using engine::Layer::init;
    bool init(const std::string& text, float width, engine::TextAlign align, float height,
              engine::VerticalAlign verticalAlign);
};

} // namespace View
} // namespace QVN

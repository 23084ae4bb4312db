/*
 * Builds the rows of a gacha's detail dialog and the notice panels from the server's data. The
 * dialog layer creates a list view and hands it the gacha; the list view makes one row for each
 * usable pickup and a closing row with the odds and the notice. Odds and notices both go through
 * one label class, which strips the mark-up and wraps the text. The rows are built up front and
 * kept by the list view, and the list widget only asks for them by index.
 */
#include "game/features/gacha/GachaDetailViews.h"

#include "game/base/sound/SoundController.h"
#include "game/model/assets/SafePath.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Label.h"

namespace QVN {
namespace {

constexpr float NoticeFontSize = 16;
constexpr engine::Rgba NoticeColor{90, 34, 0};
// The inset applies on both sides, so the text is 90 narrower than its frame.
constexpr float LabelInset = 45, LabelMargin = 2 * LabelInset;
constexpr float OddsHeight = 100, OddsDrop = 80, NoticeDrop = 95;

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again. from must not be empty, as an empty string would be found without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// Puts a notice label into `frame`, hanging from the given drop below its top.
void addLabel(engine::Node* frame, const std::string& text, engine::TextAlign align, float height, float drop)
{
    if (!frame)
        return;
    // In a frame of 600 by 300 with a drop of 95, the label is 510 wide and sits at (45, 205). Its
    // text hangs down from that point.
    const engine::Size size = frame->getContentSize();
    if (auto* label = View::GachaNoticeLabel::createLabel(text, size.width - LabelMargin, align, height,
                                                          engine::VerticalAlign::Top)) {
        label->setPosition({LabelInset, size.height - drop});
        frame->addChild(label);
    }
}

} // namespace

GachaDetailListItem* GachaDetailListItem::createLayer(ItemType kind, const ViewModel::GachaDtoVM& gacha, unsigned index)
{
    // The index matters for pickups only; a gacha has a single notice row.
    return kind == ItemType::Pickup ? createDetailItem(gacha, index) : createNoticeItem(gacha);
}

GachaDetailListItem* GachaDetailListItem::createDetailItem(const ViewModel::GachaDtoVM& gacha, unsigned index)
{
    // The image name comes from the server; it must stay a file of the gacha folder.
    if (index >= gacha.pickups.size() || !Model::Assets::staysInsideFolder(gacha.pickups[index].image))
        return nullptr;
    engine::Node* layout = createLayout("Gacha/GachaDetailListItem.csb");
    if (!layout)
        return nullptr;
    auto* row = engine::make<GachaDetailListItem>();
    const float width = layout->getContentSize().width;
    if (auto* banner = childOf<engine::Sprite>(layout, "SpBanner")) {
        banner->setImage("gachas/pickup_" + gacha.pickups[index].image + ".png");
        banner->setAnchorPoint({0.5f, 0});
        banner->setPosition({width * 0.5f, 0});
        const engine::Size size = banner->getContentSize();
        // A banner wider than the row is shrunk to fit and a narrower one keeps its size. For a
        // row width of 600, a banner of 800 by 400 gets the scale 0.75 and the row becomes 600 by
        // 300. The test for a positive width keeps a layout without a size from scaling the banner
        // to nothing.
        const float scale = size.width > width && width > 0 ? width / size.width : 1;
        banner->setScale(scale);
        row->setContentSize({size.width * scale, size.height * scale});
    }
    row->addChild(layout);
    return row;
}

GachaDetailListItem* GachaDetailListItem::createNoticeItem(const ViewModel::GachaDtoVM& gacha)
{
    engine::Node* layout = createLayout("Gacha/GachaDetailNoticeItem.csb");
    if (!layout)
        return nullptr;
    auto* row = engine::make<GachaDetailListItem>();
    // The odds get a box of fixed height, while the notice passes 0 and grows with its text.
    addLabel(childOf(layout, "SpPercentage"), gacha.rate, engine::TextAlign::Center, OddsHeight, OddsDrop);
    addLabel(childOf(layout, "SpNotice"), gacha.notice, engine::TextAlign::Left, 0, NoticeDrop);
    row->setContentSize(layout->getContentSize());
    row->addChild(layout);
    return row;
}

GachaDetailLayer* GachaDetailLayer::create(const ViewModel::GachaDtoVM& gacha)
{
    return engine::makeWithInit<GachaDetailLayer>(gacha);
}

bool GachaDetailLayer::init(const ViewModel::GachaDtoVM& gacha)
{
    if (!BaseLayer::init())
        return false;
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    engine::Node* base = childOf(layout, "PanelBack/SpriteBase");
    if (auto* list = View::GachaDetailListView::create()) {
        list->setViewData(gacha);
        list->setAnchorPoint({0, 0});
        if (engine::Node* host = childOf(base, "NodeListView"))
            host->addChild(list);
    }
    if (auto* close = childOf<View::ButtonView>(base, "BtnClose")) {
        // The button's own tap sound is off because the handler plays one itself; otherwise two
        // would sound.
        close->setEnableTapSE(false);
        close->pressAction = weakly(this, [this] {
            SoundController::getInstance()->PlaySE(SEList::Decide);
            // The layer does not remove itself: closing is up to the callback. It is read at the
            // moment of the press, so setCloseCallback may be called after create.
            Maybe::call(_onClose);
        });
    }
    addChild(layout);
    return true;
}

namespace View {

void GachaDetailListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->setEnableReuse(false);
    _list->getItemNum = [this](UIListView*) { return unsigned(_items.size()); };
    _list->getItemSize = [this](UIListView*, unsigned index) { return _items[index]->getContentSize(); };
    _list->createItem = [this](UIListView*, unsigned index) { return _items[index].get(); };
    // Shows rows that setViewData stored before the list was bound. As setViewData refreshes a
    // list that is already bound, the two may run in either order.
    _list->updateView(true);
}

void GachaDetailListView::setViewData(const ViewModel::GachaDtoVM& gacha)
{
    _items.clear();
    for (unsigned index = 0; index < gacha.pickups.size(); ++index)
        if (auto* row = GachaDetailListItem::createLayer(ItemType::Pickup, gacha, index))
            _items.emplace_back(row);
    if (auto* row = GachaDetailListItem::createLayer(ItemType::Notice, gacha, 0))
        _items.emplace_back(row);
    if (_list)
        _list->updateView(true);
}

GachaNoticeItem* GachaNoticeItem::create(const ViewModel::GachaDtoVM& gacha)
{
    engine::Node* layout = createLayout();
    if (!layout)
        return nullptr;
    auto* panel = engine::make<GachaNoticeItem>();
    addLabel(childOf(layout, "SpInfo"), gacha.notice, engine::TextAlign::Left, 0, NoticeDrop);
    panel->setContentSize(layout->getContentSize());
    panel->addChild(layout);
    return panel;
}

// "Now<br><color=red>open</color>" becomes "Now", a line break and "open". The tags are matched
// letter for letter.
std::string GachaNoticeLabel::plainText(std::string text)
{
    replaceAll(text, "<br>", "\n");
    replaceAll(text, "<color=red>", "");
    replaceAll(text, "</color>", "");
    return text;
}

GachaNoticeLabel* GachaNoticeLabel::createLabel(const std::string& text, float width, engine::TextAlign align,
                                                float height, engine::VerticalAlign verticalAlign)
{
    return engine::makeWithInit<GachaNoticeLabel>(text, width, align, height, verticalAlign);
}

bool GachaNoticeLabel::init(const std::string& text, float width, engine::TextAlign align, float height,
                            engine::VerticalAlign verticalAlign)
{
    if (!engine::Layer::init())
        return false;
    auto* label = engine::Label::create(plainText(text), "font1.otf", NoticeFontSize, {}, align, verticalAlign);
    // Anchored at its top left corner, the text grows downwards from the layer's position, which
    // is what addLabel counts on.
    label->setAnchorPoint({0, 1});
    label->setTextColor(NoticeColor);
    label->setDimensions({width, height});
    addChild(label);
    // The size is read after the dimensions are set, since wrapping to the width decides how tall
    // the text becomes.
    setContentSize(label->getContentSize());
    return true;
}

} // namespace View
} // namespace QVN

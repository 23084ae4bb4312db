/*
 * Shows skills whose cells grow with their descriptions, either as a list or singly in a dialog.
 * An item first lays out its text, then derives its height from where the text ends. The list
 * needs heights before it has cells, so it asks a spare item that is filled in the same way as the
 * real ones. Both the measuring and the filling read the list's own copy of the skills by index.
 */
#include "game/ui/status/SkillDetailViews.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Size;
using engine::Text;

namespace {

constexpr Size UnmeasuredItem(100, 100);

float bottomOf(const engine::Node* node)
{
    return node->getBoundingBox().origin.y;
}

} // namespace

void SkillDetailItemView::bind()
{
    _container = child("container");
    _background = childOf(_container, "bg");
    // Stays null when the background is missing too, so this one pointer tells the other methods
    // whether there is anything to measure.
    _description = _background ? childOf<Text>(_container, "description") : nullptr;
    if (!_description)
        return;
    _smallestSize = _background->getContentSize();
    _descriptionWidth = _description->getContentSize().width;
    // The margin under the text as the layout draws it. A text ending at -90 over a background
    // ending at -100 gives 10.
    _bottomGap = bottomOf(_description) - bottomOf(_background);
}

void SkillDetailItemView::setViewParam(const Param& param)
{
    // The description comes first: it binds the layout, which sets _container for the title, and
    // its final height is what updateItemSize measures.
    setDescription(param.description);
    Maybe::setString(childOf<Text>(_container, "title"), param.title);
    updateItemSize();
}

void SkillDetailItemView::setDescription(const std::string& text)
{
    lazyInit();
    if (!_description)
        return;
    _description->setString(text);
    // A short text keeps its own width; only a longer one is wrapped at the layout's.
    _description->setTextAreaSize({});
    if (_description->getRenderedSize().width >= _descriptionWidth)
        _description->setTextAreaSize({_descriptionWidth, 0});
    // Fixes the area to what was really drawn, so that the bounding box read by updateItemSize
    // ends where the text does.
    _description->setTextAreaSize(_description->getRenderedSize());
}

// With a margin of 10 and a text ending at -150 the height is 10 + 150 = 160. A text ending at -60
// needs only 70, so a smallest height of 100 wins. The width never changes.
void SkillDetailItemView::updateItemSize()
{
    lazyInit();
    if (!_description)
        return;
    // Everything hangs from the container, so its children lie below 0.
    const Size size(_smallestSize.width, std::max(_smallestSize.height, _bottomGap - bottomOf(_description)));
    _background->setContentSize(size);
    // Lifts the container by the full height, which brings the children hanging below its origin
    // into the item's own range from 0 up to the height.
    _container->setPositionY(size.height);
    setContentSize(size);
}

void SkillDetailView::bind()
{
    if (auto* frame = child<DialogLayer>("bg"))
        frame->closeCallback = weakly(this, [this] { Maybe::call(closeCallback, this); });
    // Never added to the view; it exists only to be filled and measured by _measure.
    _measuringItem = SkillDetailItemView::create();
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->reuseItems<SkillDetailItemView>({}, _items,
                                           [this](auto* item, unsigned index) { item->setViewParam(_items[index]); });
    _list->getItemSize = [this](UIListView*, unsigned index) { return _measure(index); };
}

Size SkillDetailView::_measure(unsigned index)
{
    if (!_measuringItem)
        return UnmeasuredItem;
    _measuringItem->setViewParam(_items[index]);
    return _measuringItem->getContentSize();
}

void SkillDetailView::setViewParam(const Param& param)
{
    lazyInit();
    // Replaced before the list is refreshed, because the list's callbacks index _items whenever
    // they run.
    _items = param.items;
    Maybe::setString(child<Text>("message"), param.message);
    if (_list) {
        _list->resetAllItem();
        _list->updateView(true);
    }
    if (auto* frame = child<DialogLayer>("bg"))
        frame->setTitle(param.title);
}

void SkillDetailDialog::bind()
{
    onPress("DetailFrame/CloseButton", this, [this] { removeFromParent(); });
}

void SkillDetailDialog::addContent(engine::Node* node)
{
    if (engine::Node* frame = child("DetailFrame"); frame && node)
        frame->addChild(node);
}

void SkillDetailDialog::updateView(const SkillDetailItemView::Param& param)
{
    lazyInit();
    if (auto* item = child<SkillDetailItemView>("DetailFrame/SkillDetailView")) {
        item->setViewParam(param);
        // Anchored at its top left corner, so a longer description extends the item downwards and
        // the top stays in place.
        item->setAnchorPoint({0, 1});
    }
}

} // namespace QVN::View

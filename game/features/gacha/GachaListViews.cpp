/*
 * Builds the list of one category's gachas: a panel for each gacha with its banner, crystal counts
 * and draw buttons, then a notice at the end. The list view creates the panels through the
 * factory; each panel finds its draw buttons by their names in the layout and gives each of the
 * gacha's settings to one of them. A tap travels the other way, from button to panel to list view
 * to that view's owner, gaining the gacha's ids on the way. Layouts and pictures are looked up by
 * category or id, and a missing file hides a button, clears a picture or drops a panel.
 */
#include "game/features/gacha/GachaListViews.h"

#include "game/features/gacha/GachaDetailViews.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

#include <regex>

namespace QVN::View {
namespace {

constexpr size_t MostButtons = 100;
constexpr unsigned RareCategory = 1;

/// Shows `file` on `sprite` when it exists; otherwise clears it. True when shown.
bool showPicture(engine::Sprite* sprite, const std::string& file)
{
    if (!engine::files().exists(file)) {
        // Clearing the texture keeps the sprite from going on showing an earlier picture.
        sprite->setTexture(nullptr);
        return false;
    }
    sprite->setImage(file);
    return true;
}

int ownedItem(unsigned itemId)
{
    const Model::Dto::HunterItemDto* item = Model::HunterItemsModel::getInstance()->GetHunterItem(itemId);
    // No entry for the item counts as owning none.
    return item ? int(item->quantity) : 0;
}

} // namespace

GachaButton::GachaButton(ButtonView* button, unsigned category) : _button(button), _category(category)
{
    _image = childOf<engine::Sprite>(button, "normal");
    _price = childOf<engine::Text>(button, "normal/price");
    _badge = childOf<engine::Sprite>(button, "normal/popup");
    // The handler keeps this object's address, so a GachaButton has to stay where it was built for
    // as long as its button can be pressed. button must not be null.
    button->pressAction = [this](ButtonView*) {
        if (_setting && onTap)
            onTap(*_setting);
    };
    updateView();
}

void GachaButton::setSetting(const std::optional<ViewModel::GachaSettingDtoVM>& setting)
{
    _setting = setting;
    updateView();
}

void GachaButton::updateView()
{
    if (!_setting)
        return _button->setVisible(false);
    // The button is shown before setButton runs, because setButton has the last word and hides it
    // again when its picture does not exist.
    _button->setVisible(true);
    setButton(int(_setting->multiple), _setting->price.id);
    setPrice(int(_setting->price.amount));
    setPopupId(_setting->buttonPop);
}

void GachaButton::setButton(int multiple, unsigned priceId)
{
    // The picture's name combines category, draw count and price item: category 1, 10 draws and
    // price item 5 give button_1_10_5.png. Without an image sprite the visibility stays as it was.
    if (_image)
        _button->setVisible(
            showPicture(_image, engine::format("images/Gacha/button_%u_%d_%u.png", _category, multiple, priceId)));
}

void GachaButton::setPrice(int amount)
{
    Maybe::setString(_price, std::to_string(amount));
}

void GachaButton::setPopupId(unsigned popupId)
{
    if (_badge)
        _badge->setVisible(showPicture(_badge, engine::format("images/Gacha/button_pop_%u.png", popupId)));
}

std::string GachaView::getContentFileName(unsigned category)
{
    return engine::format("Gacha/V2/Category/%u/GachaView.csb", category);
}

bool GachaView::init(const ViewModel::GachaDtoVM& gacha)
{
    if (!engine::Node::init())
        return false;
    _gacha = gacha;
    // Named after its gacha, so that a script finds the panel whatever the order of the list.
    setName("gacha-" + std::to_string(gacha.id));
    const std::string file = getContentFileName(gacha.category);
    engine::Node* layout = engine::files().exists(file) ? createLayout(file) : nullptr;
    if (!layout)
        return false;
    setContentSize(layout->getContentSize());
    addChild(layout);
    // The nodes have to be found first, since updateView fills what initView collected.
    initView(layout);
    updateView();
    return true;
}

void GachaView::initView(engine::Node* layout)
{
    _banner = childOf<engine::Sprite>(layout, "SpBanner");
    _freeCrystals = childOf<engine::Text>(layout, "@having_free_crystal");
    _paidCrystals = childOf<engine::Text>(layout, "@having_paid_crystal");
    Maybe::setString(_freeCrystals, "");
    Maybe::setString(_paidCrystals, "");
    static const std::regex DrawButton("@gachabutton_(.*)");
    for (engine::Node* child : layout->getChildren()) {
        auto* button = dynamic_cast<ButtonView*>(child);
        std::smatch key;
        if (!button || _buttons.size() >= MostButtons)
            continue;
        // This applies to buttons of other names too, so a drag that begins on one of them can
        // still scroll the list around the panel.
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
        // key holds positions inside this string, so name has to live as long as key is read.
        const std::string& name = button->getName();
        if (std::regex_match(name, key, DrawButton))
            _buttons.try_emplace(key[1].str(), button, _gacha.category);
    }
    if (auto* detail = childOf<ButtonView>(layout, "@button_detail")) {
        detail->cancelOnDrag = true;
        detail->setSwallowsTouch(false);
        detail->pressAction = weakly(this, [this] { Maybe::call(onDetail, _gacha.id); });
    }
}

void GachaView::updateView()
{
    if (_freeCrystals || _paidCrystals) {
        const int paid = ownedItem(Model::ItemId::PaidCrystal);
        // The Crystal count includes the paid ones, so they are taken off: 500 crystals with 120
        // paid show as 380 free and 120 paid.
        Maybe::setString(_freeCrystals, std::to_string(ownedItem(Model::ItemId::Crystal) - paid));
        Maybe::setString(_paidCrystals, std::to_string(paid));
    }
    if (_banner) {
        const std::string own = engine::format("gachas/banner_%u_%u.png", _gacha.id, _gacha.eventId);
        // The banner for the gacha's event is preferred, then the one for event 0: gacha 12 in
        // event 5 tries banner_12_5.png, then banner_12_0.png. If neither exists the banner is
        // cleared.
        showPicture(_banner, engine::files().exists(own) ? own : engine::format("gachas/banner_%u_0.png", _gacha.id));
    }
    // Every button is emptied and hidden first, so one that no setting claims below stays hidden.
    for (auto& [key, button] : _buttons)
        button.setSetting(std::nullopt);
    for (unsigned index = 0; index < _gacha.settings.size(); ++index) {
        GachaButton* button = getButtonBySettingIndex(index);
        // A setting without a button in this layout is skipped, and the others still show.
        if (!button)
            continue;
        button->onTap = weakly(this, [this](const ViewModel::GachaSettingDtoVM& setting) {
            Maybe::call(onDraw, _gacha.id, _gacha.eventId, setting);
        });
        button->setSetting(_gacha.settings[index]);
    }
}

GachaButton* GachaView::_buttonByKey(unsigned key)
{
    const auto found = _buttons.find(std::to_string(key));
    return found == _buttons.end() ? nullptr : &found->second;
}

GachaButton* GachaView::getButtonBySettingIndex(unsigned index)
{
    // The names in the layout count from 1, so setting 0 belongs to button "1".
    return _buttonByKey(index + 1);
}

GachaButton* GachaRareView::getButtonBySettingIndex(unsigned index)
{
    // One or two settings start at button "2", so two of them use "2" and "3". With three or more,
    // setting 0 goes to "1", as in the other categories.
    return _buttonByKey(_gacha.settings.size() <= 2 ? index + 2 : index + 1);
}

GachaView* GachaViewFactory::createGachaView(const ViewModel::GachaDtoVM& gacha)
{
    if (gacha.category == RareCategory)
        return engine::makeWithInit<GachaRareView>(gacha);
    return engine::makeWithInit<GachaView>(gacha);
}

std::string GachaListView::getContentFileName(unsigned category)
{
    return engine::format("Gacha/V2/Category/%u/GachaListView.csb", category);
}

std::string GachaListView::getDefaultContentFileName()
{
    return "Gacha/V2/Category/Common/GachaListView.csb";
}

bool GachaListView::init(unsigned category, const std::vector<ViewModel::GachaDtoVM>& gachas)
{
    if (!engine::Node::init())
        return false;
    std::string file = getContentFileName(category);
    // A category without a layout of its own uses the common one.
    if (!engine::files().exists(file))
        file = getDefaultContentFileName();
    engine::Node* layout = engine::files().exists(file) ? createLayout(file) : nullptr;
    if (!layout)
        return false;
    addChild(layout);
    setContentSize(layout->getContentSize());
    for (const ViewModel::GachaDtoVM& gacha : gachas) {
        GachaView* panel = GachaViewFactory::createGachaView(gacha);
        if (!panel)
            continue;
        // The panels pass their taps on through this view's own callbacks, which are read at the
        // time of the tap, so the owner may set them after init.
        panel->onDraw =
            weakly(this, [this](unsigned id, unsigned eventId, const ViewModel::GachaSettingDtoVM& setting) {
                Maybe::call(onDraw, id, eventId, setting);
            });
        panel->onDetail = weakly(this, [this](unsigned id) { Maybe::call(onDetail, id); });
        _items.emplace_back(panel);
    }
    // The notice comes from the first gacha alone and stands for the whole category; an empty
    // category gets none.
    if (!gachas.empty())
        if (engine::Node* notice = GachaNoticeItem::create(gachas.front()))
            _items.emplace_back(notice);
    auto* list = childOf<UIListView>(layout, "list");
    if (!list)
        return false;
    // _items is complete by now and holds no null, so the callbacks below can use each index
    // directly. Every index has its own node, which is why reuse is off.
    list->setEnableReuse(false);
    list->getItemNum = [this](UIListView*) { return unsigned(_items.size()); };
    list->getItemSize = [this](UIListView*, unsigned index) { return _items[index]->getContentSize(); };
    list->createItem = [this](UIListView*, unsigned index) { return _items[index].get(); };
    list->updateView(true);
    return true;
}

} // namespace QVN::View

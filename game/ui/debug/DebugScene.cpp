#include "game/ui/debug/DebugScene.h"

#include "game/base/Maybe.h"
#include "game/base/QVNUserDefault.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN {

using Helper::QVNUserDefault;

namespace {

constexpr float LabelSize = 30;
constexpr engine::Size TimeFieldSize(320, 72);
constexpr engine::Vec2 TimeFieldPosition(320, 800), TimeButtonPosition(320, 600);

const char* assetText(bool on)
{
    return on ? "Asset On" : "Asset Off";
}

engine::Label* addEntry(engine::ListView* list, const std::string& text)
{
    auto* button = engine::Sprite::createWithFrame("images/QuestBattle/battle_sprite/button_debug.png");
    const engine::Size size = button->getContentSize();
    button->setName("button");
    button->setPosition(size.center());

    auto* label = engine::Label::create(text, "arial", LabelSize);
    label->setName("label");
    label->setPosition(size.center());
    button->addChild(label);

    auto* item = engine::Panel::create();
    item->setName("layout");
    item->setContentSize(size);
    item->setTouchEnabled(true);
    item->addChild(button);
    list->pushBackItem(item);
    return label;
}

} // namespace

engine::Scene* DebugScene::createScene(Callback backAction)
{
    auto* screen = engine::make<DebugScene>();
    if (screen)
        screen->setBackAction(std::move(backAction));
    return sceneHolding(screen);
}

bool DebugScene::init()
{
    engine::Node* layout = createLayout();
    auto* list = childOf<engine::ListView>(layout, "ListView");
    if (!list || !BaseScene::init())
        return false;
    addChild(layout);
    onClick(layout, "Button_Back", weakly(this, [this] { Maybe::call(_backAction); }));

    _assetOption = QVNUserDefault::LoadData(QVNUserDefault::AssetOption, true);
    engine::spriteFrames().addSheet("images/QuestBattle/battle_sprite/battle_sprite_sheet.plist");
    _assetLabel = addEntry(list, assetText(_assetOption));
    for (const char* text : {"Set UNIX_TIME", "Reset UNIX_TIME", "Display Stats"})
        addEntry(list, text);
    list->setSelectionListener([this](engine::ListView* sender, engine::ListEvent event) {
        if (event == engine::ListEvent::SelectionEnded)
            _onSelect(Entry(sender->getSelectedIndex()));
    });
    return true;
}

void DebugScene::_onSelect(Entry entry)
{
    switch (entry) {
    case Entry::Assets: return _toggleAssets();
    case Entry::SetTime: return _askForTime();
    case Entry::ResetTime: return Model::API::TimeResetRequest().send({});
    case Entry::Statistics: return engine::director().setDisplayStats(!engine::director().isDisplayStats());
    }
}

void DebugScene::_toggleAssets()
{
    _assetOption = !_assetOption;
    _assetLabel->setString(assetText(_assetOption));
    QVNUserDefault::SaveData(QVNUserDefault::AssetOption, _assetOption);
    Model::Assets::AssetDownloadManager::SetUpdatesScheduled(_assetOption);
}

void DebugScene::_askForTime()
{
    auto* field = engine::TextField::create();
    field->setPlaceholder("UNIX_TIME");
    field->setContentSize(TimeFieldSize);
    field->setFontSize(LabelSize);
    field->setPosition(TimeFieldPosition);
    addChild(field);

    auto* button = engine::Button::create("images/Status/button_message.png");
    button->setPosition(TimeButtonPosition);
    button->setTouchListener([field](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began)
            Model::API::TimeSetRequest(std::strtol(field->getString().c_str(), nullptr, 10)).send({});
    });
    addChild(button);
}

} // namespace QVN

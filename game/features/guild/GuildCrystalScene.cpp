/*
 * Shows the guild crystal's cards and turns a tap into a paid guild effect. Each entry fetches the
 * own guild, and its answer builds a new grid from the running effects and the items on offer. A
 * tapped card comes back as an index into the item list, opens a question, and on OK becomes a
 * payment. After the payment the guild is fetched again, which redraws the cards. Both requests go
 * through sendRequest, whose end callback decides whether the scene carries on with an answer.
 */
#include "game/features/guild/GuildCrystalScene.h"

#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildCrystalViewModel.h"
#include "game/features/guild/GuildCrystalViews.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::ErrorCodeDto;

// Tells _purchase which failures are plain answers from the server. Code 40300003 gives the pair
// about missing zeny, while a code outside the list gives nullopt and stays an ordinary request
// error.
std::optional<std::pair<std::string, std::string>> guildPaymentRefusal(uint32_t errorCode)
{
    switch (errorCode) {
    case 40300002: return std::pair{"クリスタル不足", "クリスタルが不足しています。"};
    case 40300003: return std::pair{"ゼニー不足", "ゼニーが不足しています。"};
    case 40300015:
        return std::pair{"ギルドメンバー権限",
                         "購入権限がありません。\nギルドメンバーの権限についてはギルドマスターに相談しましょう。"};
    case 40300016: return std::pair{"ギルド資金不足", "ギルド資金が不足しています。"};
    case 40300017: return std::pair{"ギルド無所属", "ギルドに所属していない方は購入できません。"};
    default: return std::nullopt;
    }
}

// The view model has to be owned by a shared pointer: its payments take weak_from_this, and
// without a shared owner they would drop their answers.
GuildCrystalScene::GuildCrystalScene() : _viewModel(std::make_shared<ViewModel::GuildCrystalViewModel>()) {}
GuildCrystalScene::~GuildCrystalScene() = default;

engine::Scene* GuildCrystalScene::createScene()
{
    return sceneHolding(engine::makeWithInit<GuildCrystalScene>());
}

bool GuildCrystalScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle(
        "ギルドクリスタル",
        [](BaseMenuScene*) {
            // The guild's top, or the entry when the hunter has left it meanwhile.
            if (engine::Scene* scene = Routes::ownGuild())
                engine::director().replaceScene(scene);
        },
        true, SideBlockType::Icon);
    engine::Node* content = createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    _centerPanel = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    return true;
}

// Asking here and not in init means that the guild is read again whenever the scene is entered,
// not just when it is built.
void GuildCrystalScene::onEnter()
{
    BaseMenuScene::onEnter();
    SetInfoBar(Model::InfoBarPageId::GuildCrystalEffects);
    GuildDtoRequest();
}

void GuildCrystalScene::GuildDtoRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->GuildGetRequest(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
            if (end(ok, error))
                createCrystalGridView();
        }));
    });
}

void GuildCrystalScene::createCrystalGridView()
{
    // A second answer replaces the whole grid. The old one loses its callback before it is
    // removed, so a late tap on it cannot open a dialog.
    if (_grid) {
        _grid->setSelectCallback(nullptr);
        _grid->removeFromParent();
    }
    _grid = View::GuildCrystalGridView::create();
    engine::Node* holder = childOf(_centerPanel, "NodeGridView");
    if (!_grid || !holder)
        return;
    _grid->setAnchorPoint({0.5f, 1.0f});
    holder->addChild(_grid);
    _grid->setSelectCallback(weakly(this, [this](int index) {
        SoundController::ButtonSE();
        showUseCrystalConfrimDialog(index);
    }));
    _grid->setItemViews(_viewModel->GetGuildEffects(), ViewModel::GuildCrystalViewModel::GuildItemDtos());
}

void GuildCrystalScene::showUseCrystalConfrimDialog(int index)
{
    const auto items = ViewModel::GuildCrystalViewModel::GuildItemDtos();
    // The item list is built afresh for the tap, so the index that a card was given earlier is
    // checked against it.
    if (index < 0 || size_t(index) >= items.size())
        return;
    const auto& item = items[size_t(index)];
    auto* dialog = GuildCrystalUseConfrimLayer::create("効果発動確認", "を使って", "効果を発動させますか？",
                                                       Model::ItemBuyType(item.buy_type), item.price);
    if (!dialog)
        return;
    addTopLayer(dialog);
    const Helper::ScopedWeakRef<engine::Node> shown(dialog);
    // The item's id is copied because the list it comes from is local to this method. The price is
    // shown in the dialog but is not part of the purchase.
    dialog->setCloseCallback(weakly(this, [this, shown, itemId = item.id](bool ok) {
        if (engine::Node* node = shown.get())
            removeTopLayer(node);
        if (ok)
            GuildsEffectSetRequest(itemId);
    }));
}

void GuildCrystalScene::GuildsEffectSetRequest(unsigned itemId)
{
    // effectPurchase runs once, outside the retried part, so sending again calls the same payment
    // instead of building a second one.
    _purchase(_viewModel->effectPurchase(itemId));
}

void GuildCrystalScene::_purchase(const std::function<void(std::function<void(bool, const ErrorCodeDto&)>)>& payment)
{
    sendRequest(
        [this, payment](const RequestEnd& end) {
            payment(weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                const auto refusal = ok ? std::nullopt : guildPaymentRefusal(error.error_code);
                // A known refusal is passed to end as a success, since the server has answered.
                // With 40300016, ok is false but refusal is set, so end gets true and the message
                // about guild funds follows.
                if (!end(ok || refusal, error))
                    return;
                if (refusal)
                    return showMessageDialogOkOnly(refusal->first, refusal->second);
                // The payment's answer has already replaced the stored guild, but the grid on
                // screen is still the old one; this request rebuilds it.
                GuildDtoRequest();
            }));
        },
        // Given up on, the light may still have been lit: the effects show the guild as the server has it.
        weakly(this, &GuildCrystalScene::GuildDtoRequest));
}

} // namespace QVN

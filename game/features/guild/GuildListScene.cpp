/*
 * Runs the request-and-show cycle behind the screens that list guilds. Init places an empty list,
 * an update asks the subclass for its guilds, and after a good answer the subclass fills the list.
 * The screen's `Kind` decides whether that update runs once from init or on each entering.
 */
#include "game/features/guild/GuildListScene.h"

#include "game/features/guild/GuildListViews.h"
#include "game/features/guild/GuildViewModel.h"

namespace QVN {
namespace {

constexpr const char* ListName = "GuildList";

} // namespace

GuildListScene::GuildListScene(Kind kind) : _viewModel(std::make_shared<ViewModel::GuildViewModel>()), _kind(kind) {}
GuildListScene::~GuildListScene() = default;

bool GuildListScene::init(engine::Node* content, engine::Node* background, SceneCallback back)
{
    if (!BaseMenuScene::init(nullptr) || !content)
        return false;
    setTitle(_kind.title, std::move(back), true, SideBlockType::Icon);
    addContentLayer(content);
    _center = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(background);
    _createGuildList();
    if (!_kind.refreshesOnEnter)
        updateGuildList();
    return true;
}

void GuildListScene::onEnter()
{
    BaseMenuScene::onEnter();
    showFrame(_kind.page);
    if (_kind.refreshesOnEnter)
        updateGuildList();
}

void GuildListScene::_createGuildList()
{
    engine::Node* holder = childOf(_center, "NodeListView");
    auto* list = View::GuildListView::create();
    if (!holder || !list)
        return;
    list->setName(ListName);
    if (_kind.noData)
        list->changeNoDataLabel(_kind.noData);
    // A negative index is dropped before the cast, which would turn -1 into a huge position.
    list->setSelectCallback(weakly(this, [this](int index) {
        if (index >= 0)
            openGuildAt(size_t(index));
    }));
    holder->addChild(list);
}

void GuildListScene::updateGuildList()
{
    sendRequest([this](const RequestEnd& end) {
        requestGuilds(weakly(this, [this, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
            if (!end(ok, error))
                return;
            // Looked up by name when the answer arrives, as no member keeps the list. If it could
            // not be created, the answer is ignored.
            if (auto* list = childOf<View::GuildListView>(_center, std::string("NodeListView/") + ListName))
                showGuilds(*list);
        }));
    });
}

} // namespace QVN

/*
 * Lets the player search for guilds or browse recommended ones, and opens the one that is tapped.
 * On the search screen the choice dialogs write the conditions into the view model, doSearch sends
 * them with the typed name, and the answer replaces the stored results before the list is rebuilt
 * from them. The recommendation screen supplies the steps that differ from its base: the request,
 * the rows and the opening of a row. Both turn a row index back into a guild through the view
 * model's vector and end in pushOtherGuildTop.
 */
#include "game/features/guild/GuildSearchScenes.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/guild/GuildHelpers.h"
#include "game/features/guild/GuildListViews.h"
#include "game/features/guild/GuildTopScenes.h"
#include "game/features/guild/GuildViewModel.h"
#include "game/model/api/GuildRequests.h"
#include "game/records/GuildRequestDtos.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN {

using namespace Model;
using Dto::ErrorCodeDto;
using Dto::GuildDto;

namespace {

// _makeList gives this name to each list it adds and finds the previous one by it.
constexpr const char* ListName = "GuildList";

} // namespace

namespace ViewModel {

std::string GuildSearchViewModel::getGuildTimeString() const
{
    return Guild::textOf(GuildTimeTexts, _time);
}

std::string GuildSearchViewModel::getGuildPlayStyleString() const
{
    return Guild::textOf(GuildPlayStyleTexts, _playStyle);
}

std::string GuildSearchViewModel::getGuildAcclaimStateString() const
{
    return Guild::textOf(GuildAcclaimStatesTexts, _acclaimState);
}

const GuildDto& GuildSearchViewModel::GetSearchResultAtIndex(size_t index) const
{
    // Static because the method returns a reference, which must outlive the call. A reference to a
    // real result lasts only until the next successful search replaces the vector.
    static const GuildDto empty;
    return index < _results.size() ? _results[index] : empty;
}

void GuildSearchViewModel::GuildSearchRequest(const std::string& name, Done done)
{
    Dto::GuildsAllSearchRequestDto conditions{.active_time = uint32_t(_time), .limit = SearchPage};
    // An empty name is left out of the request, so it does not act as a condition.
    if (!name.empty())
        conditions.name = name;
    if (_playStyle != GuildPlayStyle::Unspecified)
        conditions.play_style = uint32_t(_playStyle);
    if (_acclaimState != GuildAcclaimStates::Unspecified)
        conditions.acclaim_state = uint32_t(_acclaimState);
    API::GuildsAllSearchRequest(conditions)
        .send(weakly(this,
                     [this, done](bool ok, Guilds& guilds, uint32_t&, const ErrorCodeDto& error) {
                         // A failed search keeps the earlier results. They are replaced before
                         // `done` runs, because the screen reads them from there.
                         if (ok)
                             _results = std::move(guilds);
                         if (done)
                             done(ok, error);
                     }),
              systemEventOf(done));
}

} // namespace ViewModel

// Does nothing without a director or when the screen cannot be created. The back action pops
// through the director and does not depend on the screen that was tapped.
void pushOtherGuildTop(SubDirector* director, unsigned guildId, const std::string& name)
{
    if (!director)
        return;
    const auto back = weakly(director, &SubDirector::popSubScene);
    if (SubScene* subScene = OtherGuildTopScene::createSubScene(director, guildId, name, GuildViewType::Joinable,
                                                                [back](OtherGuildTopScene*) { back(); }))
        director->pushSubScene(subScene);
}

GuildSearchScene::GuildSearchScene() : _viewModel(std::make_shared<ViewModel::GuildSearchViewModel>()) {}
GuildSearchScene::~GuildSearchScene() = default;

bool GuildSearchScene::init(Back back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("ギルド", callbackWrapper(std::move(back)), true, SideBlockType::None);
    engine::Node* content = HoldsLayout<GuildSearchScene>::createLayout();
    if (!content)
        return false;
    addContentLayer(content);
    // Must be set before createSearchDialog, which finds the form, the notice and the list's place
    // below it.
    _center = childOf(content, "ContentPanel/CenterPanel");
    addBGLayer(View::BGGuild::create());
    createSearchDialog();
    return true;
}

void GuildSearchScene::createSearchDialog()
{
    _form = childOf(_center, "frame_search_2");
    // Hidden at first: the notice belongs to a search that found nothing, and none has run yet.
    if (auto* nothing = childOf(_center, "NoDataFrame"))
        nothing->setVisible(false);
    _name = childOf<engine::TextField>(_form, "TextField");
    if (_name) {
        _name->setMaxLength(int(Dto::GuildNameLength)); // the name that it looks for, as long as a guild's may be
        _name->setEventListener([](engine::TextField*, engine::TextField::Event event) {
            // Puts the system bars away again once the player has finished typing.
            if (event == engine::TextField::Event::EditingEnded)
                Helper::Platform::hideNaviBarAndStatusBar();
        });
    }
    // Takes the action as a member pointer, so one wrapper gives all four buttons the same sound
    // and guard. A button that the layout lacks is skipped.
    const auto bind = [this](const char* name, void (GuildSearchScene::*action)()) {
        if (auto* button = childOf<View::ButtonView>(_form, name))
            button->pressAction = weakly(this, [this, action](View::ButtonView*) {
                SoundController::ButtonSE();
                (this->*action)();
            });
    };
    bind("BtnExpChange", &GuildSearchScene::openExpDialog);
    bind("BtnTimeChange", &GuildSearchScene::openPlayTimeDialog);
    bind("BtnPlayStyleChange", &GuildSearchScene::openPlayStyleDialog);
    bind("BtnSearch", &GuildSearchScene::doSearch);
    _makeList();
    // Shows the conditions that the view model starts with.
    updateSearchDialog();
}

void GuildSearchScene::updateSearchDialog()
{
    Maybe::setString(childOf<engine::Text>(_form, "TextExp"), _viewModel->getGuildAcclaimStateString());
    Maybe::setString(childOf<engine::Text>(_form, "TextTime"), _viewModel->getGuildTimeString());
    Maybe::setString(childOf<engine::Text>(_form, "TextPlayStyle"), _viewModel->getGuildPlayStyleString());
}

// Shared by the three condition dialogs. The buttons are matched by name, and an entry whose
// button is missing from the layout is passed over.
void GuildSearchScene::_openChoice(const std::string& layout, const char* label, const Choices& choices)
{
    engine::Node* dialog = HoldsLayout<GuildSearchScene>::createLayout(layout);
    if (!dialog)
        return;
    // The form's text is blank while the dialog is open; updateSearchDialog writes it again after
    // a choice.
    Maybe::setString(childOf<engine::Text>(_form, label), "");
    engine::Node* buttons = childOf(dialog, "Image_1");
    for (const auto& [name, choose] : choices) {
        auto* button = Maybe::getChildByName<View::ButtonView>(buttons, name);
        if (!button)
            continue;
        button->pressAction = weakly(this, [this, dialog, choose](View::ButtonView*) {
            SoundController::ButtonSE();
            // Stores the value first, since the refresh in the next step reads it back from the
            // view model.
            choose();
            updateSearchDialog();
            // Has to be the last step: the button that holds this function is part of the dialog,
            // so removal can destroy the function and what it captured.
            dialog->removeFromParent();
        });
    }
    addTopLayer(dialog);
}

void GuildSearchScene::openExpDialog()
{
    // Each inner function keeps its own copy of `value`, so it still works at the tap, long after
    // this method has returned. The numbers are cast straight to the enum and must match its
    // values; here they equal the button numbers.
    const auto set = [this](uint32_t value) {
        return [this, value] { _viewModel->setGuildAcclaimStates(GuildAcclaimStates(value)); };
    };
    _openChoice("Guild/Common/GuildSearchExpDialog2.csb", "TextExp",
                {{"Btn0", set(0)}, {"Btn1", set(1)}, {"Btn2", set(2)}, {"Btn3", set(3)}, {"Btn4", set(4)}});
}

void GuildSearchScene::openPlayTimeDialog()
{
    // The buttons start at 1 and the values at 0, so "Btn3" sets 2.
    const auto set = [this](uint32_t value) { return [this, value] { _viewModel->setGuildTime(GuildTime(value)); }; };
    _openChoice("Guild/Common/GuildSearchPlayTimeDialog.csb", "TextTime",
                {{"Btn1", set(0)}, {"Btn2", set(1)}, {"Btn3", set(2)}, {"Btn4", set(3)}, {"Btn5", set(4)}});
}

void GuildSearchScene::openPlayStyleDialog()
{
    // "Btn0" sets 5, the highest value, and the others set one less than their number: "Btn4"
    // gives 3. The first button therefore does not follow the pattern of the rest.
    const auto set = [this](uint32_t value) {
        return [this, value] { _viewModel->setGuildPlayStyle(GuildPlayStyle(value)); };
    };
    _openChoice(
        "Guild/Common/GuildSearchPlayStyleDialog2.csb", "TextPlayStyle",
        {{"Btn0", set(5)}, {"Btn1", set(0)}, {"Btn2", set(1)}, {"Btn3", set(2)}, {"Btn4", set(3)}, {"Btn5", set(4)}});
}

void GuildSearchScene::doSearch()
{
    Helper::Platform::hideNaviBarAndStatusBar();
    // Read before the request goes out, so typing while it runs does not change the search.
    // Without a text field the name is empty and the search uses the other conditions.
    const std::string name = _name ? _name->getString() : std::string();
    sendRequest([this, name](const RequestEnd& end) {
        _viewModel->GuildSearchRequest(name, weakly(this, [this, end](bool ok, const ErrorCodeDto& error) {
                                           // When the request fails, the list on screen stays as
                                           // it is, in step with the results that were kept.
                                           if (end(ok, error))
                                               updateGuildList();
                                       }));
    });
}

// Also called at the start, to put an empty list in place. Gives null when the layout has no
// holder or the list cannot be created; in the second case the old list is already gone.
View::GuildSearchListView* GuildSearchScene::_makeList()
{
    engine::Node* holder = childOf(_center, "NodeListView");
    if (!holder)
        return nullptr;
    if (engine::Node* old = holder->getChildByName(ListName))
        old->removeFromParent();
    auto* list = View::GuildSearchListView::create();
    if (!list)
        return nullptr;
    list->setName(ListName);
    list->setSelectCallback(weakly(this, [this](int index) {
        // A negative index becomes a huge size_t, gets the empty guild and is ignored through its
        // id of 0.
        const GuildDto& guild = _viewModel->GetSearchResultAtIndex(size_t(index));
        if (guild.id != 0)
            _openGuild(guild);
    }));
    holder->addChild(list);
    return list;
}

void GuildSearchScene::updateGuildList()
{
    View::GuildSearchListView* list = _makeList();
    // Set even when no list could be made, so the notice follows the results alone.
    if (auto* nothing = childOf(_center, "NoDataFrame"))
        nothing->setVisible(_viewModel->GetSearchResults().empty());
    if (list)
        list->setViewData(_viewModel->GetSearchResults());
}

void GuildSearchScene::_openGuild(const GuildDto& guild)
{
    SoundController::ButtonSE();
    pushOtherGuildTop(getManagingSubDirector(), guild.id, guild.name);
}

engine::Node* GuildRecommendScene::createBackground()
{
    return View::BGGuild::create();
}

void GuildRecommendScene::requestGuilds(ViewModel::BaseGuildViewModel::Done done)
{
    // Passes `done` on to the view model, which reports the outcome to the base screen.
    _viewModel->RecommendGuildRequest(std::move(done));
}

void GuildRecommendScene::showGuilds(View::GuildListView& list) const
{
    // Hands over the vector in its own order; openGuildAt relies on that to find the guild of a
    // row.
    list.setViewData(_viewModel->GetRecommendGuilds());
}

void GuildRecommendScene::openGuildAt(size_t index)
{
    const auto& guilds = _viewModel->GetRecommendGuilds();
    // The vector is read at the time of the tap, so the index is checked against its present size;
    // one outside it is ignored without a sound.
    if (index >= guilds.size())
        return;
    SoundController::ButtonSE();
    pushOtherGuildTop(getManagingSubDirector(), guilds[index].id, guilds[index].name);
}

} // namespace QVN

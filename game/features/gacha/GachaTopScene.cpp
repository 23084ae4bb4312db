/*
 * Runs the gacha screen from the asset archive to the draw. `init` builds the layout and starts a
 * chain: check the archive, unpack it, request the list, then build the list views and refresh the
 * selector. The view model holds the data, the list views report taps, and `_category` ties the
 * selector to the list that is visible. A confirmed draw sends its request and, once that is
 * answered, replaces the whole scene.
 */
#include "game/features/gacha/GachaTopScene.h"

#include "game/features/gacha/GachaCategorySelector.h"
#include "game/features/gacha/GachaDetailViews.h"
#include "game/features/gacha/GachaListViews.h"
#include "game/features/gacha/GachaTopViewModel.h"
#include "game/features/gacha/draw/GachaAnimationScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using ViewModel::GachaSettingDtoVM;
using ViewModel::GachaTopViewModel;

engine::Scene* GachaTopScene::createScene(unsigned category)
{
    auto* screen = engine::makeWithInit<GachaTopScene>(category);
    return screen ? sceneHolding(screen) : nullptr;
}

GachaTopScene::GachaTopScene() : _viewModel(std::make_shared<GachaTopViewModel>()) {}
GachaTopScene::~GachaTopScene() = default;

bool GachaTopScene::init(unsigned category)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    _category = category;
    addBGLayer(View::BGGacha::create());
    initContent();
    // The list is requested only after the assets are in place. A false answer ends the chain, and
    // the screen stays open without gachas.
    sendGachaAssetDownloadRequest(weakly(this, [this](bool ok) {
        if (ok)
            sendGachaAllGetRequest({});
    }));
    return true;
}

// A missing layout does not fail `init`. `_listContainer` and `_selector` then stay null, which is
// why the methods that use them check first.
void GachaTopScene::initContent()
{
    engine::Node* content = HoldsLayout<GachaTopScene>::createLayout();
    if (!content)
        return;
    engine::Node* container = childOf(content, "container");
    _listContainer = childOf(container, "gacha_list");
    _selector = childOf<View::GachaCategorySelector>(container, "selector");
    if (_selector) {
        _selector->setViewModel(_viewModel);
        _selector->setCategory(_category);
        // Set after the first selection, which only records the category.
        _selector->onCategoryChanged = weakly(this, [this](unsigned category) {
            _category = category;
            updateGachaListViewVisible();
        });
    }
    addBGLayer(content);
}

// `done` travels through every retry, and hears false when the player cancels or the unpacking
// fails. It is called without a check, so it must not be empty. Each attempt begins its own
// loading display and the callback that answers ends it, so a retry starts from a balanced state.
void GachaTopScene::sendGachaAssetDownloadRequest(std::function<void(bool)> done)
{
    beginShortLoadingWithoutUILock();
    const auto failed = weakly(this, [this, done](ErrorCategoryCodeId) {
        endShortLoadingWithoutUILock();
        showMessageDialogRetryCancel(
            "エラー", "ガチャの情報を取得できませんでした。\n電波の良い所でもう一度お試しください。",
            weakly(this, [this, done] { sendGachaAssetDownloadRequest(done); }), [done] { done(false); });
    });
    const auto found = weakly(this, [this, done](const std::string& path) {
        endShortLoadingWithoutUILock();
        // A visit before unpacked it and removed it.
        if (!engine::files().exists(path))
            return done(true);
        _unpack(path, done);
    });
    Model::Assets::AssetHelper::checkFile(Archive, found, failed);
}

// Begins a loading display of its own, because the one for the check has ended by now. Removing
// the archive after success is what lets the next visit skip this step; an archive that stays in
// place is unpacked again whenever the check hands back its path.
void GachaTopScene::_unpack(const std::string& archive, std::function<void(bool)> done)
{
    beginShortLoadingWithoutUILock();
    Model::Assets::AssetDownloadManager::AsyncUnZip(
        archive, Model::context().system.dataFolder, weakly(this, [this, archive, done](bool ok) {
            endShortLoadingWithoutUILock();
            if (ok) {
                // Only the downloaded copy goes; one that came with the game stays where it was installed.
                if (archive == Model::context().system.dataFolder + Archive)
                    engine::FileSystem::remove(archive);
                return done(true);
            }
            // Fetched again on the next visit.
            Model::Repository::DownloadedFileAssetRepository::getInstance()->AddAssetData(Archive, 0);
            done(false);
        }));
}

void GachaTopScene::sendGachaAllGetRequest(std::function<void(bool)> done)
{
    sendRequest(
        [this, done](const RequestEnd& end) {
            // `end` serves twice: inside the callback it decides whether the answer may be used,
            // and as the last argument it hears system events.
            _viewModel->requestUpdateGacha(weakly(this,
                                                  [this, done, end](bool ok, const Model::Dto::ErrorCodeDto& result) {
                                                      if (!end(ok, result))
                                                          return;
                                                      updateGachaListView();
                                                      // Comes after the lists, because the selector may
                                                      // fall back to another category, and the list to
                                                      // show for it has to exist by then.
                                                      updateGachaCategorySelector();
                                                      Maybe::call(done, true);
                                                  }),
                                           end);
        },
        [done] { Maybe::call(done, false); });
}

// Builds every list anew from the view model. The old views have to leave their parent first,
// since clearing the map only drops the references held here.
void GachaTopScene::updateGachaListView()
{
    for (auto& [category, list] : _lists)
        if (list)
            list->removeFromParent();
    _lists.clear();
    for (const unsigned category : _viewModel->getCategories()) {
        const GachaTopViewModel::Gachas* gachas = _viewModel->getGachaByCategoryId(category);
        if (!gachas)
            continue;
        auto* list = engine::makeWithInit<View::GachaListView>(category, *gachas);
        // A list that could not be made still takes its entry, as null, so each loop over `_lists`
        // has to allow for null.
        const auto [entry, isNew] = _lists.try_emplace(category, list);
        if (!list || !isNew)
            continue;
        list->onDetail = weakly(this, &GachaTopScene::showGachaDetailDialog);
        list->onDraw = weakly(this, [this](unsigned gachaId, unsigned, const GachaSettingDtoVM& setting) {
            playGacha(gachaId, setting);
        });
        if (_listContainer)
            _listContainer->addChild(list);
    }
    updateGachaListViewVisible();
}

// The lists of all categories stay attached and only their visibility changes, so a switch needs
// no rebuild. With lists 1, 2 and 3 and category 2, lists 1 and 3 are hidden; with category 0 all
// three are, until the selector picks one.
void GachaTopScene::updateGachaListViewVisible()
{
    for (auto& [category, list] : _lists)
        Maybe::setVisible(list.get(), category == _category);
}

void GachaTopScene::updateGachaCategorySelector()
{
    if (!_selector)
        return;
    _selector->updateView();
    // The category asked for may be 0, or may be absent from the new list. Without the fallback no
    // list would be visible.
    if (!_selector->selectedCategoryExists())
        _selector->setCategoryFirst();
}

// The gacha is looked up at the moment of the tap; one that is no longer listed opens nothing.
void GachaTopScene::showGachaDetailDialog(unsigned gachaId)
{
    const ViewModel::GachaDtoVM* gacha = _viewModel->getGachaById(gachaId);
    GachaDetailLayer* dialog = gacha ? GachaDetailLayer::create(*gacha) : nullptr;
    if (!dialog)
        return;
    dialog->setCloseCallback(weakly(this, [this, dialog] { removeTopLayer(dialog); }));
    addTopLayer(dialog);
}

void GachaTopScene::playGacha(unsigned gachaId, const GachaSettingDtoVM& setting)
{
    // `title` and `message` test the same conditions as `enable`, so here they carry the shortage,
    // and below they carry the confirmation.
    if (!setting.enable())
        return showMessageDialogOkOnly(setting.title(), setting.message());
    // Only the ids go into the callback. The dialog outlasts this call, and the setting behind the
    // reference may be gone when the player confirms; `_draw` looks it up again.
    const unsigned settingId = setting.id;
    showMessageDialog(setting.title(), setting.message(), {},
                      weakly(this, [this, gachaId, settingId] { _draw(gachaId, settingId); }));
}

void GachaTopScene::_draw(unsigned gachaId, unsigned settingId)
{
    const auto draw = _viewModel->drawOf(gachaId, settingId);
    if (!draw)
        return;
    // Captures the category and not the screen, as does `again`, which runs when the presentation
    // has already replaced this scene.
    const auto drawn = [category = draw->category](const Model::Dto::GachaDataDto& result) {
        const auto again = [category](GachaAnimationScene*) {
            if (engine::Scene* scene = createScene(category))
                engine::director().replaceScene(scene);
        };
        // A result that yields no items has nothing to present, so the player goes straight to a
        // fresh gacha screen.
        const GachaParam param = GachaDataDtoHelper::createGachaParam(result, category);
        engine::Scene* show =
            param.items.empty() ? createScene(category) : GachaAnimationScene::createScene(param, again);
        if (show)
            engine::director().replaceScene(show);
    };
    sendRequest(
        [request = draw->request, drawn](const RequestEnd& end) {
            request->send(
                [end, drawn](bool ok, const Model::Dto::GachaDataDto& result, const Model::Dto::ErrorCodeDto& error) {
                    if (end(ok, error))
                        drawn(result);
                },
                end);
        },
        // Given up on, the draw may still have been made: the prices show what the player owns now.
        weakly(this, [this] {
            // The refresh must come first, because the views are built from the view model's new
            // entries. The selector needs no update: the categories come from the same fetched
            // list as before.
            _viewModel->refreshOwned();
            updateGachaListView();
        }));
}

} // namespace QVN

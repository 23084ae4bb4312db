/*
 * Runs the dialog in which a hunter puts on a saved set or overwrites one. Data flows one way:
 * _readDecks fills _decks, updateViewParam turns _decks and _hunter into _items, and updateView
 * hands _items to the layer, so a change has to pass through all three steps to be seen. Opening
 * does this behind a short loading and resets invalid sets in a chain before it fills the cards. A
 * press on a card takes OnceKey, asks through a dialog and sends a request; success reads the
 * stored state anew, and a request that was given up ends in _showTheServers.
 */
#include "game/features/equipment/sets/EquipMysetDialogScene.h"

#include "game/model/api/EquipRequests.h"
#include "game/model/equipment/EquipItemDataHelper.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::DeckDto;
using Model::Dto::EquipType;
using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterDto;
using Model::Dto::HunterEquipDto;
namespace EquipLogic = Model::EquipLogic;
namespace API = Model::API;

namespace {

// Shared by the card buttons, the close button and updateHunterDecks: whoever takes it first shuts
// the others out until resetFirst.
constexpr uint32_t OnceKey = BaseScene::OneTouchKey;
// Taken by initView and not released in this file, so a repeated call adds no second layer.
constexpr uint32_t ViewBuiltKey = 103;
/// The order of a card's pictures.
constexpr EquipType CardSlots[] = {EquipType::Weapon, EquipType::Head, EquipType::Body,
                                   EquipType::Feet,   EquipType::Back, EquipType::Accessory};

// Sets are indexed from 0 here, while the deck requests count from 1: index 0 is sent as 1 and
// index 9 as 10.
unsigned deckIdOf(unsigned set)
{
    return set + 1;
}

} // namespace

// Calls exactly one of `yes` and `no`, once, before it returns. equipMyset depends on this: it
// holds OnceKey by then, and the two callbacks are what leads to its release.
void EquipMysetDialogScene::checkAbleToEquip(const DeckDto& deck, const std::string& name, const Message& yes,
                                             const Message& no)
{
    const auto& set = deck.equips;
    // The order decides which message wins. A set with a deleted helmet and a weapon under repair
    // is refused for the deleted piece, because deleted pieces are looked for before repairs.
    if (EquipLogic::isDeleted(set.weapon))
        return no("登録されている武器が存在しないため、" + name + "は装備することができません。");
    if (!EquipLogic::isExists(set.weapon))
        return no("武器が登録されていないため、" + name + "は装備することができません。");
    if (EquipLogic::anyOfHunterEquips(set, EquipLogic::isDeleted))
        return no("登録されている装備が存在しないため、" + name + "は装備することができません。");
    if (EquipLogic::isRepairing(set.weapon))
        return no("登録されている武器が現在鍛錬中のため、" + name + "は装備することができません。");
    // The weapon has passed by now, so this concerns the other pieces: one under repair does not
    // refuse the set, but the player is told that it stays off.
    if (EquipLogic::anyOfHunterEquips(set, EquipLogic::isRepairing))
        return yes(name + "に登録されている装備をハンターに装備します。よろしいですか？\n※鍛錬中の装備が含まれます。"
                          "鍛錬中の装備は装備されません。");
    yes(name + "に登録されている装備をハンターに装備します。\nよろしいですか？");
}

bool EquipMysetDialogScene::init(const HunterDto& hunter, const Report& loaded, const Report& registered,
                                 const Report& closed)
{
    if (!BaseScene::init())
        return false;
    _hunter = hunter;
    _loaded = loaded;
    _registered = registered;
    _closed = closed;
    startShortLoading();
    // The reading runs from a timer once init has returned. The steps are nested because each
    // needs the one before: the items are built from the decks, and updateView reaches nothing
    // until initView has made the layer. It comes last, after the resets, so that a set about to
    // be wiped is not shown first.
    scheduleOnce("EquipMysetDialogScene::init()-1", 0.001f, weakly(this, [this] {
                     stopShortLoading();
                     updateHunterDecks(weakly(this, [this] {
                         _items.resize(Model::Dto::HunterDeckDto::DeckCount);
                         updateViewParam(weakly(this, [this] {
                             initView();
                             resetInvalidMyset(0, weakly(this, &EquipMysetDialogScene::updateView));
                         }));
                     }));
                 }));
    addBlackOut(getMainLayer());
    return true;
}

// Replaces _decks and then calls `done`, which may be empty. Rows from the server and rows from
// memory both pass through getHunterDeckDtoDetailData before they are stored, and `done` is not
// told which of the two it got. Callers start and stop the loading themselves, and OnceKey is left
// alone.
void EquipMysetDialogScene::_readDecks(const Callback& done)
{
    const auto store = weakly(this, [this, done](const Model::Dto::HunterDeckDto& decks) {
        _decks = decks;
        Maybe::call(done);
    });
    const auto complete = [store](const Model::Dto::HunterDeckDto& decks) {
        Model::Helper::DeckDtoHelper::getHunterDeckDtoDetailData(decks, store);
    };
    // Without the server the sets in memory are shown, so that the dialog can still be closed.
    Model::HunterDecksModel::getInstance()->GetHunterDecks(
        complete, [complete](const ErrorCodeDto&) { complete(Model::HunterDecksModel::getInstance()->rows()); });
}

// Reads the hunter first and the sets second, since updateViewParam needs both: the gender comes
// from _hunter, the pieces from _decks. When the hunter cannot be read, the loading stops, the
// cards stay as they were and `then` is not called, so `then` may rely on a freshly read _hunter.
void EquipMysetDialogScene::_showTheServers(const Callback& then)
{
    // Given up once what it did is settled, a load, an overwrite or a reset whose answer was lost may have been made:
    // the hunter that the dialog hands back and the sets that it shows are the server's, or the equip screen would
    // send the set from before anew.
    startShortLoading();
    Model::HunterModel::getInstance()->GetHunter(weakly(this,
                                                        [this, then](const HunterDto& stored) {
                                                            _hunter = stored;
                                                            _readDecks(weakly(this, [this, then] {
                                                                updateViewParam(weakly(this, [this, then] {
                                                                    updateView();
                                                                    stopShortLoading();
                                                                    Maybe::call(then);
                                                                }));
                                                            }));
                                                        }),
                                                 weakly(this, [this](const ErrorCodeDto&) { stopShortLoading(); }));
}

namespace {

/// The pieces of the set, in their places, are those that the hunter wears.
bool wears(const HunterDto& hunter, const DeckDto& deck)
{
    // The ids come in a fixed order, so comparing two vectors compares place by place, and an
    // empty place matches only an empty one. The subs follow the six main pieces: two subs give 8
    // ids and three give 9, which are unequal at once. The same subs in another order are unequal
    // too.
    const auto ids = [](const Model::Dto::EquipsListDto& set) {
        std::vector<std::optional<uint32_t>> ids{set.weapon.id, set.accessory.id, set.head.id,
                                                 set.body.id,   set.back.id,      set.feet.id};
        for (const auto& sub : set.subs)
            ids.push_back(sub.id);
        return ids;
    };
    return ids(hunter.hunter_equips) == ids(deck.equips);
}

} // namespace

// Reads the sets under OnceKey and a short loading. If the key is already taken it returns without
// calling `done`, so code that holds the key must not wait for it.
void EquipMysetDialogScene::updateHunterDecks(const Callback& done)
{
    if (!first(OnceKey))
        return;
    startShortLoading();
    _readDecks(weakly(this, [this, done] {
        // Freed before `done` runs, because `done` may lead to resetInvalidMyset, whose next round
        // calls updateHunterDecks and needs the key again.
        resetFirst(OnceKey);
        stopShortLoading();
        Maybe::call(done);
    }));
}

// Rebuilds the cards from _decks and _hunter. The layer works on its own copy and keeps showing
// the old one until updateView. `done` is called before this returns.
void EquipMysetDialogScene::updateViewParam(const Callback& done)
{
    _items.resize(Model::Dto::HunterDeckDto::DeckCount);
    for (unsigned set = 0; set < _items.size(); ++set) {
        const DeckDto& deck = _decks.decks[set];
        auto& item = _items[set];
        item.title = deck.name;
        item.equipEnabled = EquipLogic::ableToEquip(deck);
        for (size_t place = 0; place < std::size(CardSlots); ++place) {
            // The pointer is dereferenced at once, so a type added to CardSlots must have a place
            // in the set. The thumbnail names in EquipMysetItemView and the size of its array have
            // to change along with it.
            const HunterEquipDto& slot = *deck.equips.hunterEquipDtoByEquipType(CardSlots[place]);
            item.thumbnails[place] =
                EquipLogic::isExists(slot)
                    ? View::Common::EquipThumbnailViewParam{.equipId = slot.equip_id,
                                                            .gender = static_cast<unsigned>(_hunter.gender)}
                    : View::Common::EquipThumbnailViewParam{.gender = 1, .blank = true};
        }
        // The handlers hold the index and not the deck, so a press acts on what _decks holds at
        // that moment, even after a reload.
        item.onEquip = weakly(this, [this, set](View::EquipMysetItemView*) { equipMyset(set); });
        item.onRegister = weakly(this, [this, set](View::EquipMysetItemView*) { registerMyset(set); });
    }
    Maybe::call(done);
}

// Does nothing until initView has made the layer. Each refresh also takes the list back to its
// top.
void EquipMysetDialogScene::updateView()
{
    if (_layer)
        _layer->updateView({_items});
}

void EquipMysetDialogScene::initView()
{
    if (!first(ViewBuiltKey))
        return;
    View::EquipMysetLayer* layer = View::EquipMysetLayer::create();
    if (!layer)
        return;
    // Closing takes OnceKey and does not give it back, so a second tap reports nothing. The hunter
    // goes along because a load may have replaced the one given to init.
    layer->onPressButtonClose = weakly(this, [this](View::EquipMysetLayer*) {
        if (first(OnceKey))
            Maybe::call(_closed, this, _hunter);
    });
    _layer = layer;
    getMainLayer()->addChild(layer, 0);
}

// Finds the next set from `start` on that needs a reset and handles that one alone; later ones are
// reached by calling itself with set + 1 after the reload. With indices 2 and 5 invalid, the first
// call sends deck id 3, the second starts at 3 and sends 6, and the third runs from 6 to the end
// and calls `done`. Moving on each time also ends the chain if a set is still invalid after its
// reset.
void EquipMysetDialogScene::resetInvalidMyset(unsigned start, const Callback& done)
{
    unsigned set = start;
    while (set < _decks.decks.size() && !EquipLogic::shouldReset(_decks.decks[set]))
        ++set;
    if (set >= _decks.decks.size())
        return Maybe::call(done);
    const std::string& name = _decks.decks[set].name;
    // The button type is not looked at: the notice only informs, and the reset follows its answer.
    const auto pressed = weakly(this, [this, set, done](SimpleDialogScene*, DialogButtonType) {
        getManagingSubDirector()->popSubScene();
        sendRequest(
            [this, set, done](const RequestEnd& end) {
                const auto answered = [this, set, done, end](bool ok, const ErrorCodeDto& error) {
                    // `end` hears the outcome first and decides whether to go on. The sets are
                    // read again before the next search, so that it does not work on rows from
                    // before the reset.
                    if (!end(ok, error))
                        return;
                    updateHunterDecks(weakly(this, [this, set, done] {
                        updateViewParam(weakly(this, [this, set, done] { resetInvalidMyset(set + 1, done); }));
                    }));
                };
                API::HunterDeckResetRequest(_hunter.id, deckIdOf(set)).send(weakly(this, answered), end);
            },
            // Given up, the chain ends here, and the later sets stay as they are until the dialog opens again; but
            // the reset may have been made, so the sets shown are the server's rather than none or those from before.
            weakly(this, [this] { _showTheServers(); }));
    });
    if (SubScene* notice = SimpleDialogScene::createSubScene(
            getManagingSubDirector(), SimpleDialogLayer::TypeOk, "確認",
            name + "に登録されている武器が存在しません。\n" + name + "を初期化します。",
            SimpleDialogScene::ButtonFunction(pressed)))
        getManagingSubDirector()->pushSubScene(notice);
}

// Calls neither `yes` nor `no` for an index out of range, so a caller that holds a key must test
// the index first, as equipMyset does.
void EquipMysetDialogScene::checkAbleToEquip(unsigned set, const Message& yes, const Message& no) const
{
    if (set < _decks.decks.size())
        checkAbleToEquip(_decks.decks[set], _decks.decks[set].name, yes, no);
}

// Expects OnceKey to be held and frees it on any answer, or at once if no dialog could be made;
// otherwise the buttons would stay dead. Cancel ends there: nothing is sent and neither callback
// runs. After OK, `succeeded` runs once `end` accepts the result, and `givenUp` is left to
// sendRequest.
void EquipMysetDialogScene::_confirmAndSend(
    const std::string& message, const std::function<void(const std::function<void(bool, const ErrorCodeDto&)>&)>& send,
    const Callback& succeeded, const Callback& givenUp)
{
    const auto pressed = weakly(this, [this, send, succeeded, givenUp](SimpleDialogScene*, DialogButtonType button) {
        resetFirst(OnceKey);
        getManagingSubDirector()->popSubScene();
        if (button != SimpleDialogLayer::ButtonOk)
            return;
        sendRequest(
            [send, succeeded](const RequestEnd& end) {
                send([end, succeeded](bool ok, const ErrorCodeDto& error) {
                    if (end(ok, error))
                        succeeded();
                });
            },
            givenUp);
    });
    if (SubScene* dialog =
            SimpleDialogScene::createSubScene(getManagingSubDirector(), SimpleDialogLayer::TypeOkCancel, "確認",
                                              message, SimpleDialogScene::ButtonFunction(pressed)))
        getManagingSubDirector()->pushSubScene(dialog);
    else
        resetFirst(OnceKey);
}

// Puts a set on in two requests: the load, then a read of the hunter, whose result is what _loaded
// receives.
void EquipMysetDialogScene::equipMyset(unsigned set)
{
    // The index is tested before the key is taken, so a stray index leaves the buttons usable.
    if (set >= _decks.decks.size() || !first(OnceKey))
        return;
    const auto no = weakly(this, [this](const std::string& message) {
        const auto pressed = weakly(this, [this](SimpleDialogScene*, DialogButtonType) {
            resetFirst(OnceKey);
            getManagingSubDirector()->popSubScene();
        });
        if (SubScene* dialog =
                SimpleDialogScene::createSubScene(getManagingSubDirector(), SimpleDialogLayer::TypeOk, "エラー",
                                                  message, SimpleDialogScene::ButtonFunction(pressed)))
            getManagingSubDirector()->pushSubScene(dialog);
        else
            resetFirst(OnceKey);
    });
    const auto yes = weakly(this, [this, set](const std::string& message) {
        const auto send = weakly(this, [this, set](const std::function<void(bool, const ErrorCodeDto&)>& end) {
            // `end` serves directly as the success handler. A failure brings an error but no flag,
            // so it is wrapped as end(false, error).
            API::HunterDeckLoadRequest(_hunter.id, deckIdOf(set)).send(end, [end](const ErrorCodeDto& error) {
                end(false, error);
            });
        });
        // The hunter that the load made, read before the dialog hands it back.
        const auto loaded = weakly(this, [this] {
            // This request holds nothing but the read, so a failure here does not send the load a
            // second time.
            sendRequest(
                [this](const RequestEnd& end) {
                    Model::HunterModel::getInstance()->GetHunter(weakly(this,
                                                                        [this, end](const HunterDto& stored) {
                                                                            if (!end(true, {}))
                                                                                return;
                                                                            _hunter = stored;
                                                                            Maybe::call(_loaded, this, _hunter);
                                                                        }),
                                                                 end);
                },
                weakly(this, [this] { _showTheServers(); }));
        });
        // Given up where the server loaded the set, the dialog hands the hunter back as a load does.
        const Callback givenUp = weakly(this, [this, set] {
            // Whether the load took effect is judged from the reloaded state: _loaded is called if
            // the hunter now wears the pieces of the set, otherwise the dialog just stays with the
            // fresh cards.
            _showTheServers(weakly(this, [this, set] {
                if (set < _decks.decks.size() && wears(_hunter, _decks.decks[set]))
                    Maybe::call(_loaded, this, _hunter);
            }));
        });
        _confirmAndSend(message, send, loaded, givenUp);
    });
    checkAbleToEquip(set, yes, no);
}

// Overwrites a set after a question. Its old content is not checked, unlike in equipMyset, since
// it is about to be replaced.
void EquipMysetDialogScene::registerMyset(unsigned set)
{
    if (set >= _decks.decks.size() || !first(OnceKey))
        return;
    // A reference into _decks, good until the sets are read again: it serves the message below and
    // is not captured.
    const std::string& name = _decks.decks[set].name;
    const auto send = weakly(this, [this, set](const std::function<void(bool, const ErrorCodeDto&)>& end) {
        API::HunterDeckRegisterRequest(_hunter.id, deckIdOf(set)).send(end, [end](const ErrorCodeDto& error) {
            end(false, error);
        });
    });
    const auto registered = weakly(this, [this] {
        startShortLoading();
        // Called directly and not through updateHunterDecks, so the refresh cannot be dropped
        // because OnceKey is taken, and the loading lasts until the new cards are shown.
        _readDecks(weakly(this, [this] {
            updateViewParam(weakly(this, [this] {
                updateView();
                stopShortLoading();
                Maybe::call(_registered, this, _hunter);
            }));
        }));
    });
    _confirmAndSend("ハンターの現在の装備・サブ装備で" + name + "を上書きします。\nよろしいですか？", send, registered,
                    weakly(this, [this] { _showTheServers(); }));
}

} // namespace QVN

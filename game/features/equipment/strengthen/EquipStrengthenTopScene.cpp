/*
 * Runs the strengthening of one piece: it holds the target, the materials, the gender and the
 * zeny, and draws a preview from them. The two lists and the confirmation are pushed on top of
 * this screen and report back through callbacks, which change the state, redraw and pop. Once
 * confirmed, the request is sent and the piece is read again, and then the animation, the result
 * and a new copy of this screen replace one another. If the request is given up on, the screen
 * stays and is brought in line with the tables.
 */
#include "game/features/equipment/strengthen/EquipStrengthenTopScene.h"

#include "game/features/equipment/strengthen/EquipStrengthenSelectScenes.h"
#include "game/features/equipment/strengthen/StrengthenResultScenes.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

using namespace Model;

namespace {

// A player without a zeny row counts as having 0.
unsigned zenyOf(const HunterItemsModel::Rows& items)
{
    const Dto::HunterItemDto* zeny = HunterItemsModel::FindItem(items, ItemId::Zeny);
    return zeny ? zeny->quantity : 0;
}

} // namespace

// Reads the equips, the hunter and the items one after the other, under one loading that ends with
// the last. The layer is built only then, because the preview needs the target, the gender and the
// zeny together.
bool EquipStrengthenTopScene::_init(std::optional<unsigned> id, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    beginShortLoading();
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, id, back](const auto& owned) {
        setTitle("装備合成", callbackWrapper(back));
        _back = back;
        _materials.clear();
        // An id that is no longer owned is treated like no id, so the screen opens without a
        // target.
        _target = id && owned.contains(*id) ? id : std::nullopt;
        HunterModel::getInstance()->GetHunter(weakly(this, [this](const Dto::HunterDto& hunter) {
            _gender = static_cast<unsigned>(hunter.gender);
            HunterItemsModel::getInstance()->GetHunterItems(weakly(this, [this](const auto& items) {
                endShortLoading();
                _zeny = zenyOf(items);
                _updateViewParam();
                _layer = View::StrengthenTopContentLayer::create();
                if (!_layer)
                    return;
                _layer->strengthenPressCallback = weakly(this, [this](auto*) { _onPressStrengthenButton(); });
                _layer->baseSelectPressCallback = weakly(this, [this](auto*) { _gotoSelectTargetScene(); });
                addContentLayer(_layer);
                _updateView();
            }));
        }));
    }));
    return true;
}

void EquipStrengthenTopScene::_updateViewParam()
{
    // The preview is made from scratch each time, which discards the slots' callbacks, so they
    // have to be attached again after it. Whichever slot is pressed opens the same list.
    _param = Strengthen::previewParam(_target, _materialIds(), _gender, _zeny, Strengthen::Tables::current());
    for (auto& slot : _param.resource.slots)
        slot.onPress = weakly(this, [this](View::StrengthenResourceView*) { _gotoSelectResourceScene(); });
}

void EquipStrengthenTopScene::_updateView()
{
    if (_layer)
        _layer->updateView(_param);
}

// Reads the flags that setResourceHunterEquips stored with each material, so it is as current as
// the last call of that method. The confirmation asks for both flags.
bool EquipStrengthenTopScene::rareItemInResource() const
{
    return std::ranges::any_of(_materials, &Material::rare);
}

bool EquipStrengthenTopScene::mysetEquipInResource() const
{
    return std::ranges::any_of(_materials, &Material::inSet);
}

// Replaces the materials by those of the given ids that still exist and are visible, in the given
// order. The decks are read first to learn which pieces belong to a set, then the equips table.
// done is called last, after the redraw, so a caller can pass the closing of a list and reveal a
// screen that is already up to date.
void EquipStrengthenTopScene::setResourceHunterEquips(const std::vector<unsigned>& ids, std::function<void()> done)
{
    beginShortLoading();
    HunterDecksModel::getInstance()->GetHunterDecks(weakly(this, [this, ids, done](const Dto::HunterDeckDto& decks) {
        // Collected by value into a set of ids, as the decks are not at hand any more when the
        // second read answers. Slots without an id hold no piece and are passed over.
        std::unordered_set<unsigned> inSets;
        EquipLogic::forEachHunterDecks(decks, [&](const Dto::DeckDto& deck) {
            EquipLogic::forEachHunterEquip(deck.equips, [&](const Dto::HunterEquipDto& slot) {
                if (slot.id)
                    inSets.insert(*slot.id);
            });
        });
        HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, ids, done, inSets](const auto& owned) {
            endShortLoading();
            const Strengthen::Tables tables = Strengthen::Tables::current();
            _materials.clear();
            for (const unsigned id : ids) {
                const auto piece = owned.find(id);
                const Dto::EquipDto* equip = piece == owned.end() ? nullptr : tables.equipOf(piece->second);
                // Rare starts above rarity 2: a piece of rarity 2 is not flagged, one of rarity 3
                // is.
                if (equip && EquipLogic::isVisible(piece->second))
                    _materials.push_back({id, equip->rarity > 2, inSets.contains(id)});
            }
            _updateViewParam();
            _updateView();
            Maybe::call(done);
        }));
    }));
}

std::vector<unsigned> EquipStrengthenTopScene::_materialIds() const
{
    std::vector<unsigned> ids;
    for (const Material& material : _materials)
        ids.push_back(material.id);
    return ids;
}

// Opens a scene above this one and gives its maker the callback that closes it again. The
// one-touch key is taken before the scene is made and stays taken until close, so a second press
// in between opens nothing.
void EquipStrengthenTopScene::_push(const std::function<SubScene*(SubDirector*, Callback close)>& make)
{
    // On the director that holds this screen, which then leaves the stage and comes back with its frame.
    SubDirector* director = getManagingSubDirector();
    if (!director || !first(OneTouchKey))
        return;
    // Captures this bare, so the callers wrap whatever calls it in weakly. The key is released
    // before the pop, which makes the buttons usable when this screen returns.
    const Callback close = [this, director] {
        resetFirst(OneTouchKey);
        director->popSubScene();
    };
    if (SubScene* pushed = make(director, close))
        director->pushSubScene(pushed);
    else
        resetFirst(OneTouchKey);
}

void EquipStrengthenTopScene::_gotoSelectTargetScene()
{
    _push([this](SubDirector* director, Callback close) {
        const auto select = weakly(this, [this, close](EquipStrengthenSelectScene*, unsigned id) {
            // Choosing the same piece again keeps the materials, while another one clears them, as
            // they were picked for the former target. An empty target differs from every id, so
            // the first choice always counts as a change.
            if (id != _target) {
                _target = id;
                _materials.clear();
                _updateViewParam();
                _updateView();
            }
            close();
        });
        return EquipStrengthenSelectScene::createSubScene(
            director, _materialIds(), weakly(this, [close](EquipStrengthenSelectScene*) { close(); }), select);
    });
}

void EquipStrengthenTopScene::_gotoSelectResourceScene()
{
    _push([this](SubDirector* director, Callback close) {
        const auto decide =
            weakly(this, [this, close](EquipStrengthenSelectResourceScene*, const std::vector<unsigned>& chosen) {
                // close is handed on instead of called here, so the list stays up until the decks
                // and the equips have been read and the new materials are drawn.
                setResourceHunterEquips(chosen, close);
            });
        return EquipStrengthenSelectResourceScene::createSubScene(
            director, _target.value_or(0), _materialIds(),
            weakly(this, [close](EquipStrengthenSelectResourceScene*) { close(); }), decide);
    });
}

void EquipStrengthenTopScene::_onPressStrengthenButton()
{
    _push([this](SubDirector* director, Callback close) {
        const auto ok = weakly(this, [this, close](StrengthenConfirmDialogScene*) {
            // Closing comes first because it releases the one-touch key, which
            // _gotoStrengthenAnimationScene has to take later. With the key still held, the
            // animation would not open after a successful request.
            close();
            _strengthen();
        });
        return StrengthenConfirmDialogScene::createSubScene(
            director, rareItemInResource(), mysetEquipInResource(), ok,
            weakly(this, [close](StrengthenConfirmDialogScene*) { close(); }));
    });
}

// Takes copies of the target and the materials, sends the request, reads the target again and
// passes both states on to the animation. It does nothing without a target, without materials or
// if the target is missing from the table.
void EquipStrengthenTopScene::_strengthen()
{
    if (!_target || _materials.empty())
        return;
    const Strengthen::Tables tables = Strengthen::Tables::current();
    const auto found = tables.owned.find(*_target);
    if (found == tables.owned.end())
        return;
    // A copy, since the row in the table changes with the strengthening and the animation and the
    // result need the old state beside the new one.
    const Dto::HunterEquipDto before = found->second;
    // The pieces fed are gone once the answer is in, so their pictures are taken now.
    std::vector<Dto::HunterEquipDto> fed;
    for (const Material& material : _materials) {
        if (const auto piece = tables.owned.find(material.id); piece != tables.owned.end())
            fed.push_back(piece->second);
    }
    _upgradeRequest(weakly(this, [this, before, fed](const Dto::EquipUpgradeRequestResponseDto& answer) {
        // The answer raised the table's revision: this read fetches the piece as it is now.
        beginShortLoading();
        HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, before, fed, answer](const auto& owned) {
            endShortLoading();
            const auto after = owned.find(*_target);
            // Without the target there is nothing to animate, so the screen starts over with no
            // piece chosen.
            if (after == owned.end())
                return _reopen(std::nullopt);
            // The tables are taken anew here, as those from before the request no longer match.
            const auto animation = Strengthen::animationParam(before, after->second, fed, answer.success_type, _gender,
                                                              Strengthen::Tables::current());
            _gotoStrengthenAnimationScene(animation, before, after->second, answer.success_type);
        }));
    }));
}

// Needs a target, which _strengthen has checked. onSuccess runs only if the request's end accepts
// the outcome.
void EquipStrengthenTopScene::_upgradeRequest(std::function<void(const Dto::EquipUpgradeRequestResponseDto&)> onSuccess)
{
    // Built once, with the ids as they are now. The shared pointer keeps the request alive for as
    // long as the sending function is held, and each run of that function sends this same request.
    auto upgrade = std::make_shared<API::EquipUpgradeRequest>(Dto::EquipUpgradeRequestDto{*_target, _materialIds()});
    sendRequest(
        [upgrade, onSuccess](const RequestEnd& end) {
            upgrade->send(
                [end, onSuccess](bool ok, Dto::EquipUpgradeRequestResponseDto& answer,
                                 const Dto::ErrorCodeDto& result) {
                    if (end(ok, result))
                        onSuccess(answer);
                },
                end);
        },
        weakly(this, &EquipStrengthenTopScene::_showTablesAsTheyAre));
}

void EquipStrengthenTopScene::_showTablesAsTheyAre()
{
    // Given up on, the strengthening may still have been made: the pieces that it used up are gone from the tables,
    // and the zeny are what is left.
    HunterItemsModel::getInstance()->GetHunterItems(weakly(this, [this](const auto& items) {
        _zeny = zenyOf(items);
        HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this](const auto& owned) {
            // The target is checked here and the materials in setResourceHunterEquips, which drops
            // those that are gone and redraws with the new zeny as well. If 5 and 8 were fed and
            // both are gone, no material is left.
            if (_target && !owned.contains(*_target))
                _target.reset();
            setResourceHunterEquips(_materialIds(), {});
        }));
    }));
}

void EquipStrengthenTopScene::_gotoStrengthenAnimationScene(const EquipAnimationParam& animation,
                                                            const Dto::HunterEquipDto& before,
                                                            const Dto::HunterEquipDto& after, UpgradeSuccessType type)
{
    SubDirector* director = getManagingSubDirector();
    if (!director || !first(OneTouchKey))
        return;
    // Both closures carry copies and no this, because this screen is replaced when the animation
    // starts. The last one opens a new screen with the same target, which reads everything again
    // and starts without materials.
    const auto ended = [director, target = _target, back = _back, before, after, type](EquipAnimationScene*) {
        const auto close = [director, target, back](EquipStrengthenResultScene*) {
            director->replaceSubScene(EquipStrengthenTopScene::createSubScene(director, target, back));
        };
        director->replaceSubScene(EquipStrengthenResultScene::createSubScene(director, type, before, after,
                                                                             EquipStrengthenResultScene::Close(close)));
    };
    director->replaceSubScene(
        EquipAnimationScene::createSubScene(director, animation, EquipAnimationScene::EndCallback(ended)));
}

void EquipStrengthenTopScene::_reopen(std::optional<unsigned> target)
{
    // Uses the current back callback, so the new screen returns to the same place as this one.
    if (SubDirector* director = getManagingSubDirector())
        director->replaceSubScene(createSubScene(director, target, _back));
}

} // namespace QVN

// The ten saved sets: put one on the hunter, or overwrite one with what the hunter wears. On opening, each set whose
// weapon is gone is reset on the server, one after the other, each after a notice.
#pragma once

#include "game/features/equipment/sets/EquipSetViews.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterEquipDto.h"
#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace QVN {

class EquipMysetDialogScene : public BaseScene, public SubSceneHelper<EquipMysetDialogScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipMysetDialogScene";
    using Report = std::function<void(EquipMysetDialogScene*, const Model::Dto::HunterDto&)>;
    using Message = std::function<void(const std::string&)>;

    /// Whether set `deck` named `name` may be put on: `yes` or `no` hears the message to show.
    static void checkAbleToEquip(const Model::Dto::DeckDto& deck, const std::string& name, const Message& yes,
                                 const Message& no);

    using BaseScene::init;
    using SubSceneHelper::create;
    /// Any of the three may be empty.
    bool init(const Model::Dto::HunterDto& hunter, const Report& loaded, const Report& registered,
              const Report& closed);
    bool HandleEvent(const std::shared_ptr<const System::Event>&) { return true; }

    const Model::Dto::HunterDeckDto& getHunterDecks() const { return _decks; }
    const std::vector<View::EquipMysetItemView::Param>& getViewParam() const { return _items; }

    void updateHunterDecks(const Callback& done);
    void updateViewParam(const Callback& done);
    void updateView();
    void initView();
    void resetInvalidMyset(unsigned start, const Callback& done);
    void equipMyset(unsigned set);
    void registerMyset(unsigned set);
    void checkAbleToEquip(unsigned set, const Message& yes, const Message& no) const;

private:
    void _readDecks(const Callback& done);
    /// The stored hunter and sets, after a request that was given up.
    void _showTheServers(const Callback& then = {});
    /// Asks, and sends once the player agrees; `send` gets the request's end.
    void
    _confirmAndSend(const std::string& message,
                    const std::function<void(const std::function<void(bool, const Model::Dto::ErrorCodeDto&)>&)>& send,
                    const Callback& succeeded, const Callback& givenUp);

    Model::Dto::HunterDto _hunter;
    Model::Dto::HunterDeckDto _decks;
    std::vector<View::EquipMysetItemView::Param> _items;
    engine::Ref<View::EquipMysetLayer> _layer;
    Report _loaded, _registered, _closed;
};

} // namespace QVN

// The view models behind the hunter status screens: the other hunter shown with the social actions on that hunter, and
// the name plate that both status screens share.
#pragma once

#include "game/model/api/BaseAPIRequest.h"
#include "game/records/GuildDtos.h"
#include "game/records/HunterDto.h"
#include "game/records/HunterRequestDtos.h"
#include "game/rules/MasterMaps.h"
#include "game/ui/status/HunterStatusParams.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <optional>

namespace engine {
class Node;
}

namespace QVN::ViewModel {

using Model::Dto::ErrorCodeDto;

class StatusViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<StatusViewModel> {
public:
    using Done = std::function<void(bool ok, const ErrorCodeDto& error)>;
    using HunterDone = std::function<void(bool ok, const Model::Dto::HunterLiteDto& hunter, const ErrorCodeDto& error)>;
    /// Hears an app-wide notification in place of `done`.
    using SystemEvent = Model::API::BaseAPIRequest::SystemEventCompletion;

    void setHunterDto(const Model::Dto::HunterLiteDto& hunter);
    const Model::Dto::HunterLiteDto& getHunterDto() const { return _hunter; }
    bool isUserHunter() const;
    uint32_t getAchivedAreaId() const { return _hunter.achieved_area_id; }

    const Model::EquipMap& getEquipDtoMap() const;
    const Model::SkillMap& getSkillDtoMap() const;
    const Model::RarityMap& getRarityDtoMap() const;
    const Helper::StyleMatchBonusMap& getStyleMatchDtoMap() const;

    void sendFriendReqCreateRequest(Done done, SystemEvent onEvent = {});
    void sendFriendUpdateRequest(Model::FriendUpdateType answer, Done done, SystemEvent onEvent = {});
    void sendFriendRemoveRequest(Done done, SystemEvent onEvent = {});
    /// Into the player's own guild.
    void sendGuildInvite(Done done, SystemEvent onEvent = {});
    void sendBlockRegisterRequest(Done done, SystemEvent onEvent = {});
    void sendBlockRemoveRequest(Done done, SystemEvent onEvent = {});
    void sendResetNewArrivalsRequest(Done done = {});
    /// A success replaces the shown hunter; a failure keeps it, so that a retry asks for the same one.
    void sendGetHunterRequest(HunterDone done, SystemEvent onEvent = {});

private:
    std::function<void(const ErrorCodeDto&)> _reporting(Done done);

    uint32_t _hunterId = 0;
    Model::Dto::HunterLiteDto _hunter;
};

/// Writes name, level, code, title, weapon and guild into a plate's children, whichever of them it has.
class StatusNameViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<StatusNameViewModel> {
public:
    using Guild = std::optional<Model::Dto::GuildDto>;
    using Done = std::function<void(bool ok, const std::optional<ErrorCodeDto>& error)>;
    using Made = std::function<void(std::shared_ptr<StatusNameViewModel>, const std::optional<ErrorCodeDto>& error)>;

    static std::shared_ptr<StatusNameViewModel> create();
    static void create(unsigned hunterId, Made done);
    static void create(const Model::Dto::HunterLiteDto& hunter, Made done);
    static void create(const Model::Dto::HunterDto& hunter, Made done);
    static std::shared_ptr<StatusNameViewModel> create(const Model::Dto::HunterLiteDto& hunter, const Guild& guild);

    std::function<void(const Model::Dto::GuildDto&)> guildDetailCallback;

    void setTargetView(engine::Node* plate);
    void updateHunter(const Model::Dto::HunterLiteDto& hunter, Done done);
    void updateHunter(const Model::Dto::HunterDto& hunter, Done done);
    void updateHunter(unsigned hunterId, Done done);
    void updateHunter(const Model::Dto::HunterLiteDto& hunter, const Guild& guild, Done done);
    void updateTargetView();

    /// The three ways to a summary and its guild.
    using Found = std::function<void(const Model::Dto::HunterLiteDto&, const Guild&)>;
    using Failed = std::function<void(const std::optional<ErrorCodeDto>&)>;
    static void getHunterLiteDtoAndGuildDto(unsigned hunterId, Found found, Failed failed);
    static void getHunterLiteDtoAndGuildDto(const Model::Dto::HunterDto& hunter, Found found, Failed failed);
    static void getHunterLiteDtoAndGuildDto(const Model::Dto::HunterLiteDto& hunter, Found found, Failed failed);

private:
    template <class Key>
    void _lookUp(const Key& key, Done done);
    template <class Key>
    static void _make(const Key& key, Made done);
    void _store(const Model::Dto::HunterLiteDto& hunter, const Guild& guild);

    engine::Ref<engine::Node> _plate;
    bool _hasData = false;
    Model::Dto::HunterLiteDto _hunter;
    Guild _guild;
};

} // namespace QVN::ViewModel

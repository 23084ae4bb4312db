// The lobby's members, its budgets and the start of its quest. The budgets exist only here and in the header: the
// server takes the price of the brought-in items when the quest starts.
#pragma once

#include "game/realtime/ReceiveData.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class QuestRoomViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<QuestRoomViewModel> {
public:
    using Hunter = Model::Dto::HunterLiteDto;
    using Callback = std::function<void()>;

    std::function<void(int slot, const Hunter&)> onPlayerInfo;

    QuestRoomViewModel();
    /// Gives the header its real amounts back.
    ~QuestRoomViewModel() override { resetHeaderView(); }

    bool isMulti() const { return _isMulti; }
    void setIsMulti(bool isMulti);
    std::string getPassword() const { return _password; }
    void setPassword(std::string password) { _password = std::move(password); }

    // An unknown member gives an empty record, or -1.
    Hunter getHunterLiteDtoByPlayerId(int playerId) const;
    Hunter getHunterLiteDtoByHunterId(int hunterId) const;
    int playerIdToHunterId(int playerId) const;
    int playerIdToRoomPositionNo(int playerId) const;
    const std::map<int, Hunter>& getHunterLiteDtoMap() const { return _hunters; }

    /// Asks for every other member's record again, and reports each through `onPlayerInfo`.
    void setBattleHunterEntityMap(int localPlayerId, Photon::HunterMap members);
    void sendPhotonSupportNpcHunterId(const std::vector<Hunter>& helpers);

    /// False, and no change, when the budget is too small.
    bool spendMoney(int amount) { return _spend(_zeny, amount); }
    bool spendCrystal(int amount) { return _spend(_crystals, amount); }
    void paybackMoney(int amount) { _zeny += amount; }
    void paybackCrystal(int amount) { _crystals += amount; }
    void updateHeaderView() const;
    void resetHeaderView();
    /// Sets the budgets to what is owned less what is taken from them, and shows them.
    void settleBudgets(int zenyTaken, int crystalsTaken);

    /// The flag of a started quest stays set on failure, so that the room stays open for a retry.
    void sendAPIQuestStart(Callback onStarted, Callback afterStart,
                           std::function<void(const Model::Dto::ErrorCodeDto&)> onFailed);
    /// Fetches the members' records for the battle, and decides once, after every answer. Only a member without a
    /// hunter id fails it.
    void fetchHunters(Callback onOk, std::function<void(const Model::Dto::ErrorCodeDto&)> onFailed);

private:
    static bool _spend(int& budget, int amount);
    void _readBudgets();
    void _requestHunter(int playerId, int hunterId);

    Photon::HunterMap _members;
    Hunter _ownHunter;
    std::map<int, Hunter> _hunters;
    bool _isMulti = false;
    std::string _password;
    Callback _afterStart;
    int _zeny = 0, _crystals = 0;
};

} // namespace QVN::ViewModel

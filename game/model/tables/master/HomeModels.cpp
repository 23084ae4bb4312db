// The master tables of login bonuses and the info bar.
#include "game/base/InfoBarPageId.h"
#include "game/base/TimeHelper.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/model/tables/master/LoginBonusIncentiveModel.h"
#include "game/model/tables/master/LoginBonusModel.h"

#include <algorithm>

namespace QVN::Model {

namespace TimeHelper = QVN::Helper::TimeHelper;

LoginBonusModel::LoginBonusModel() : MasterTable(TableId::LoginBonuses) {}

bool LoginBonusModel::GetLoginBonuse(unsigned id, bool& isNewest, Dto::LoginBonusDto& out)
{
    return copyRow(id, isNewest, out, "LoginBonusModel::GetLoginBonuse");
}

LoginBonusIncentiveModel::LoginBonusIncentiveModel() : MasterTable(TableId::LoginBonusIncentives) {}

void LoginBonusIncentiveModel::GetLoginBonusIncentivesById(bool& isNewest, unsigned loginBonusId,
                                                           std::map<unsigned, Dto::LoginBonusIncentiveDto>& out)
{
    out.clear();
    copyRowsWhere(&Dto::LoginBonusIncentiveDto::login_bonus_id, loginBonusId, isNewest, out);
}

ExplanatoryTextsModel::ExplanatoryTextsModel() : MasterTable(TableId::ExplanatoryTexts) {}

void ExplanatoryTextsModel::GetExplanatoryTextDtos(unsigned pageId, std::vector<Dto::ExplanatoryTextDto>& out,
                                                   bool& isNewest)
{
    isNewest = refresh();
    out = _searchExplanatoryDto(pageId);
    if (out.empty())
        out = _searchExplanatoryDto(static_cast<unsigned>(InfoBarPageId::Default));
}

std::vector<Dto::ExplanatoryTextDto> ExplanatoryTextsModel::_searchExplanatoryDto(unsigned pageId) const
{
    const unsigned now = TimeHelper::GetUnixTimestamp();
    std::vector<Dto::ExplanatoryTextDto> texts;
    for (const auto& [id, text] : rows()) {
        if (text.page_id == pageId && text.state == 1 && !text.description.empty() &&
            TimeHelper::CheckInTime(text.term_from, text.term_to, now))
            texts.push_back(text);
    }
    std::ranges::sort(texts, {}, &Dto::ExplanatoryTextDto::priority);
    return texts;
}

} // namespace QVN::Model

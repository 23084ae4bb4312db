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
    // Emptied here so that incentives of a bonus asked for earlier do not stay among the new ones.
    out.clear();
    copyRowsWhere(&Dto::LoginBonusIncentiveDto::login_bonus_id, loginBonusId, isNewest, out);
}

ExplanatoryTextsModel::ExplanatoryTextsModel() : MasterTable(TableId::ExplanatoryTexts) {}

void ExplanatoryTextsModel::GetExplanatoryTextDtos(unsigned pageId, std::vector<Dto::ExplanatoryTextDto>& out,
                                                   bool& isNewest)
{
    // Taken before any fetch, so the flag describes the rows that are searched below. `this->` is
    // needed because the parameter hides the method of the same name.
    isNewest = this->isNewest();
    searchExplanatoryDto(pageId, out);
    if (out.empty())
        searchExplanatoryDto(static_cast<unsigned>(InfoBarPageId::Default), out);
    // Fetching comes last: the caller gets an answer from the held rows at once, even if they are
    // old.
    if (!isNewest)
        Fetch();
}

void ExplanatoryTextsModel::searchExplanatoryDto(unsigned pageId, std::vector<Dto::ExplanatoryTextDto>& out) const
{
    // Lets the fallback search reuse the same vector.
    out.clear();
    // Read once, so that all texts are judged against the same moment.
    const unsigned now = TimeHelper::GetUnixTimestamp();
    for (const auto& [id, text] : rows()) {
        // A text must belong to the page, have state 1, hold some description and be in term.
        if (text.page_id == pageId && text.state == 1 && !text.description.empty() &&
            TimeHelper::CheckInTime(text.term_from, text.term_to, now))
            out.push_back(text);
    }
    // Lowest priority number first: 3, 1, 2 becomes 1, 2, 3. The sort is not stable, so texts of
    // equal priority have no fixed order.
    std::ranges::sort(out, {}, &Dto::ExplanatoryTextDto::priority);
}

} // namespace QVN::Model

#pragma once

namespace QVN::Model {

enum class AreaQuestDifficulty { Normal, Hard, VeryHard };

namespace AreaQuestDifficultyUtils {

/// The "mode" of an area quest. A value that is no difficulty comes back unchanged.
constexpr unsigned convertToUint(AreaQuestDifficulty difficulty)
{
    const auto value = unsigned(difficulty);
    return value <= unsigned(AreaQuestDifficulty::VeryHard) ? value + 1 : value;
}

/// The order in which the mode buttons step.
constexpr AreaQuestDifficulty next(AreaQuestDifficulty difficulty)
{
    using enum AreaQuestDifficulty;
    return difficulty == Normal ? Hard : difficulty == Hard ? VeryHard : Normal;
}

} // namespace AreaQuestDifficultyUtils
} // namespace QVN::Model

/*
 * Decides how a draw looks from its settled prizes. The constructor makes the lasting random
 * choices, the spirit's visit and the balls in the machine, and stores them, so that the getters
 * give the same answer each time. The getters derive names and paths from the stored draw;
 * `getPopBallAnimationName` alone rolls again at each call, so its result has to be kept by
 * whoever needs it twice. Item indices are not checked and must be below `getItemNum()`.
 */
#include "game/features/gacha/draw/GachaParamHelper.h"

#include "game/base/Random.h"
#include "game/base/StringHelper.h"
#include "game/features/gacha/draw/GachaAnimationDetailLayer.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/status/HunterStatusParams.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"

#include <algorithm>

namespace QVN {
namespace {

using Model::Dto::InventoryType;
namespace Thumbnail = View::ThumbnailPaths;

const std::string MotionFolder = "gacha_animation/min/";
const std::string MaterialFolder = MotionFolder + "material/";
const std::string BackgroundFolder = "gacha_animation/bg/";

/// The first is an omen of the best prizes; the rest is small talk.
const ZozazuAction ZozazuActions[] = {
    {10, "何か大変なことが起こる予感がしますっ！", "surprise", "surprise"},
    {18, "♪♪", "normal", "happy"},
    {19, "あの猫が私のケーキを……！許せません！", "anger", "anger"},
    {20, "家の鍵を閉め忘れたような気がします……", "surprise", "trouble"},
    {9, "大好きなアクセを失くしちゃいました……", "surprise", "sad"},
};
// Positions in `ZozazuActions`: the omen has to stay first and the small talk after it, or the
// odds below would pick the wrong lines.
constexpr int Omen = 0, FirstSmallTalk = 1, LastAction = std::size(ZozazuActions) - 1;

// The lines of the spirit's visit in playing order. `getZozazuScript` compares them with `<`, so a
// new line must go where it belongs in time; the last name is their count.
enum ZozazuLine : unsigned { Appear, FlyIn, Hover, Speak, FlyOut, Vanish, ZozazuLineCount };

/// The balls in the machine when a roll is at most `upTo`; the rest of them are silver.
struct BallMix {
    float upTo;
    int bronze, gold;
};

float rollPercent()
{
    return Utils::randFloatInRange(0, 100);
}

// Takes the first mix whose `upTo` is not below the roll. The search leaves out the last entry and
// falls back on it, so some mix is found for any roll, provided that the list is not empty. With
// bounds 30, 70 and 100, a roll of 45 passes over the first and takes the second.
BallMix rollMix(std::initializer_list<BallMix> mixes)
{
    const float roll = rollPercent();
    return *std::find_if(mixes.begin(), mixes.end() - 1, [roll](const BallMix& mix) { return roll <= mix.upTo; });
}

std::string ballPath(GachaBallType ball)
{
    const char* metal = ball == GachaBallType::Gold ? "gold" : ball == GachaBallType::Silver ? "silver" : "bronze";
    return MaterialFolder + "ball_" + metal + ".png";
}

} // namespace

std::string GachaAnimationHelper::getSSBPPath()
{
    return MotionFolder + getSSBPName() + ".ssbp";
}

std::string GachaAnimationHelper::getSSBPPathResultOpen()
{
    return MotionFolder + getSSBPNameResultOpen() + ".ssbp";
}

std::string GachaAnimationHelper::getBallSheetPath()
{
    return MaterialFolder + "balls.plist";
}

GachaParamHelper::GachaParamHelper(const GachaParam& param) : _param(param)
{
    _initZozazuScript();
    _createInsideBallData();
}

void GachaParamHelper::_initZozazuScript()
{
    // Other themes have no visit: `_zozazuAction` stays empty and the script's length is 0.
    if (_param.themeType != GachaTheme::Gold)
        return;
    struct Odds {
        float anyLineUpTo, omenUpTo;
        int firstLine;
    };
    // One roll is held against two bounds: up to the first, a random line from `firstLine` on; up
    // to the second, the omen; above it, no visit. Up to rarity 4 the bounds are equal, so the
    // omen cannot come. At rarity 5 a roll of 29.5 brings it. Above that, a roll of 10 gives any
    // line, the omen included, 50 gives the omen and 80 nothing.
    const Odds odds = _isTopRarityUpTo(4)   ? Odds{1, 1, FirstSmallTalk}
                      : _isTopRarityUpTo(5) ? Odds{29, 30, FirstSmallTalk}
                                            : Odds{20, 75, Omen};
    const float roll = rollPercent();
    if (roll <= odds.anyLineUpTo)
        _zozazuAction = ZozazuActions[Utils::randIntInRange(odds.firstLine, LastAction)];
    else if (roll <= odds.omenUpTo)
        _zozazuAction = ZozazuActions[Omen];
}

void GachaParamHelper::_createInsideBallData()
{
    // The area themes match neither branch below and keep this mix, which leaves all balls silver.
    BallMix mix{100, 0, 0};
    if (_param.themeType == GachaTheme::Normal) {
        // Better draws shift the odds towards mixes with more gold. In each mix, bronze and gold
        // together must not exceed the 19 balls, since the fills below do not check it.
        mix = _isTopRarityUpTo(4) ? rollMix({{30, 17, 1}, {70, 15, 1}, {100, 13, 2}})
                                  : rollMix({{5, 17, 1}, {30, 15, 1}, {70, 13, 2}, {100, 11, 3}});
    } else if (_param.themeType == GachaTheme::Gold) {
        mix = _isTopRarityUpTo(2)   ? BallMix{100, 14, 0}
              : _isTopRarityUpTo(4) ? rollMix({{70, 0, 2}, {100, 0, 3}})
                                    : rollMix({{30, 0, 2}, {60, 0, 3}, {100, 0, 5}});
    }
    // Silver goes everywhere first, then bronze from the front and gold from the back; what
    // neither reaches stays silver. The mix {70, 13, 2} thus gives 13 bronze, 4 silver and 2 gold.
    _insideBalls.fill(GachaBallType::Silver);
    std::fill_n(_insideBalls.begin(), mix.bronze, GachaBallType::Bronze);
    std::fill_n(_insideBalls.rbegin(), mix.gold, GachaBallType::Gold);
    // Until here the metals lie in blocks. The shuffled place is the ball number that
    // `getInsideBallPath` takes.
    std::ranges::shuffle(_insideBalls, Utils::sharedRandomEngine());
}

std::optional<unsigned> GachaParamHelper::getQuantity(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    return item.isEquip() ? std::nullopt : std::optional(item.quantity);
}

bool GachaParamHelper::needPlayingDetailAnimation(unsigned index) const
{
    // In a multiple draw, equipment that the player already had is passed over; in a single draw
    // it is shown too.
    return _param.items[index].isEquip() && (isNewItem(index) || _param.drawType == GachaDrawType::Single);
}

unsigned GachaParamHelper::getZozazuScriptLength() const
{
    return _zozazuAction ? unsigned(ZozazuLineCount) : 0;
}

View::TutorialTalkingUpdateData GachaParamHelper::getZozazuScript(unsigned line) const
{
    using View::TalkAnimation;
    constexpr float offRight = 1280, middle = 320, offLeft = -640;
    // Without a visit the lines can still be built, with empty names and text;
    // `getZozazuScriptLength` tells whether there is anything to play.
    const ZozazuAction action = _zozazuAction.value_or(ZozazuAction());

    View::TutorialTalkingData data;
    data.backgroundType = View::TalkBackground::BackWhite;
    data.duration = line == Appear || line == Vanish ? 0.5f : 1;
    data.backAnimationType = line == Appear   ? TalkAnimation::FadeFromWhite
                             : line == FlyIn  ? TalkAnimation::Wait
                             : line == Vanish ? TalkAnimation::FadeToWhite
                                              : TalkAnimation::None;
    // Lines with a background animation go on by themselves. `FlyIn` has `Wait` for this reason:
    // nothing changes behind her, yet no tap is needed. `Hover`, `Speak` and `FlyOut` wait for the
    // player.
    data.advanceType =
        data.backAnimationType == TalkAnimation::None ? View::TalkNext::OnTap : View::TalkNext::AfterAnimation;
    data.text = "ぱたぱたぱたっ";
    data.voiceSheet = View::ZozazuVoiceSheet;
    // She is put at 1280 at once, without gliding, then glides to 320 from `FlyIn` on and to -640
    // from `FlyOut` on. In `Vanish` she is already hidden. The talking motion starts with `Speak`
    // and is kept while she leaves.
    data.chara2 = {.animation = line < Speak ? action.enterAnimation : action.talkAnimation,
                   .visible = line != Vanish,
                   .positionX = line == Appear ? offRight : (line < FlyOut ? middle : offLeft),
                   .glide = line != Appear,
                   .moveRate = 0.05f,
                   .maxStep = 40,
                   .autoFlip = false};
    // Only this line has a speaker, a voice and the action's own text; the others show the sound
    // of her wings.
    if (line == Speak) {
        data.speakerName = "ruz";
        data.text = action.text;
        data.voiceCueId = action.voiceId;
    }
    return {View::TalkUpdate::Direct, data};
}

std::string GachaParamHelper::getPopBallAnimationName() const
{
    constexpr const char* Names[][2] = {{"gacha_2/anime", "gacha_2_10/anime"},
                                        {"gacha_3/anime", "gacha_3_10ren/anime"},
                                        {"gacha_4/anime", "gacha_4_10ren/anime"},
                                        {"gacha_5/anime", "gacha_5_10/anime"}};
    const float roll = rollPercent();
    // Rows of `Names`: rarities 1 and 2 share the first, 3 has the second, and anything higher
    // gets one of the last two by the roll. A multiple draw with a best rarity of 3 gives
    // "gacha_3_10ren/anime".
    const int grade = _isTopRarityUpTo(2) ? 0 : _isTopRarityUpTo(3) ? 1 : roll <= 50 ? 2 : 3;
    const auto drawType = size_t(_param.drawType);
    // The draw type's number is the column, so the order of `GachaDrawType` and that of the pairs
    // must agree. A value outside the table gives an empty name.
    return drawType < std::size(Names[grade]) ? Names[grade][drawType] : "";
}

std::string GachaParamHelper::getPopItemAnimationName(unsigned index) const
{
    return isNewItem(index) ? "gacharesult_list/animNew" : "gacharesult_list/animeExist";
}

std::string GachaParamHelper::getResultItemAnimationName(unsigned index) const
{
    return isNewItem(index) ? "gacharesult_open/animeNew" : "gacharesult_open/animeExist";
}

std::string GachaParamHelper::getDetailAnimationName(unsigned index) const
{
    return "gacha_result_" + std::to_string(_param.items[index].rarity) + "/anime";
}

std::string GachaParamHelper::getCurrentBGPath() const
{
    const GachaTheme theme = _param.themeType;
    // Halving and doubling rounds down to an even number, so themes 2 and 3 both take picture 2,
    // and 12 and 13 both take 12.
    if (theme >= GachaTheme::FirstArea && theme <= GachaTheme::LastArea)
        return BackgroundFolder + "gacha_bg_area" + Helper::StringHelper::zeroPaddingtring(int(theme) / 2 * 2, 2) +
               ".png";
    return BackgroundFolder + (theme == GachaTheme::Gold ? "bg_gold.png" : "bg_normal.png");
}

std::string GachaParamHelper::getCurrentResultBGPath() const
{
    return MotionFolder + (_param.themeType == GachaTheme::Gold ? "gachabg_gold.png" : "gachabg_normal.png");
}

std::string GachaParamHelper::_machinePartPath(const std::string& part) const
{
    // The area themes have the gilded machine as well, though `getCurrentResultBGPath` gives them
    // the normal background.
    const bool gilded = _param.themeType >= GachaTheme::Gold && _param.themeType <= GachaTheme::LastArea;
    return MaterialFolder + part + (gilded ? "_gold.png" : "_normal.png");
}

std::string GachaParamHelper::getLogoPath() const
{
    return MaterialFolder + (_isTopRarityUpTo(3) ? "lid_logo_34.png" : "lid_logo_56.png");
}

std::string GachaParamHelper::getInsideBallPath(unsigned ball) const
{
    return ballPath(_insideBalls[ball]);
}

std::string GachaParamHelper::getPopBallPath(unsigned index) const
{
    // The ball follows from this prize's own rarity, not from the draw's best or from the random
    // balls inside the machine.
    const unsigned rarity = _param.items[index].rarity;
    if (rarity == 1 || rarity == 2)
        return ballPath(GachaBallType::Bronze);
    return ballPath(rarity == 3 ? GachaBallType::Silver : GachaBallType::Gold);
}

std::string GachaParamHelper::getItemThumbnailPath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    switch (item.type) {
    case InventoryType::Equip: return Thumbnail::equip(Model::ResourceConstants::getEquipBasePath(item.id));
    case InventoryType::Material: return Thumbnail::material(item.id);
    case InventoryType::Item: return Thumbnail::item(item.id);
    default: return "";
    }
}

std::string GachaParamHelper::getItemThumbnailBgPath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    return item.isEquip() ? Thumbnail::background(item.rarity, item.rarityType) : "";
}

std::string GachaParamHelper::getItemThumbnailFramePath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    return item.isEquip() ? Thumbnail::frame(item.rarity, item.rarityType) : "";
}

std::string GachaParamHelper::getItemThumbnailRarityPath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    // Unlike the background and the frame, the rarity icon is asked for with every kind of prize;
    // `rarityType` is then empty for anything but equipment.
    return Thumbnail::rarityIcon(item.rarity, item.rarityType);
}

std::string GachaParamHelper::getItemThumbnailElementPath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    Model::Dto::EquipDto equip;
    bool isNewest = false;
    // The element is not part of the item, so it is looked up in the master table; equipment
    // missing there has no element picture.
    if (!item.isEquip() || !Model::EquipsModel::getInstance()->GetEquipItemByItemId(item.id, equip, isNewest))
        return "";
    return Thumbnail::element(Model::Dto::toElementType(equip.element_id));
}

std::string GachaParamHelper::getItemDetailPath(unsigned index) const
{
    const GachaResultItem& item = _param.items[index];
    if (item.isEquip())
        return "equips/e_" + Model::ResourceConstants::getEquipBasePath(item.id) + ".png";
    return item.type == InventoryType::Material ? Thumbnail::materialPicture(item.id) : "images/Common/dot.png";
}

// Gathers the texts and values of the detail view from the master tables and the player's hunter.
// Prizes other than equipment go straight to `onMissing`; for equipment, `doIfDataExists` is
// handed the equipment and rarity tables and both outcomes.
void GachaParamHelper::createDetailViewParam(
    unsigned index, const std::function<void(const View::GachaAnimationDetailLayerParam&)>& onParam,
    const std::function<void()>& onMissing) const
{
    using namespace Model;
    if (!_param.items[index].isEquip())
        return onMissing();
    bool isNewest = false;
    const auto& skills = SkillsModel::getInstance()->GetSkills(isNewest);
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter(isNewest);
    // Captures the locals by reference, so it must run before this method returns and must not be
    // stored.
    const auto describe = [&](const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
        // A skill that is not in the table does not stop the view: the status is then built with a
        // null skill.
        const auto skill = skills.find(equip.skill_id);
        onParam({EquipLogic::getEquipName(equip, hunter),
                 {equip.rarity},
                 {EquipLogic::getEquipStory(equip, hunter), equip.type, equip.weapon_type,
                  Dto::toElementType(equip.element_id)},
                 Helper::HunterStatusViewMiniHelper::createParam(equip, rarity,
                                                                 skill == skills.end() ? nullptr : &skill->second)});
    };
    HunterFormulaHelper::doIfDataExists(_param.items[index].id, EquipsModel::getInstance()->GetEquips(isNewest),
                                        RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest), describe,
                                        onMissing);
}

} // namespace QVN

// The pictures, motions and random touches of a draw's presentation. All of it is for show: the prizes are settled.
// An empty path means that there is no such picture.
#pragma once

#include "game/features/gacha/draw/GachaParam.h"
#include "game/features/tutorial/talk/TutorialTalkingData.h"

#include <array>
#include <functional>

namespace QVN {

namespace View {
struct GachaAnimationDetailLayerParam;
}

enum class GachaBallType : int32_t { Bronze, Silver, Gold };

/// What the spirit says when she drops in on a draw.
struct ZozazuAction {
    int32_t voiceId = 0;
    std::string text;
    std::string enterAnimation;
    std::string talkAnimation;
};

struct GachaAnimationHelper {
    static std::string getSSBPName() { return "gacha_gold"; }
    static std::string getSSBPNameResultOpen() { return "gacha_result_open"; }
    static std::string getSSBPPath();
    static std::string getSSBPPathResultOpen();
    /// The sheet whose frames are the balls' pictures, named as their paths.
    static std::string getBallSheetPath();
};

class GachaParamHelper {
public:
    explicit GachaParamHelper(const GachaParam& param);

    unsigned getItemNum() const { return unsigned(_param.items.size()); }
    unsigned getInsideBallNum() const { return unsigned(_insideBalls.size()); }
    /// Equipment has none.
    std::optional<unsigned> getQuantity(unsigned index) const;
    bool isNewItem(unsigned index) const { return _param.items[index].isNew; }
    bool needPlayingDetailAnimation(unsigned index) const;

    bool needPlayingZozazuAnimation() const { return _zozazuAction.has_value(); }
    unsigned getZozazuScriptLength() const;
    View::TutorialTalkingUpdateData getZozazuScript(unsigned line) const;

    /// The best draws have two, and every call chooses anew.
    std::string getPopBallAnimationName() const;
    std::string getPopItemAnimationName(unsigned index) const;
    std::string getResultItemAnimationName(unsigned index) const;
    std::string getDetailAnimationName(unsigned index) const;

    std::string getCurrentBGPath() const;
    // These are in the archive of the motions.
    std::string getCurrentResultBGPath() const;
    std::string getCrystalPath() const { return _machinePartPath("crystal"); }
    std::string getLidPath() const { return _machinePartPath("lid"); }
    std::string getPedestalPath() const { return _machinePartPath("pedestal"); }
    std::string getLogoPath() const;
    std::string getInsideBallPath(unsigned ball) const;
    std::string getPopBallPath(unsigned index) const;

    std::string getItemThumbnailPath(unsigned index) const;
    std::string getItemThumbnailBgPath(unsigned index) const;
    std::string getItemThumbnailFramePath(unsigned index) const;
    std::string getItemThumbnailRarityPath(unsigned index) const;
    std::string getItemThumbnailElementPath(unsigned index) const;
    std::string getItemDetailPath(unsigned index) const;

    /// Calls one of the two before it returns.
    void createDetailViewParam(unsigned index,
                               const std::function<void(const View::GachaAnimationDetailLayerParam&)>& onParam,
                               const std::function<void()>& onMissing) const;

private:
    void _initZozazuScript();
    void _createInsideBallData();
    std::string _machinePartPath(const std::string& part) const;
    bool _isTopRarityUpTo(unsigned rarity) const { return _param.topRarity >= 1 && _param.topRarity <= rarity; }

    GachaParam _param;
    std::array<GachaBallType, 19> _insideBalls{};
    std::optional<ZozazuAction> _zozazuAction;
};

} // namespace QVN

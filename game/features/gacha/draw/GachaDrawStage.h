// The actors of a draw's presentation: the machine's player, a player for each prize, and the pictures that are put
// into them. A picture is loaded once and attached only while its motion shows.
#pragma once

#include "game/features/gacha/draw/GachaParamHelper.h"
#include "game/model/ErrorObject.h"
#include "platform/cutout/Player.h"

namespace QVN {

namespace Helper::SSPlayerSEHelper {

/// Plays the sound that a frame is marked with. Gives whether there was one, and its playback id.
std::tuple<bool, unsigned> playSE(const ssv3::UserData* mark);

} // namespace Helper::SSPlayerSEHelper

/// Where the cell of prize `index` of `count` stands on the result: rows of up to five in the band above the crystal,
/// each row centred, so that a short last row stands in the middle too; a single prize, larger, in the heart of the
/// crystal, where the player looks.
struct ResultCell {
    engine::Vec2 position;
    float scale = 1;
};
ResultCell resultCellOf(unsigned index, unsigned count);

class GachaDrawStage : public std::enable_shared_from_this<GachaDrawStage> {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const std::shared_ptr<ErrorObject>&)>;

    explicit GachaDrawStage(const GachaParam& param) : _draw(param) {}
    const GachaParamHelper& getDraw() const { return _draw; }

    /// Calls one of the two once, unless the stage is gone by then.
    void loadAllResource(Success onSuccess, Failure onFailure);
    /// Builds the players, once everything is loaded.
    bool init_ssplayer(engine::Node* bgContainer, engine::Node* mainContainer);

    ssv3::Player& getMainPlayer() const { return *_mainPlayer; }
    const std::vector<ssv3::Player*>& getResultPlayers() const { return _resultPlayers; }

    // Each picture is asked for once; its load counts towards `loadAllResource`.
    void loadBG() { loadTextureHelper(_draw.getCurrentBGPath()); }
    void loadResultBG() { loadTextureHelper(_draw.getCurrentResultBGPath()); }
    void loadCrystalTexture() { loadTextureHelper(_draw.getCrystalPath()); }
    void loadLidTexture() { loadTextureHelper(_draw.getLidPath()); }
    void loadLogoTexture() { loadTextureHelper(_draw.getLogoPath()); }
    void loadPedestalTexture() { loadTextureHelper(_draw.getPedestalPath()); }
    /// The pictures of all balls, which are frames of one sheet.
    void loadBallSheet() { loadSheetHelper(GachaAnimationHelper::getBallSheetPath()); }
    /// The pictures of the cards' grades and elements and their new tag, which are frames of one sheet.
    void loadGradeSheet();
    void loadItemThumbnailTexture(unsigned index) { loadTextureHelper(_draw.getItemThumbnailPath(index)); }
    void loadItemDetailTexture(unsigned index) { loadTextureHelper(_draw.getItemDetailPath(index)); }

    // Attach a loaded picture to its cell map, or take it off again.
    void setEnableBGTexture(bool enable);
    /// The crystal, the lid, its logo and the pedestal.
    void setEnableGachaAnimationTexture(bool enable);
    void setEnableResultBGTexture(bool enable);
    /// The theme's picture of the machine, alone behind what covers the machine.
    void setEnableThemeBackdrop(bool enable);
    void setEnableInsideBallTexture(unsigned ball, bool enable);
    void setEnableInsideBallTexture(bool enable);
    /// The ball that a prize comes out in, in the machine.
    void setEnablePopBallTexture(unsigned index, bool enable);
    void setEnablePopBallTexture(bool enable);
    /// The pictures of a prize's cell in the grid.
    void setEnablePopItemTexture(unsigned index, bool enable);
    void setEnablePopItemTexture(bool enable);
    void setEnableItemDetailTexture(unsigned index, bool enable);
    void setEnableTexturesOnGachaAnimation(bool enable);
    void setEnableTexturesOnResultAnimation(bool enable);

private:
    struct Picture {
        std::string cellMap, path;
    };
    using Pictures = std::vector<Picture>;

    void loadMinZip();
    void loadTextureHelper(const std::string& path);
    /// `onLoaded` runs once the sheet's frames are in, before its load counts as ended.
    void loadSheetHelper(const std::string& path, std::function<void()> onLoaded = {});
    void _endLoad();
    void _failLoad(ErrorCategoryCodeId code);

    bool _addResultPlayer(engine::Node* container, unsigned index);
    void _inject(ssv3::Player& player, const std::string& dataName, const Pictures& pictures, bool enable);
    void _injectIntoMachine(const Pictures& pictures, bool enable);

    GachaParamHelper _draw;
    std::map<std::string, engine::Ref<engine::Texture>> _textures; ///< By path.
    int _pendingLoads = 0;
    Success _onLoaded;
    Failure _onLoadFailed;

    ssv3::Player* _mainPlayer = nullptr;
    std::vector<ssv3::Player*> _resultPlayers;
    engine::Sprite* _resultBgSprite = nullptr;
    engine::Sprite* _themeSprite = nullptr;
};

} // namespace QVN

// The short animation after a strengthening or an evolution: the piece, what was fed to it and, for an evolution, what
// it became. The change has been made on the server already, so a failure only skips the show and goes home.
#pragma once

#include "game/ui/scenes/BaseScene.h"
#include "game/ui/scenes/SubDirector.h"

namespace ss {
class Player;
class ResourceManager;
} // namespace ss

namespace engine {
class Texture;
}

namespace QVN {

namespace View {
class ButtonView;
}

struct EquipAnimationItemParam {
    std::string imagePath;
};

struct EquipAnimationParam {
    enum Type : int { Success = 0, GreatSuccess = 1, SuperSuccess = 2, Evolution = 3 };

    int type = Success;
    std::string baseImagePath;
    std::string evolvedImagePath;                            ///< Loaded only for an evolution.
    std::vector<EquipAnimationItemParam> materialImagePaths; ///< In display order; at most 10.
};

class EquipAnimationScene : public BaseScene, public SubSceneHelper<EquipAnimationScene> {
public:
    static constexpr const char* SceneIdentifier = "EquipAnimationScene";
    using EndCallback = std::function<void(EquipAnimationScene*)>;
    using Success = std::function<void()>;
    using Failure = std::function<void()>;

    static constexpr const char* ArchivePath = "equip_animation.zip";
    static constexpr const char* DataFile = "equip_animation/equip_animation.ssbp";
    static constexpr const char* DataKey = "equip_animation";

    EquipAnimationScene();
    ~EquipAnimationScene() override;
    using BaseScene::init;
    using SubSceneHelper::create;
    /// `onEnd` runs once, when the animation has ended or been skipped, and never after a failure.
    virtual bool init(const EquipAnimationParam& param, const EndCallback& onEnd);

    /// The slots (1 to 10) that `count` materials take, in material order.
    static std::vector<int> materialSlots(size_t count);
    static std::string motionOf(int type);

private:
    void checkResource(Success onSuccess, Failure onFailure);
    void prepareResource(Success onSuccess, Failure onFailure);
    void prepareAfterEquipResource(Success onSuccess, Failure onFailure);
    void prepareBaseEquipResource(Success onSuccess, Failure onFailure);
    void prepareMaterialEquipResource(size_t index, Success onSuccess, Failure onFailure);
    /// Checks one picture and loads it; `store` keeps the texture.
    void _loadTexture(const std::string& path, std::function<void(engine::Texture*)> store, Success onSuccess,
                      Failure onFailure);
    void playEquipAnimation(const std::string& motion, Success onEnd, Failure onFailure);
    bool init_ssplayer();
    void createSkipButton();
    void setResource();
    void whiteOut(Success then);
    void _play();
    void _fail();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace QVN

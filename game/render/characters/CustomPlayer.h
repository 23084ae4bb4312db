// The cut-out player as the screens use it: with resources of its own, data by file name and motions by short name.
#pragma once

#include "game/render/characters/EdgedPlayer.h"

namespace Utils {

inline std::string getFileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

inline std::string extractPathWithoutExtension(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

} // namespace Utils

namespace QVN {

template <class Base>
class CustomSSPlayerImpl : public Base {
public:
    static CustomSSPlayerImpl* create() { return engine::make<CustomSSPlayerImpl>(); }
    static CustomSSPlayerImpl* create(const std::string& dataFile)
    {
        return engine::makeWithInit<CustomSSPlayerImpl>(dataFile);
    }

    using Base::init;
    bool init() override
    {
        this->setContentScaleEneble(true);
        return Base::init(ss::ResourceManager::create());
    }
    virtual bool init(const std::string& dataFile)
    {
        if (!CustomSSPlayerImpl::init())
            return false;
        initData(dataFile);
        return true;
    }

    static std::string extractDataKey(const std::string& dataFile)
    {
        return Utils::extractPathWithoutExtension(Utils::getFileName(dataFile));
    }
    void initData(const std::string& dataFile)
    {
        this->getResourceManager()->addData(dataFile);
        _animeKey = extractDataKey(dataFile);
        this->setData(_animeKey);
    }
    void removeAllData()
    {
        this->releaseData();
        this->getResourceManager()->removeAllData();
        _animeKey.clear();
    }
    const std::string& getAnimeKey() const { return _animeKey; }

    /// 0 loops is endless. A motion that the data lacks leaves the player as it is.
    void playWithMotionName(const std::string& motion, int loops = 0, int startFrame = 0)
    {
        this->playIfAble(_animeKey + '/' + motion, loops, startFrame);
    }
    /// Seconds to the end of this loop at normal speed.
    float getRemainingTime() const { return (this->getMaxFrame() - this->getPlayingFrame()) / this->getAnimeFPS(); }
    void setSpeed(float speed) { this->setStep(speed); }
    float getSpeed() const { return this->getStep(); }

private:
    std::string _animeKey;
};

using PlainPlayer = CustomSSPlayerImpl<ss::Player>;
using CharacterPlayer2D = CustomSSPlayerImpl<EdgedSS5PlayerParentImpl<2>>;
using CharacterPlayer3D = CustomSSPlayerImpl<EdgedSS5PlayerParentImpl<3>>;

} // namespace QVN

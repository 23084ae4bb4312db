#pragma once

#include "game/render/effects/EffectNode.h"

#include <unordered_map>

namespace QVN {

/// Updates its effects and draws them all in one command. Its place in the tree decides when they are drawn, not where.
class BishamonEffectList : public engine::Node {
public:
    bool init() override;

    void addEffect(Helper::ScopedRef<BishamonEffectNode> effect) { _effects.push_back(std::move(effect)); }
    void removeEffectAll() { _effects.clear(); }

    void update(float seconds) override;
    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;

private:
    void onDraw() const;

    std::vector<Helper::ScopedRef<BishamonEffectNode>> _effects;
};

/// The effect lists of a battle, by name. Without an instance, or with an unknown name, a call logs and does nothing.
class BishamonEffectManager {
public:
    static void createInstance();
    static void destroyInstance();

    /// Replaces a list of the same name.
    static void createEffectList(const std::string& name);
    static Helper::ScopedRef<BishamonEffectList> getEffectList(const std::string& name);
    static void setParentLayer(const std::string& name, engine::Node* parent, int zOrder);
    static void releaseEffectList(const std::string& name);

private:
    std::unordered_map<std::string, Helper::ScopedRef<BishamonEffectList>> _lists;
};

} // namespace QVN

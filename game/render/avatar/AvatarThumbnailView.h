#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {
class Texture;
}

namespace QVN::Model::Dto {
struct HunterDto;
struct HunterLiteDto;
} // namespace QVN::Model::Dto

namespace QVN::View {

/// A hunter's whole figure as a still of 200 x 200 around the origin, with a spinner until it has been drawn.
class AvatarThumbnailView : public engine::Node {
public:
    /// From whatever `init` takes.
    static AvatarThumbnailView* create(const auto& hunter) { return engine::makeWithInit<AvatarThumbnailView>(hunter); }
    using Node::init;
    virtual bool init(unsigned hunterId);
    virtual bool init(const Model::Dto::HunterDto& hunter);
    virtual bool init(const Model::Dto::HunterLiteDto& hunter);

    /// Null leaves the view empty.
    void setThumbnailTexture(engine::Texture* texture);

private:
    template <class Hunter>
    bool request(const Hunter& hunter);
};

} // namespace QVN::View

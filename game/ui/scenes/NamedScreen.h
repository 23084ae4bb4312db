#pragma once

#include <string>

namespace QVN {

/// The base `Base` of the screen `Self`, which names the screen by `Self::SceneIdentifier`: the name that picks the
/// news it shows, and that its frame reads.
template <class Self, class Base>
class NamedScreen : public Base {
public:
    using Base::Base;

    std::string getSceneName() const override { return Self::SceneIdentifier; }
};

} // namespace QVN

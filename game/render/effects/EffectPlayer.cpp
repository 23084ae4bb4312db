/*
 * Turns an effect path into a running node: it takes an idle node filed under that path, or
 * creates one, then places and starts it. A node is held twice, by the shared list, which updates
 * and draws it, and here by path, for reuse and for commands to a group. When all nodes of a path
 * are busy another one is added, and it stays for later plays.
 */
#include "game/render/effects/EffectPlayer.h"

#include "game/base/StringHelper.h"

namespace QVN {

BishamonEffectPlayer::BishamonEffectPlayer(const std::string& listName)
    : BishamonEffectPlayer(listName, nullptr, TrackingType::None)
{
}

// The list is looked up once, so it must exist by now; a list made later under the same name is
// not noticed. Without a list the player creates no nodes.
BishamonEffectPlayer::BishamonEffectPlayer(const std::string& listName, engine::Node* target, TrackingType trackingType)
    : _target(target), _trackingType(trackingType), _effectList(BishamonEffectManager::getEffectList(listName))
{
}

bool BishamonEffectPlayer::loadEffect(const std::unordered_map<std::string, int>& countsByPath)
{
    // A failure does not end the loops: the remaining nodes are still tried, and the result tells
    // that at least one is missing.
    bool complete = true;
    for (const auto& [path, count] : countsByPath)
        for (int made = 0; made < count; ++made)
            complete &= createNode(path) != nullptr;
    return complete;
}

BishamonEffectNode* BishamonEffectPlayer::createNode(const std::string& path)
{
    std::vector<std::string> names = Helper::StringHelper::SplitString(path, "/");
    std::erase(names, "");
    // Without a list nothing would ever update the node, and whoever waits for its end would wait for ever.
    if (names.empty() || !_effectList)
        return nullptr;

    // The last part is the effect's name and the rest its directory: "a//b/c" splits into a, b and
    // c, which gives directory "a/b" and name "c".
    std::string directory;
    for (size_t index = 0; index + 1 < names.size(); ++index)
        directory += (index > 0 ? "/" : "") + names[index];
    BishamonEffectNode* node = BishamonEffectNode::create(directory, names.back());
    if (node)
        addNode(path, node);
    return node;
}

void BishamonEffectPlayer::addNode(const std::string& path, BishamonEffectNode* node)
{
    if (!_effectList)
        return;
    _effectList->addEffect(node);
    // Filed under the path as it was written, so "a//b" and "a/b" have separate nodes.
    _nodesByPath[path].emplace_back(node);
    node->setTarget(_target.get(), _trackingType);
}

BishamonEffectNode* BishamonEffectPlayer::findPlayableNode(const std::string& path) const
{
    if (const auto found = _nodesByPath.find(path); found != _nodesByPath.end())
        for (const auto& node : found->second)
            if (!node->isPlaying())
                return node.get();
    return nullptr;
}

BishamonEffectNode* BishamonEffectPlayer::findPlayingNode(const std::string& path) const
{
    if (const auto found = _nodesByPath.find(path); found != _nodesByPath.end())
        for (const auto& node : found->second)
            if (node->isPlaying())
                return node.get();
    return nullptr;
}

BishamonEffectNode* BishamonEffectPlayer::playEffectOnce(const std::string& path, engine::Vec2 position,
                                                         const std::function<void()>& onComplete)
{
    BishamonEffectNode* node = findPlayableNode(path);
    if (!node)
        node = createNode(path);
    if (!node)
        return nullptr;
    node->setPosition(position);
    node->playAnimation(false);
    // Setting it after the start is early enough, because the listener is called from the node's
    // update.
    if (onComplete)
        node->setAnimationCompleteListener(onComplete);
    return node;
}

void BishamonEffectPlayer::forPlaying(const Command& command)
{
    for (const auto& [path, nodes] : _nodesByPath)
        forPlaying(path, command);
}

void BishamonEffectPlayer::forPlaying(const std::string& path, const Command& command)
{
    // The command must not add nodes to this player: that could reallocate the vector being
    // walked.
    if (const auto found = _nodesByPath.find(path); found != _nodesByPath.end())
        for (const auto& node : found->second)
            if (node->isPlaying())
                command(*node.get());
}

void BishamonEffectPlayer::stop()
{
    // A member function fits Command, which calls it on the node it is given.
    forPlaying(&BishamonEffectNode::stopAnimation);
}

void BishamonEffectPlayer::pause()
{
    forPlaying(&BishamonEffectNode::pauseAnimation);
}

void BishamonEffectPlayer::resume()
{
    forPlaying(&BishamonEffectNode::resumeAnimation);
}

void BishamonEffectPlayer::setPlaybackRate(float rate)
{
    // Idle nodes keep their old rate, while a node changed here keeps the new one in later plays.
    forPlaying([rate](BishamonEffectNode& node) { node.setPlaybackRate(rate); });
}

void BishamonEffectPlayer::stop(const std::string& path)
{
    forPlaying(path, &BishamonEffectNode::stopAnimation);
}

void BishamonEffectPlayer::pause(const std::string& path)
{
    forPlaying(path, &BishamonEffectNode::pauseAnimation);
}

void BishamonEffectPlayer::resume(const std::string& path)
{
    forPlaying(path, &BishamonEffectNode::resumeAnimation);
}

void BishamonEffectPlayer::setPlaybackRate(const std::string& path, float rate)
{
    forPlaying(path, [rate](BishamonEffectNode& node) { node.setPlaybackRate(rate); });
}

void BishamonEffectPlayer::setScale(const std::string& path, float scale)
{
    forPlaying(path, [scale](BishamonEffectNode& node) { node.setScale(scale); });
}

void BishamonEffectPlayer::setVisible(bool visible)
{
    if (_effectList)
        _effectList->setVisible(visible);
}

} // namespace QVN

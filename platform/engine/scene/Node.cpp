/*
 * Implements the scene tree: transforms, inherited colour, camera masks, entering and leaving the
 * stage, actions and drawing. A parent retains its children in two lists sorted by local z, one of
 * them for internal children, and adopt and removeChild keep list, parent pointer and reference
 * count in step. Transforms are rebuilt when asked for, whereas displayed colours are pushed down
 * as they change. Handlers called on the way may alter the tree, so the walks that call them work
 * on retained copies and check again afterwards.
 */
#include "platform/engine/scene/Node.h"

#include "platform/engine/actions/Action.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/DrawingCache.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Scheduler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The list must already be sorted. A node goes behind those of equal order: a 0 put into 0, 0, 1
// lands third.
void insertInOrder(std::vector<Node*>& list, Node* node)
{
    list.insert(std::ranges::upper_bound(list, node->getLocalZOrder(), {}, &Node::getLocalZOrder), node);
}

/// The last camera to draw a node is the one that the player sees it through.
Mat4 viewProjectionOf(const Node& node)
{
    if (node.getCameraMask() != Camera::DefaultFlag)
        if (const Scene* scene = node.getScene()) {
            const auto cameras = scene->getCameras();
            for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
                if ((*camera)->getCameraFlag() & node.getCameraMask())
                    return (*camera)->getViewProjectionMatrix();
        }
    // Also the answer for a node that is in no scene or that no camera of its scene draws.
    return director().getProjection2D();
}

/// Solves `transform` * (x, y, 0, 1) = `target` after the perspective division. This needs no inverse, so it also
/// works for a transform that flattens z.
std::optional<Vec2> solveOnPlane(const Mat4& transform, Vec2 target)
{
    // Moves the target to the other side, which leaves x * column 0 + y * column 1 + column 3 = 0,
    // two equations solved by Cramer's rule. For a shift by (10, 20) and the target (15, 22),
    // column 3 becomes (-5, -2) and the result is (5, 2).
    const auto column = [&](int i) { return glm::dvec2(transform[i]) - glm::dvec2(target) * double(transform[i].w); };
    const glm::dvec2 x = column(0), y = column(1), origin = column(3);
    const double determinant = x.x * y.y - y.x * x.y;
    // The plane is seen edge-on or scaled to nothing, so no single point matches.
    if (determinant == 0)
        return std::nullopt;
    return Vec2((y.x * origin.y - origin.x * y.y) / determinant, (origin.x * x.y - x.x * origin.y) / determinant);
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    // Not `stopAllActions`, which would retain this node.
    while (!_actions.empty())
        stopAction(_actions.back()->action);
    scheduler().unscheduleAll(this);
    // The dispatcher knows the node by a plain pointer, which must not outlast it.
    events().removeAllOf(this);
    // Each list is emptied before its children are released. A child that is retained elsewhere
    // lives on, so its parent pointer has to be cleared.
    for (auto* list : {&_children, &_internalChildren})
        for (Node* child : std::exchange(*list, {})) {
            child->_parent = nullptr;
            child->release();
        }
}

// Like the other setters of geometry, this only marks the transform. Children need no mark,
// because world transforms are multiplied afresh on each request.
void Node::setPosition3D(Vec3 position)
{
    _position = position;
    _transformDirty = true;
}

void Node::setScale3D(Vec3 scale)
{
    _scale = scale;
    _transformDirty = true;
}

void Node::setRotation3D(Vec3 degrees)
{
    _rotation = degrees;
    _transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    _anchor = anchor;
    _transformDirty = true;
}

void Node::setContentSize(Size size)
{
    _size = size;
    _transformDirty = true;
}

Rect Node::getBoundingBox() const
{
    return Rect({0, 0}, getContentSize()).transformed(getNodeToParentTransform());
}

// Rebuilt only when marked. Read from the last factor to the first, a point is shifted by the
// anchor, scaled, turned about x, y and z, then moved to the position. With scale 2, an anchor at
// (50, 50) and position (100, 100), the local point (50, 50) lands on (100, 100) and (0, 0) on (0,
// 0).
const Mat4& Node::getNodeToParentTransform() const
{
    if (!_transformDirty)
        return _transform;
    const Vec2 anchor = getAnchorPointInPoints();
    _transform = glm::translate(Mat4(1), _position);
    // Negated, because glm turns counter-clockwise about z, while a positive rotation here is
    // clockwise.
    if (_rotation.z != 0)
        _transform = glm::rotate(_transform, glm::radians(-_rotation.z), {0, 0, 1});
    if (_rotation.y != 0)
        _transform = glm::rotate(_transform, glm::radians(_rotation.y), {0, 1, 0});
    if (_rotation.x != 0)
        _transform = glm::rotate(_transform, glm::radians(_rotation.x), {1, 0, 0});
    _transform = glm::translate(glm::scale(_transform, _scale), Vec3(-anchor, 0));
    _transformDirty = false;
    return _transform;
}

Mat4 Node::getNodeToWorldTransform() const
{
    return _parent ? _parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const
{
    return transformPoint(getNodeToWorldTransform(), local);
}

// Knows nothing of cameras. For a point in the window, projectToNodeSpace takes them into account.
Vec2 Node::convertToNodeSpace(Vec2 world) const
{
    // A node that is scaled to nothing contains no point.
    constexpr Vec2 farAway{-1e9f};
    return solveOnPlane(getNodeToWorldTransform(), world).value_or(farAway);
}

std::optional<Vec2> Node::projectToNodeSpace(Vec2 location) const
{
    const Mat4 toWindow = glm::inverse(director().getProjection2D());
    const Mat4 viewProjection = viewProjectionOf(*this);
    // Under the plain 2D projection the two matrices would cancel out, so the location already is
    // a world point.
    if (viewProjection == director().getProjection2D())
        return solveOnPlane(getNodeToWorldTransform(), location);
    // Takes the node through its camera to clip space and from there back to window coordinates,
    // where the location is given.
    return solveOnPlane(toWindow * viewProjection * getNodeToWorldTransform(), location);
}

// Looks at geometry alone; whether the node is visible is for the caller to ask.
bool Node::hitTest(Vec2 location, const Rect& localArea) const
{
    const auto local = projectToNodeSpace(location);
    return local && localArea.contains(*local);
}

bool Node::isVisibleInTree() const
{
    return _visible && (!_parent || _parent->isVisibleInTree());
}

void Node::setColor(Color color)
{
    _color = color;
    refreshDisplayedColor();
}

void Node::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
    refreshDisplayedColor();
}

void Node::setCascadeColorEnabled(bool enabled)
{
    _cascadesColor = enabled;
    // Internal children are left out, as they take on the parent's colour and opacity whatever the
    // flags say.
    for (Node* child : _children)
        child->refreshDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    _cascadesOpacity = enabled;
    for (Node* child : _children)
        child->refreshDisplayedColor();
}

void Node::refreshDisplayedColor()
{
    Rgba shown(_color, _opacity);
    if (_parent && (_internal || _parent->_cascadesColor)) {
        // Whole-number scaling: 200 under a parent showing 128 gives 200 * 128 / 255 = 100.
        shown.r = shown.r * _parent->_displayed.r / 255;
        shown.g = shown.g * _parent->_displayed.g / 255;
        shown.b = shown.b * _parent->_displayed.b / 255;
    }
    if (_parent && (_internal || _parent->_cascadesOpacity))
        shown.a = shown.a * _parent->_displayed.a / 255;
    // Descendants depend on this node only through its displayed colour, so if that stays the same
    // the walk can end here.
    if (shown == _displayed)
        return;
    _displayed = shown;
    onDisplayedColorChanged();
    for (auto* list : {&_children, &_internalChildren})
        for (Node* child : *list)
            child->refreshDisplayedColor();
}

void Node::setLocalZOrder(int order)
{
    if (order == _localZ)
        return;
    _localZ = order;
    if (!_parent)
        return;
    auto& siblings = _internal ? _parent->_internalChildren : _parent->_children;
    // Taken out before it is put back, since insertInOrder needs a sorted list. The node ends up
    // behind siblings of the same order.
    std::erase(siblings, this);
    insertInOrder(siblings, this);
}

void Node::setCameraMask(uint16_t mask, bool applyToChildren)
{
    // A layer's mask is spread over its tree every frame; a tree that already holds it is not walked again.
    if (applyToChildren && _maskSpread && _cameraMask == mask)
        return;
    if (mask != _cameraMask)
        forgetSpreadMask();
    _cameraMask = mask;
    // Internal children follow the mask even when it is not meant for the other children.
    for (Node* child : _internalChildren)
        child->setCameraMask(mask, applyToChildren);
    if (applyToChildren)
        for (Node* child : _children)
            child->setCameraMask(mask);
    // Set last, because a child whose mask changes clears this mark on the nodes above it.
    _maskSpread = applyToChildren;
}

// A marked node vouches that its whole tree holds its mask. A change further down therefore takes
// the mark from the ancestors too, up to the first that has none.
void Node::forgetSpreadMask()
{
    _maskSpread = false;
    for (Node* above = _parent; above && above->_maskSpread; above = above->_parent)
        above->_maskSpread = false;
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->_localZ : 0);
}

void Node::addChild(Node* child, int localZOrder)
{
    adopt(_children, child, localZOrder);
}

void Node::addInternalChild(Node* child, int localZOrder)
{
    // Done before adopting, so that the mask is in place when onEnter runs.
    if (child)
        child->setCameraMask(_cameraMask);
    adopt(_internalChildren, child, localZOrder);
}

void Node::adopt(std::vector<Node*>& list, Node* child, int localZOrder)
{
    if (!child)
        return;
    if (child->_parent) {
        logError("node \"" + child->_name + "\" already has a parent");
        return;
    }
    // The new child may hold a different mask, so this tree can no longer be skipped.
    forgetSpreadMask();
    // This reference is given back in removeChild or in the parent's destructor.
    child->retain();
    child->_parent = this;
    child->_internal = &list == &_internalChildren;
    child->_localZ = localZOrder;
    insertInOrder(list, child);
    child->refreshDisplayedColor();
    if (!_running || child->_running)
        return;
    // onEnter may remove the child again, which is also why its state is checked once more below.
    const Ref<Node> alive = child;
    child->onEnter();
    // While a scene is being entered this is left out, as the child could otherwise be told twice:
    // onEnterTransitionDidFinish also reaches running children.
    if (child->_running && !director().isEnteringScene())
        child->onEnterTransitionDidFinish();
}

void Node::removeChild(Node* child, bool cleanUp)
{
    if (!child || child->_parent != this)
        return;
    const Ref<Node> self = this, alive = child;
    // The child leaves the stage while it still has its parent, so its handlers can reach the tree
    // around it.
    if (child->_running)
        child->onExit();
    if (cleanUp)
        child->cleanup();
    // A handler may have removed the child already. Going on would release a reference that the
    // parent no longer holds.
    if (child->_parent != this)
        return;
    std::erase(child->_internal ? _internalChildren : _children, child);
    child->_parent = nullptr;
    child->release();
}

// Internal children stay. The qualified call goes past any override of removeChild.
void Node::removeAllChildren(bool cleanUp)
{
    const Ref<Node> self = this;
    for (Node* child : std::vector<Ref<Node>>(_children.begin(), _children.end()))
        Node::removeChild(child, cleanUp);
}

void Node::removeFromParent(bool cleanUp)
{
    if (_parent)
        _parent->Node::removeChild(this, cleanUp);
}

// Climbs to the root; null if that is not a scene.
Scene* Node::getScene() const
{
    return _parent ? _parent->getScene() : dynamic_cast<Scene*>(const_cast<Node*>(this));
}

Node* Node::getChildByName(std::string_view name) const
{
    const auto& children = getChildren();
    const auto found = std::ranges::find(children, name, &Node::_name);
    return found == children.end() ? nullptr : *found;
}

Node* Node::getChildByTag(int tag) const
{
    const auto& children = getChildren();
    const auto found = std::ranges::find(children, tag, &Node::_tag);
    return found == children.end() ? nullptr : *found;
}

// Walks a retained copy, internal children first, and skips those that an earlier call has taken
// away. Children added meanwhile are not visited.
void Node::forEachChildSafely(void (*call)(Node*))
{
    std::vector<Ref<Node>> children(_internalChildren.begin(), _internalChildren.end());
    children.insert(children.end(), _children.begin(), _children.end());
    for (Node* child : children)
        if (child->_parent == this)
            call(child);
}

void Node::onEnter()
{
    // Set before the walk, so that adopt enters a child added by a handler at once. The check
    // below then avoids entering one twice, and stops if a handler has taken this node off the
    // stage.
    _running = true;
    _paused = false;
    forEachChildSafely([](Node* child) {
        if (!child->_running && child->_parent->_running)
            child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSafely([](Node* child) {
        if (child->_running)
            child->onEnterTransitionDidFinish();
    });
}

void Node::onExit()
{
    // Cleared before the walk, so that a child added by a handler is not entered.
    _running = false;
    forEachChildSafely([](Node* child) {
        if (child->_running)
            child->onExit();
    });
}

// Listeners stay registered until they are removed or the node is destroyed.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

void Node::scheduleUpdate(int priority)
{
    scheduler().addUpdate(this, priority);
}

void Node::unscheduleUpdate()
{
    scheduler().removeUpdate(this);
}

void Node::schedule(std::string key, float interval, std::function<void(float)> callback)
{
    scheduler().add(this, this, std::move(key), interval, true, std::move(callback));
}

void Node::scheduleOnce(std::string key, float delay, std::function<void()> callback)
{
    scheduler().add(this, this, std::move(key), delay, false, [callback = std::move(callback)](float) { callback(); });
}

void Node::unschedule(std::string_view key)
{
    scheduler().unschedule(this, key);
}

void Node::unscheduleAll()
{
    scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const
{
    return scheduler().isScheduled(this, key);
}

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // Made first because it retains the action, which stopAction may otherwise release for good
    // when the action is already running here.
    const auto running = std::make_shared<RunningAction>(RunningAction{this, action});
    stopAction(action);
    _actions.push_back(running);
    // Node and scheduler share one record, so clearing its node in stopAction is seen by both.
    scheduler()._actions.push_back(running);
    // Started once it is listed, so that it can already be stopped from within.
    action->startWithTarget(this);
    return action;
}

void Node::stopAction(Action* action)
{
    const auto found = std::ranges::find(_actions, action, [](const auto& running) { return running->action.get(); });
    if (found == _actions.end())
        return;
    // The action is taken out of the record to outlive it, and stop comes last, when the list is
    // whole again and may be changed by what stop sets off.
    const Ref<Action> alive = std::move((*found)->action);
    (*found)->node = nullptr;
    _actions.erase(found);
    action->stop();
}

void Node::stopActionsByTag(int tag)
{
    // Searches anew after each stop, because stopping changes the list.
    while (Action* action = getActionByTag(tag))
        stopAction(action);
}

void Node::stopAllActions()
{
    if (_actions.empty())
        return;
    const Ref<Node> self = this;
    // Works on a copy. A record without a node was stopped by an earlier stop in this loop, and
    // actions started meanwhile keep running.
    for (const auto& running : std::vector(_actions))
        if (running->node)
            stopAction(running->action);
}

Action* Node::getActionByTag(int tag) const
{
    for (const auto& running : _actions)
        if (running->action->getTag() == tag)
            return running->action;
    return nullptr;
}

void Node::visit(Renderer& renderer, const Mat4& parentTransform)
{
    // An invisible node hides its whole tree.
    if (!_visible)
        return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    if (_drawingCache)
        renderer.drawCached(*_drawingCache, [&] { visitContents(renderer, transform); });
    else
        visitContents(renderer, transform);
}

void Node::setCachesDrawing(bool caches)
{
    // Turning caching on again starts with a fresh cache.
    _drawingCache = caches ? std::make_shared<DrawingCache>() : nullptr;
}

void Node::visitContents(Renderer& renderer, const Mat4& transform)
{
    // Each camera walks the whole scene; a tree that none of it draws for is left at once.
    if (_maskSpread && !renderer.accepts(_cameraMask))
        return;
    // The dispatcher numbers nodes with the same inDrawingOrder, so touches are offered in the
    // reverse of the order drawn here.
    inDrawingOrder([&](Node* child) { child->visit(renderer, transform); },
                   [&] {
                       // The node's own mask decides only about itself; children may hold others
                       // and are asked in their own visit.
                       if (renderer.accepts(_cameraMask))
                           draw(renderer, transform);
                   });
}

} // namespace engine

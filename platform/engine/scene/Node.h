// The scene graph's node.
//
// Y points up. Children are placed from the parent's lower-left corner; the anchor only says which point of this node
// sits at its position. A node's actions, schedules and listeners wait until it is on stage, and none of them retains
// it. Clean-up ends actions and schedules; listeners last as long as the node.
#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class DrawingCache;
class Renderer;
class Scene;
struct RunningAction;

class Node : public Object {
public:
    static constexpr int NoTag = -1;

    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Identity

    /// Names are arbitrary text; layouts keep JSON in some.
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    /// Free text that a layout attaches for a view to read.
    void setCustomProperty(std::string text) { _customProperty = std::move(text); }
    const std::string& getCustomProperty() const { return _customProperty; }
    /// The text that this node shows, for whoever inspects the tree.
    virtual std::string describeText() const { return {}; }
    /// Meant to lie over what is drawn beneath it, as a badge or a count on its icon: the texts of this node and of
    /// those below it may cross texts outside it.
    void setOverlay(bool overlay) { _overlay = overlay; }
    bool isOverlay() const { return _overlay; }

    // Placement

    /// Keeps z.
    void setPosition(Vec2 position) { setPosition3D({position, _position.z}); }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition(x, _position.y); }
    void setPositionY(float y) { setPosition(_position.x, y); }
    void setPositionZ(float z) { setPosition3D({getPosition(), z}); }
    virtual void setPosition3D(Vec3 position);
    Vec2 getPosition() const { return Vec2(_position); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    float getPositionZ() const { return _position.z; }
    Vec3 getPosition3D() const { return _position; }

    void setScale(float scale) { setScale3D(Vec3(scale)); }
    void setScale(float x, float y) { setScale3D({x, y, _scale.z}); }
    void setScaleX(float x) { setScale(x, _scale.y); }
    void setScaleY(float y) { setScale(_scale.x, y); }
    void setScale3D(Vec3 scale);
    float getScale() const { return _scale.x; }
    float getScaleX() const { return _scale.x; }
    float getScaleY() const { return _scale.y; }
    Vec3 getScale3D() const { return _scale; }

    /// Degrees, clockwise.
    void setRotation(float degrees) { setRotation3D({_rotation.x, _rotation.y, degrees}); }
    /// Degrees about x, then y (both right-handed), then z as `setRotation`.
    void setRotation3D(Vec3 degrees);
    float getRotation() const { return _rotation.z; }
    Vec3 getRotation3D() const { return _rotation; }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return _anchor; }
    Vec2 getAnchorPointInPoints() const { return _anchor * getContentSize().vec(); }
    virtual void setContentSize(Size size);
    virtual Size getContentSize() const { return _size; }
    /// In the parent's space, scale and rotation included.
    virtual Rect getBoundingBox() const;

    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    /// Where a touch location meets this node's plane, seen through the camera that draws it. Nothing when the node is
    /// edge-on or scaled to zero.
    std::optional<Vec2> projectToNodeSpace(Vec2 location) const;
    bool hitTest(Vec2 location, const Rect& localArea) const;

    // Looks

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    /// Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    virtual void setColor(Color color);
    Color getColor() const { return _color; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    /// Cascading multiplies this node's displayed value into its children's. Internal children always follow.
    void setCascadeColorEnabled(bool enabled);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadesColor; }
    bool isCascadeOpacityEnabled() const { return _cascadesOpacity; }
    Color getDisplayedColor() const { return _displayed.rgb(); }
    uint8_t getDisplayedOpacity() const { return _displayed.a; }
    Rgba getDisplayedRgba() const { return _displayed; }

    /// Negative orders draw behind the parent; ties draw in order of arrival.
    void setLocalZOrder(int order);
    int getLocalZOrder() const { return _localZ; }
    /// Outranks the tree's order within one camera's pass.
    void setGlobalZOrder(float order) { _globalZ = order; }
    float getGlobalZOrder() const { return _globalZ; }
    /// Children added later keep their own mask.
    void setCameraMask(uint16_t mask, bool applyToChildren = true);
    uint16_t getCameraMask() const { return _cameraMask; }

    // Tree

    void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void removeChild(Node* child, bool cleanUp = true);
    virtual void removeAllChildren(bool cleanUp = true);
    void removeFromParent(bool cleanUp = true);
    Node* getParent() const { return _parent; }
    Scene* getScene() const;
    /// In drawing order. Copy it before a loop that adds or removes children.
    virtual const std::vector<Node*>& getChildren() const { return _children; }
    /// Direct children only; null, and no miss, when there is none.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(std::string_view name) const
    {
        return dynamic_cast<T*>(getChildByName(name));
    }

    /// A widget's own parts: drawn and staged like children, but not among `getChildren`. Within each sign of the
    /// order they draw before the children, except that positive orders draw after all of them.
    void addInternalChild(Node* child, int localZOrder = 0);
    const std::vector<Node*>& getInternalChildren() const { return _internalChildren; }
    /// Calls `visitChild` and `visitSelf` in drawing order.
    template <class Child, class Self>
    void inDrawingOrder(Child&& visitChild, Self&& visitSelf) const;

    // Stage

    virtual void onEnter();
    virtual void onExit();
    /// Called on the whole scene after `onEnter`, and on a node that joins a running parent.
    virtual void onEnterTransitionDidFinish();
    virtual void cleanup();
    bool isRunning() const { return _running; }
    /// Holds this node's actions, schedules and listeners until `resume` or the next entry.
    virtual void pause() { _paused = true; }
    virtual void resume() { _paused = false; }
    bool isAwake() const { return _running && !_paused; }

    // Time

    virtual void update(float /*seconds*/) {}
    /// Lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    /// Scheduling a key again replaces its schedule. Interval 0 is every frame.
    void schedule(std::string key, float interval, std::function<void(float)> callback);
    void scheduleOnce(std::string key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    Action* runAction(Action* action);
    void stopAction(Action* action);
    /// Stops every action with this tag.
    void stopActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getActionCount() const { return _actions.size(); }

    // Drawing

    /// Runs once per camera. A node that the camera skips still visits its children.
    virtual void visit(Renderer& renderer, const Mat4& parentTransform);
    /// Keeps a picture of what this node and its children draw, and shows it while they draw the same
    /// (render/DrawingCache.h): for still scenery that costs much to draw.
    void setCachesDrawing(bool caches);
    bool cachesDrawing() const { return _drawingCache != nullptr; }
    virtual void draw(Renderer& /*renderer*/, const Mat4& /*transform*/) {}

protected:
    /// `visit` without the visibility test, for an override that has its own transform.
    void visitContents(Renderer& renderer, const Mat4& transform);
    virtual void onDisplayedColorChanged() {}

    // What a visit and a bounding box read comes first, so that a node that scrolls into view costs few cache lines.
    mutable bool _transformDirty = true;

private:
    bool _visible = true;
    uint16_t _cameraMask = 1;
    /// Every node below has this node's mask and the same is true of it, so that spreading the mask again stops here.
    bool _maskSpread = false;
    int _localZ = 0;
    std::vector<Node*> _children, _internalChildren;
    std::shared_ptr<DrawingCache> _drawingCache;
    Size _size;

protected:
    mutable Mat4 _transform{1};

private:
    friend class Scheduler;

    void adopt(std::vector<Node*>& list, Node* child, int localZOrder);
    /// This tree may now hold other masks, and so may the trees of its parents.
    void forgetSpreadMask();
    void refreshDisplayedColor();
    void forEachChildSafely(void (*call)(Node*));

    Vec3 _position{0}, _scale{1}, _rotation{0};
    Vec2 _anchor{0};
    Color _color;
    Rgba _displayed;
    uint8_t _opacity = 255;
    bool _running = false, _paused = false, _internal = false;
    bool _cascadesColor = false, _cascadesOpacity = false, _overlay = false;
    int _tag = NoTag;
    float _globalZ = 0;
    Node* _parent = nullptr;
    std::string _name, _customProperty;
    std::vector<std::shared_ptr<RunningAction>> _actions;
};

template <class Child, class Self>
void Node::inDrawingOrder(Child&& visitChild, Self&& visitSelf) const
{
    // By index, because a view may bind its children while it is being visited.
    size_t inner = 0, outer = 0;
    const auto upTo = [&](const std::vector<Node*>& list, size_t& next, long long limit) {
        while (next < list.size() && list[next]->_localZ < limit)
            visitChild(list[next++]);
    };
    constexpr long long all = 1LL << 32;
    upTo(_internalChildren, inner, 0);
    upTo(_children, outer, 0);
    visitSelf();
    upTo(_internalChildren, inner, 1);
    upTo(_children, outer, all);
    upTo(_internalChildren, inner, all);
}

} // namespace engine

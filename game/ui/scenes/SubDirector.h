// A stack of screens inside one engine scene. Only the top one is on stage; those it covers are still drawn.
#pragma once

#include "platform/engine/scene/Scene.h"

namespace QVN {

class SubDirector;

/// Holds one screen as its child.
class SubScene : public engine::Node {
public:
    static SubScene* create() { return engine::make<SubScene>(); }

    void setSubDirector(SubDirector* director) { _subDirector = director; }
    SubDirector* getSubDirector() const { return _subDirector; }

private:
    SubDirector* _subDirector = nullptr;
};

class SubDirector : public engine::Node {
public:
    static SubDirector* create() { return engine::make<SubDirector>(); }

    /// A pushed screen gets a blocker, so that no touch reaches what lies behind. Null is ignored here and in replace.
    void pushSubScene(SubScene* subScene);
    /// The screen that leaves lives until the end of the frame.
    void popSubScene();
    void replaceSubScene(SubScene* subScene);
    SubScene* getRunningSubScene() const;
    /// The screens under the running one, from the bottom: drawn, but off stage.
    std::vector<SubScene*> getCoveredSubScenes() const;

    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform) override;

private:
    struct Level {
        engine::Ref<SubScene> subScene;
        engine::Ref<engine::Node> blocker;
    };

    void _addLevel(SubScene* subScene, engine::Node* blocker);
    void _removeTopLevel();
    void _attach(Level level);
    void _detach(Level level, bool cleanUp);

    std::vector<Level> _stack;
};

/// A base of the screens that live in a sub-director. It knows that sub-director from before its `init`.
class SubDirectorManaged {
public:
    void setManagingSubDirector(SubDirector* director) { _managingSubDirector = director; }
    SubDirector* getManagingSubDirector() const { return _managingSubDirector; }

    template <class T, class... Arguments>
    void createSubSceneAndReplace(Arguments&&... arguments)
    {
        SubDirector* director = _managingSubDirector;
        director->replaceSubScene(T::createSubScene(director, std::forward<Arguments>(arguments)...));
    }

private:
    SubDirector* _managingSubDirector = nullptr;
};

/// The ways to make the screen `T`, whose `init` gets the arguments. A screen that also inherits the engine's `create`
/// says `using SubSceneHelper::create`.
template <class T>
class SubSceneHelper : public SubDirectorManaged {
public:
    template <class... Arguments>
    static T* create(SubDirector* director, Arguments&&... arguments)
    {
        T* screen = new T;
        screen->autorelease();
        screen->setManagingSubDirector(director);
        return screen->init(std::forward<Arguments>(arguments)...) ? screen : nullptr;
    }

    /// Null when the screen's `init` fails.
    template <class... Arguments>
    static SubScene* createSubScene(SubDirector* director, Arguments&&... arguments)
    {
        T* screen = create(director, std::forward<Arguments>(arguments)...);
        if (!screen)
            return nullptr;
        SubScene* subScene = SubScene::create();
        subScene->addChild(screen);
        return subScene;
    }

    /// An engine scene with a sub-director of its own.
    template <class... Arguments>
    static engine::Scene* createScene(Arguments&&... arguments)
    {
        SubDirector* director = SubDirector::create();
        director->pushSubScene(createSubScene(director, std::forward<Arguments>(arguments)...));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(director);
        return scene;
    }
};

} // namespace QVN

/*
 * Runs the profile editor and the title picker that it pushes over itself. The editor asks the
 * server for the profile and builds its layer on either kind of reply. From then on edits go from
 * the layer into the view model, and the layer is redrawn from there. A save checks name and
 * comment first, then sends. The picker only reports a choice or a close through the functions
 * given to init; the editor, which opened it, takes it off the sub-director again.
 */
#include "game/features/menu/status/ProfileScene.h"

#include "game/features/menu/status/ProfileViewModels.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

namespace {

const std::string& profileTitle()
{
    static const std::string title = "プロフィール設定";
    return title;
}

} // namespace

ProfileScene::ProfileScene() : _viewModel(std::make_shared<ViewModel::ProfileViewModel>()) {}

ProfileScene::~ProfileScene() = default;

bool ProfileScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init())
        return false;
    // Set before setTitle, which is handed _back on the next line and would otherwise get an empty
    // function.
    _back = back;
    setTitle(profileTitle(), callbackWrapper<ProfileScene>(_back));
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    // Whatever the answer, the editor starts from the hunter's record on the device.
    engine::Ref<ProfileScene> self(this);
    // Both callbacks hold a Ref to the scene, so that _buildLayer still has an object to work on
    // when the reply arrives.
    _viewModel->requestGetHunterProfile([self](bool, const Model::Dto::ErrorCodeDto&) { self->_buildLayer(); },
                                        [self](const Model::Dto::ErrorCodeDto&) { self->_buildLayer(); });
    return true;
}

void ProfileScene::_buildLayer()
{
    // A layer that is already there stays, so a second reply neither stacks another one nor
    // overwrites what was typed.
    if (_layer)
        return;
    _layer = View::ProfileLayer::create();
    if (!_layer)
        return;
    // The text callbacks share the view model rather than reach it through the scene.
    _layer->onNameChanged = [viewModel = _viewModel](const std::string& text) { viewModel->setHunterName(text); };
    _layer->onCommentChanged = [viewModel = _viewModel](const std::string& text) { viewModel->setComment(text); };
    _layer->onTitlePressed = weakly(this, &ProfileScene::_openTitles);
    _layer->onConfirmPressed = weakly(this, &ProfileScene::_save);
    _layer->updateView(_viewModel->getViewParam());
    addContentLayer(_layer);
}

void ProfileScene::_openTitles()
{
    // Only the id is stored; getViewParam finds the name for it. The redraw also rewrites the name
    // and comment fields, and what was typed survives because each edit is already in the view
    // model. Nothing is sent until the confirm button.
    const auto select = weakly(this, [this](DesignationSelectScene*, unsigned titleId) {
        _viewModel->setDesination(titleId);
        _layer->updateView(_viewModel->getViewParam());
        getManagingSubDirector()->popSubScene();
    });
    const auto close = weakly(this, [this](DesignationSelectScene*) { getManagingSubDirector()->popSubScene(); });
    getManagingSubDirector()->pushSubScene(
        DesignationSelectScene::createSubScene(getManagingSubDirector(), select, close));
}

void ProfileScene::_save()
{
    // One message at a time: with such characters in both texts, the player hears of the name
    // first and of the comment at the next try. Nothing is sent in either case.
    if (_viewModel->hasPlatformDependentCharsInHunterName())
        return showMessageDialogOkOnly(
            "エラー", "変更しようとしている名前に機種依存文字が含まれています。機種依存文字は使用できません。");
    if (_viewModel->hasPlatformDependentCharsInComment())
        return showMessageDialogOkOnly("エラー",
                                       "コメントに機種依存文字が含まれています。機種依存文字は使用できません。");
    _sendProfile();
}

void ProfileScene::_sendProfile()
{
    sendRequest(
        [this](const RequestEnd& end) {
            engine::Ref<ProfileScene> self(this);
            _viewModel->requestUpdateHunterProfile(
                [self, end](bool ok, const Model::Dto::ErrorCodeDto& error) {
                    // `end` has to stand on the left of &&, so that it hears of the outcome even
                    // when no _back was given. Its result decides whether the scene is left.
                    if (end(ok, error) && self->_back)
                        self->_back(self.get());
                },
                end);
        },
        // Given up on where the server saved it, the profile leads back as a save does; otherwise it stays with what
        // the player typed.
        weakly(this, [this] {
            if (_viewModel->isStored() && _back)
                _back(this);
        }));
}

DesignationSelectScene::DesignationSelectScene() : _viewModel(std::make_shared<ViewModel::DesignationSelectViewModel>())
{
}

DesignationSelectScene::~DesignationSelectScene() = default;

bool DesignationSelectScene::init(const Select& select, const Close& close)
{
    auto* layer = View::DesignationSelectLayer::create();
    // The base is initialised first; a failure of either leaves before any callback is attached.
    if (!BaseMenuScene::init() || !layer)
        return false;
    // `close` and `select` are references to the caller's functions, so both lambdas keep copies
    // that last beyond init.
    layer->onClose = weakly(this, [this, close] { Maybe::call(close, this); });
    layer->onSelect = weakly(this, [this, select](unsigned titleId) { Maybe::call(select, this, titleId); });
    getMainLayer()->addChild(layer, 0);
    // The layer has to be set first, since updateTargetView does nothing without one.
    _viewModel->setTargetView(layer);
    _viewModel->updateTargetView();
    addBlackOut(getMainLayer());
    return true;
}

} // namespace QVN

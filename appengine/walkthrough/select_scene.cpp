#include "appengine/walkthrough/select_scene.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

SelectScene::SelectScene(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0201, 0x0001, parent)
{
    auto* view = qobject_cast<QAbstractItemView*>(
        findNamed(mainWindow(engine), QStringLiteral("sceneView")));
    setTarget(view);
    if (view && view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &WalkthroughStep::completed);
}

SelectScene::~SelectScene() = default;

QString SelectScene::title() const
{
    return tr("Select a scene.");
}

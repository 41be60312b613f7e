#include "scene_tagging_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_page.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"
#include "helpers/scene_tagging/tagging_edit_view.h"

#include "models/tags/tagging/display_data_cache.h"

#include "widgets/tag_simulation_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/tovik_app_engine.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Two scenes to tag, made in the first space when the project has fewer; the first carries the
// first tag of the last enabled tag set, so that tag reads partially checked for both.
std::vector<Archive::ObjectId> prepareScenes(Archive::ObjectId& partialTag)
{
    Archive::EditTransaction transaction(0);
    std::vector<Archive::ObjectId> scenes;
    auto walk = Archive::ObjectIterator<Scene>::withPendingEdits();
    while (walk.next() && scenes.size() < 2)
        if (walk.get()->type() != Scene::Off)
            scenes.push_back(walk.id());
    auto spaces = Archive::ObjectIterator<Space>::withPendingEdits();
    const Archive::ObjectId space = spaces.next() ? spaces.id() : Archive::INVALID_OBJECT;
    while (scenes.size() < 2) {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setLocation(SpaceLocation(space, QPointF(10.0 * double(scenes.size() + 1), 10)));
        scene->setUserName(QStringLiteral("Scene %1").arg(scenes.size() + 1));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        scenes.push_back(id);
    }
    auto sets = Archive::ObjectIterator<TagSet>::withPendingEdits();
    while (sets.next())
        if (sets.get()->isEnabled() && sets.get()->tagCount() > 0)
            partialTag = sets.get()->tagIds().front();
    if (partialTag != Archive::INVALID_OBJECT)
        Archive::editObject<Scene>(scenes.front())->setTag(partialTag, true);
    transaction.commit();
    return scenes;
}

bool writeSceneTaggingImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine& engine = *app.engine();
    Archive::ObjectId partialTag = Archive::INVALID_OBJECT;
    const std::vector<Archive::ObjectId> scenes = prepareScenes(partialTag);
    QCoreApplication::processEvents();
    engine.afterArchiveEdit();

    SceneTaggingHelper helper(-1, engine, nullptr);
    auto* page = static_cast<SceneTaggingPage*>(helper.page(SceneTaggingHelper::taggingPageId));
    if (!page) {
        std::fprintf(stderr, "the scene tagging helper found nothing to tag\n");
        return false;
    }
    helper.resize(1300, 760);
    helper.open();
    QCoreApplication::processEvents();
    SceneTaggingWidget* widget = page->taggingWidget();
    // Every space, so both scenes are listed whatever the application had selected.
    helper.helperEngine().sceneModel()->setSpace(Archive::INVALID_OBJECT);
    for (const Archive::ObjectId scene : scenes)
        widget->sceneView()->selectionModel()->select(
            helper.helperEngine().sceneModel()->indexForScene(scene), QItemSelectionModel::Select);
    // The hover highlight on a tag other than the partial one.
    const QAbstractItemModel* grid = widget->tagsView()->model();
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QModelIndex set = grid->index(row, 0);
        if (grid->rowCount(set) > 1) {
            const uint tag = grid->index(1, 0, set).data(Qt::UserRole).toUInt();
            if (tag != partialTag) {
                helper.helperEngine().cache()->setHoveredTag(tag);
                break;
            }
        }
    }
    QCoreApplication::processEvents();
    const bool ok = writeWindowImage(helper, folder + QStringLiteral("/scene-tagging.png"));
    helper.reject();
    return ok;
}

bool writeTagSimulationImage(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    auto* tabs =
        window ? window->findChild<TovikTabWidget*>(QStringLiteral("selectionContextTabWidget"))
               : nullptr;
    auto* control =
        window ? window->findChild<QWidget*>(QStringLiteral("controlContextWidget")) : nullptr;
    if (!tabs || !control) {
        std::fprintf(stderr, "the main window has no Control tab for control-tag-simulation.png\n");
        return false;
    }
    tabs->setCurrentWidget(control);
    // Wide enough for the cards and the simulation's sets side by side.
    const QSize size = window->size();
    window->resize(std::max(size.width(), 1800), std::max(size.height(), 1000));
    QCoreApplication::processEvents();
    const bool ok =
        writeWindowImage(*window, folder + QStringLiteral("/control-tag-simulation.png"));
    window->resize(size);
    return ok;
}

} // namespace

bool writeSceneTaggingImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for scene-tagging.png\n");
        return false;
    }
    bool ok = writeSceneTaggingImage(app, folder);
    ok = writeTagSimulationImage(app, folder) && ok;
    return ok;
}

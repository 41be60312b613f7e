#include "selection_properties_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <initializer_list>

namespace {

void settlePanel(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// The first existing object of the array whose test passes.
template <class T, class Test> Archive::ObjectId firstObject(Archive::ArrayId arrayId, Test test)
{
    const std::uint32_t slotCount = Archive::arraySlotCount(arrayId);
    for (Archive::ObjectId id = 0; id < slotCount; ++id)
        if (const auto object = Archive::ConstObjectPtr<T>::find(id); object && test(*object))
            return id;
    return Archive::INVALID_OBJECT;
}

// A group of the first three fixtures and an unfiled clip, in one commit.
std::pair<Archive::ObjectId, Archive::ObjectId> addGroupAndClip()
{
    Archive::EditTransaction transaction(0);
    auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
    group->setUserId(UserObjectId(1, QStringLiteral("Front washes")));
    group->setColour(0xFF2A7FD4u);
    int members = 0;
    const std::uint32_t slotCount = Archive::arraySlotCount(2);
    for (Archive::ObjectId id = 0; id < slotCount && members < 3; ++id)
        if (Archive::findObject(2, id)) {
            group->insertMember(FixOrGroupKey::fixture(id), -1);
            ++members;
        }
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
    Archive::addObject(5, groupId, group);
    auto clip = Archive::ObjectPtr<MediaClip>::create();
    clip->setUserId(UserObjectId(1, QStringLiteral("Sunrise loop")));
    clip->setResourceId(QUuid::createUuid());
    Archive::ObjectId clipId = Archive::INVALID_OBJECT;
    Archive::addObject(7, clipId, clip);
    transaction.commit();
    return {groupId, clipId};
}

bool writeSelected(TovikGui& window, TovikAppEngine& engine, Archive::ArrayId arrayId,
                   Archive::ObjectId id, std::uint8_t context, const QString& path)
{
    TovikSelectionManager* selection = engineSelectionManager(engine);
    if (!selection || id == Archive::INVALID_OBJECT) {
        std::fprintf(stderr, "nothing to select for %s\n", qPrintable(path));
        return false;
    }
    bitvector ids(TovikSelectionManager::capacity(arrayId));
    ids.set(id);
    selection->select(arrayId, ids, SelectionManager::ClearAndSelect);
    engine.contextManager().setContext(context);
    settlePanel(200);
    const bool ok = writeWindowImage(window, path);
    selection->clearSelection(arrayId);
    settlePanel(50);
    return ok;
}

} // namespace

bool writeSelectionPropertiesImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    TovikAppEngine* engine = app.engine();
    if (!window || !engine || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the properties images\n");
        return false;
    }
    const auto [group, clip] = addGroupAndClip();
    settlePanel(100);
    const Archive::ObjectId hall = firstObject<Space>(
        45, [](const Space& space) { return space.getUserName() == QLatin1String("Hall"); });
    const Archive::ObjectId scene =
        firstObject<Scene>(48, [](const Scene& scene) { return scene.type() == Scene::Static; });
    bool ok = writeSelected(*window, *engine, 45, hall, 5,
                            folder + QStringLiteral("/properties-space.png"));
    const Archive::ObjectId fixture = firstObject<Fixture>(2, [](const Fixture&) { return true; });
    ok = writeSelected(*window, *engine, 2, fixture, 1,
                       folder + QStringLiteral("/properties-fixture.png")) &&
         ok;
    ok = writeSelected(*window, *engine, 5, group, 2,
                       folder + QStringLiteral("/properties-group.png")) &&
         ok;
    ok = writeSelected(*window, *engine, 48, scene, 4,
                       folder + QStringLiteral("/properties-scene.png")) &&
         ok;
    ok = writeSelected(*window, *engine, 7, clip, 6,
                       folder + QStringLiteral("/properties-media.png")) &&
         ok;
    return ok;
}

#include "appengine/walkthrough/scene_tag_availability.h"

#include "model/programming/scene.h"
#include "model/tag.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QAbstractState>

SceneTagAvailability::SceneTagAvailability(QAbstractState* projectOpen, QAbstractState* select,
                                           QObject* parent)
    : WalkthroughAvailability(parent), m_select(select)
{
    if (projectOpen) {
        connect(projectOpen, &QAbstractState::entered, this,
                &SceneTagAvailability::onProjectOpened);
        connect(projectOpen, &QAbstractState::exited, this, &SceneTagAvailability::onProjectClosed);
    }
    if (m_select) {
        connect(m_select.data(), &QAbstractState::activeChanged, this,
                &WalkthroughAvailability::emitAvailabilityChanged);
    }
    if (projectOpen && projectOpen->active())
        onProjectOpened();
}

SceneTagAvailability::~SceneTagAvailability() = default;

bool SceneTagAvailability::isAvailable() const
{
    return m_dbId != -1 && m_sceneCount != 0 &&
           Archive::objectCount(getArrayIdForType<Tag>(), m_dbId) != 0 && m_select &&
           m_select->active();
}

std::uint64_t SceneTagAvailability::countScenes() const
{
    std::uint64_t count = 0;
    for (Archive::ObjectIterator<Scene> scenes(m_dbId); scenes.next();) {
        if (scenes.get()->isUserScene())
            ++count;
    }
    return count;
}

void SceneTagAvailability::onProjectOpened()
{
    m_scenes.reset();
    m_tags.reset();
    m_dbId = -1;
    m_sceneCount = 0;
    // Without a database behind the open state there is nothing to watch.
    const int dbId = Archive::Database::defaultId();
    if (dbId < 0 || !Archive::Database::exists(dbId)) {
        emitAvailabilityChanged();
        return;
    }
    m_dbId = dbId;
    m_scenes = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Scene>(), m_dbId);
    m_scenes->callback = [this](const Archive::ArrayChangeSignal&) {
        const std::uint64_t count = countScenes();
        if (count == m_sceneCount)
            return;
        m_sceneCount = count;
        emitAvailabilityChanged();
    };
    m_tags = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Tag>(), m_dbId);
    m_tags->callback = [this](const Archive::ArrayChangeSignal&) { emitAvailabilityChanged(); };
    m_sceneCount = countScenes();
    emitAvailabilityChanged();
}

void SceneTagAvailability::onProjectClosed()
{
    m_scenes.reset();
    m_tags.reset();
    m_dbId = -1;
    m_sceneCount = 0;
    emitAvailabilityChanged();
}

#include "appengine/walkthrough/project_content_availability.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/object_access.h"

#include <QAbstractState>

ProjectContentAvailability::ProjectContentAvailability(Archive::ArrayId arrayId,
                                                       QAbstractState* projectOpen,
                                                       QAbstractState* select, QObject* parent)
    : WalkthroughAvailability(parent), m_arrayId(arrayId), m_select(select)
{
    if (projectOpen) {
        connect(projectOpen, &QAbstractState::entered, this,
                &ProjectContentAvailability::onProjectOpened);
        connect(projectOpen, &QAbstractState::exited, this,
                &ProjectContentAvailability::onProjectClosed);
    }
    if (m_select) {
        connect(m_select.data(), &QAbstractState::activeChanged, this,
                &WalkthroughAvailability::emitAvailabilityChanged);
    }
    if (projectOpen && projectOpen->active())
        onProjectOpened();
}

ProjectContentAvailability::~ProjectContentAvailability() = default;

bool ProjectContentAvailability::isAvailable() const
{
    return m_dbId != -1 && Archive::objectCount(m_arrayId, m_dbId) != 0 && m_select &&
           m_select->active();
}

void ProjectContentAvailability::onProjectOpened()
{
    m_transponder.reset();
    m_dbId = -1;
    // Without a database behind the open state there is nothing to watch.
    const int dbId = Archive::Database::defaultId();
    if (dbId < 0 || !Archive::Database::exists(dbId)) {
        emitAvailabilityChanged();
        return;
    }
    m_dbId = dbId;
    m_transponder = std::make_unique<Archive::ArrayTransponder>(m_arrayId, m_dbId);
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) {
        emitAvailabilityChanged();
    };
    emitAvailabilityChanged();
}

void ProjectContentAvailability::onProjectClosed()
{
    m_transponder.reset();
    m_dbId = -1;
    emitAvailabilityChanged();
}

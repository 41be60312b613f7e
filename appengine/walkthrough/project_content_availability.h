// Available while a project is open, the "Select" state is active and one typed array of the
// open project holds at least one object: the fixture types (34) for adding a fixture, the
// fixture instances (4) for patching one. While the project is open the availability watches
// the array's commits in that project's database.
#pragma once

#include "appengine/walkthrough/walkthrough_availability.h"

#include "archive/object_base.h"

#include <QPointer>

#include <memory>

class QAbstractState;

namespace Archive {
class ArrayTransponder;
}

class ProjectContentAvailability : public WalkthroughAvailability
{
    Q_OBJECT

public:
    ProjectContentAvailability(Archive::ArrayId arrayId, QAbstractState* projectOpen,
                               QAbstractState* select, QObject* parent = nullptr);
    ~ProjectContentAvailability() override;

    bool isAvailable() const override;

    Archive::ArrayId arrayId() const { return m_arrayId; }

private:
    void onProjectOpened();
    void onProjectClosed();

    Archive::ArrayId m_arrayId;
    QPointer<QAbstractState> m_select;
    // The open project's database; -1 while none is open.
    int m_dbId = -1;
    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
};

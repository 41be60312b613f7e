// Watches one object of one typed array: after each commit that changes it, emits
// `objectChanged` with the change on the committing thread (receivers on other threads get a
// queued copy) and then calls `callback` when set.
#pragma once

#include "archive/object_change_signal.h"
#include "archive/transponder.h"

#include <QObject>

#include <functional>

namespace Archive {

class ObjectTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    // dbId 0 means the current default database. Codes 3 and 8 register nothing.
    ObjectTransponder(ArrayId arrayId, ObjectId objectId, int dbId = 0, QObject* parent = nullptr);
    ~ObjectTransponder() override;

    void notify(const Transponder::Signal& signal) override;

    int dbId() const { return m_dbId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }

    std::function<void(const ObjectChangeSignal&)> callback;

signals:
    void objectChanged(const Archive::ObjectChangeSignal& change);

private:
    int m_dbId;
    ArrayId m_arrayId;
    ObjectId m_objectId;
};

} // namespace Archive

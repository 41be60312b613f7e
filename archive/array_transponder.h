// Watches one typed array: after each commit that changes it, emits `arrayChanged` with all of
// the array's changes on the committing thread (receivers on other threads get a queued copy)
// and then calls `callback` when set.
#pragma once

#include "archive/array_change_signal.h"
#include "archive/transponder.h"

#include <QObject>

#include <functional>

namespace Archive {

class ArrayTransponder : public QObject, public Transponder
{
    Q_OBJECT

public:
    // dbId 0 means the current default database. Codes 3 and 8 register nothing.
    explicit ArrayTransponder(ArrayId arrayId, int dbId = 0, QObject* parent = nullptr);
    ~ArrayTransponder() override;

    void notify(const Transponder::Signal& signal) override;

    int dbId() const { return m_dbId; }
    ArrayId arrayId() const { return m_arrayId; }

    std::function<void(const ArrayChangeSignal&)> callback;

signals:
    void arrayChanged(const Archive::ArrayChangeSignal& change);

private:
    int m_dbId;
    ArrayId m_arrayId;
};

} // namespace Archive

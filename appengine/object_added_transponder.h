// Turns the object database's change notifications of one typed array into a plain signal
// whenever a commit adds an object to that array.
#pragma once

#include "archive/object_base.h"

#include <QObject>

#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class ObjectAddedTransponder : public QObject
{
    Q_OBJECT
public:
    // Watches the array in the current default database.
    explicit ObjectAddedTransponder(Archive::ArrayId arrayId, QObject* parent = nullptr);
    ~ObjectAddedTransponder() override;
    // Null while there is no default database (no project open), where the constructor throws.
    static std::unique_ptr<ObjectAddedTransponder> forCurrentDatabase(Archive::ArrayId arrayId);

signals:
    // Once per commit that added at least one object; emitted on the committing thread.
    void objectAdded();

private:
    void onArrayChanged(const Archive::ArrayChangeSignal& change);

    std::unique_ptr<Archive::ArrayTransponder> m_transponder;
};

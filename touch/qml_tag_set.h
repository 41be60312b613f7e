// One tag set as a theme names it. Holds a copy of the set's id and name, since the tag-set list
// model replaces its records wholesale. Unbound: id 4294967295, "Invalid TagSet".
#pragma once

#include "touch/base/touch_ids.h"

#include <QObject>
#include <QString>

namespace Touch {

struct TagSet;

namespace V1 {

class QmlTagSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    explicit QmlTagSet(const Touch::TagSet* tagSet = nullptr, QObject* parent = nullptr);

    uint id() const { return m_id; }
    QString name() const { return m_name; }

private:
    uint m_id;
    QString m_name;
};

} // namespace V1
} // namespace Touch

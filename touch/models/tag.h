// One tag of a touch station's tag list: its id, name and sort number, and whether it is the
// active tag of its set. Owned by the tag list model; the theme holds only a pointer and asks
// for activation through activate().
#pragma once

#include "touch/base/touch_ids.h"

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

namespace Touch {

struct TagEntry;
class TagObjectModel;

class Tag : public QObject
{
    Q_OBJECT

public:
    explicit Tag(const TagEntry& entry, QObject* parent = nullptr);

    TagId tagId() const { return m_id; }
    QString name() const { return m_name; }
    std::int32_t sortNumber() const { return m_sortNumber; }
    bool isActive() const { return m_active; }
    // Emits activeChanged() only on a change.
    void setActive(bool active);
    // Emits activateRequested(); the owning model passes it to the active tag lookup.
    void activate();
    // The model that handles activation requests: called directly, since a connection per tag
    // costs more than the tag itself at a station's capacity.
    void setModel(TagObjectModel* model);

signals:
    void activeChanged();
    void activateRequested();

private:
    TagId m_id;
    QString m_name;
    std::int32_t m_sortNumber;
    bool m_active = false;
    QPointer<TagObjectModel> m_model;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::Tag*)

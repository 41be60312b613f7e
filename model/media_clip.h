// A video or image file that the project plays as lighting content. The file is one of the
// project's resources, found by its UUID and name. The project operations give a new clip the
// next free user number, add it to typed array 7 and file it in an object folder.
//
// Stored as the user number and name (block 441), the resource UUID and the resource name.
// Archives before version 300 keep the name and then the number untagged; up to version 61 a
// media id stands in place of the resource (recorded for the fix-ups), and up to version 107 a
// tail of old values follows that is dropped.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class MediaClip : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 180; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QString& getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    const QUuid& resourceId() const { return m_resourceId; }
    void setResourceId(const QUuid& id) { m_resourceId = id; }
    const QString& resourceName() const { return m_resourceName; }
    void setResourceName(const QString& name) { m_resourceName = name; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    MediaClip* clone() const override;

private:
    static UserObjectId readUserId(InStream& in);
    static void readResource(InStream& in, QUuid& resourceId, QString& resourceName);
    static void skipLegacyTail(InStream& in);

    UserObjectId m_userId;
    QUuid m_resourceId;
    QString m_resourceName;
};

template <> inline Archive::ArrayId getArrayIdForType<MediaClip>()
{
    return 7;
}

// One named state of a tag set ("Occupied", "Daytime", "Summer", ...). Every tag is an object of
// its own in typed array 47; its tag set lists the tag ids in order, and scenes and other
// taggable objects mark the tags under which they play. A plain `Tag` belongs to the kinds
// without schedule rules (and is the default tag of an opening-times set); the kinds whose rule
// the schedule builder turns into events derive from it.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

class Tag : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 443; }

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }
    // A second free text kept with the tag; nothing interprets it.
    const QString& note() const { return m_note; }
    void setNote(const QString& note) { m_note = note; }

    // The tag part: block 441, the note and, in archives up to version 375, a u32 that is
    // dropped. The kinds stream their own data after it.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Tag* clone() const override;

private:
    UserObjectId m_userObjectId;
    QString m_note;
};

template <> inline Archive::ArrayId getArrayIdForType<Tag>()
{
    return 47;
}

// A numbered, named group through which the playback engine, triggers, scripts and the user
// command API address playbacks together. Kept in typed array 54; its stream is the user number
// and name in their block (441).
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class PlaybackGroup : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 620; }

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    std::uint32_t getNumber() const { return m_userObjectId.number(); }
    void setNumber(std::uint32_t number) { m_userObjectId.setNumber(number); }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }

    bool operator==(const PlaybackGroup& other) const
    {
        return m_userObjectId == other.m_userObjectId;
    }
    bool operator!=(const PlaybackGroup& other) const { return !(*this == other); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PlaybackGroup* clone() const override;

private:
    UserObjectId m_userObjectId;
};

template <> inline Archive::ArrayId getArrayIdForType<PlaybackGroup>()
{
    return 54;
}

// The display name of the playback group with that id in the database: empty for id 0xFFFFFFFF
// or a missing group; the group's name, or "Group %1" with its number when the name is empty
// (usedDefault, when given, tells which); withNumber puts the number and ": " in front.
QString getPlaybackGroupUserName(std::uint32_t id, bool withNumber, bool* usedDefault = nullptr,
                                 int dbId = 0);

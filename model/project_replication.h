// One copy of the project that runs the same programming on another site: a user name and the
// copy's identity. Replication 0 is the project itself ("Default"), made with every new project
// and carrying the QUuid of the project's database. Kept in typed array 42.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class ProjectReplication : public Archive::ObjectBase
{
public:
    // The id of the project's own replication.
    static constexpr Archive::ObjectId defaultId = 0;

    static int staticTypeCode() { return 336; }

    ProjectReplication() = default;
    ProjectReplication(const QString& name, const QUuid& uuid) : m_name(name), m_uuid(uuid) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ProjectReplication* clone() const override;

private:
    QString m_name;
    QUuid m_uuid;
};

template <> inline Archive::ArrayId getArrayIdForType<ProjectReplication>()
{
    return 42;
}

// The name of a replication of the database (0 for the default one); empty for the id -1 or an
// id without a replication. An unnamed replication is "Default" (id 0) or "Replication" and its
// id, and defaulted (when given) says whether the name was made up.
QString replicationDisplayName(std::uint32_t replicationId, bool* defaulted = nullptr,
                               int dbId = 0);

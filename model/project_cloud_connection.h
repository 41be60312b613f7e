// The open project's remote-site connection as a transient singleton of the object database,
// typed array 37 with object id 34. It shares one read-only `CloudConnection` (none while the
// project has no link); a writable copy shares the same connection until it is given another.
// Never streamed: the link's saved part lives in `ProjectProperties`, and the connection's
// token must not reach the project file.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <memory>

class CloudConnection;

class ProjectCloudConnection : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId fixedId = 34;

    ProjectCloudConnection() = default;
    ~ProjectCloudConnection() override;

    // Null when the project has no link.
    const std::shared_ptr<const CloudConnection>& connection() const { return m_connection; }
    void setConnection(std::shared_ptr<const CloudConnection> connection);

    // Nothing is streamed.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    // The code of `Archive::ObjectBase`: the object has no registry entry of its own.
    int typeCode() const override;
    ProjectCloudConnection* clone() const override;

private:
    std::shared_ptr<const CloudConnection> m_connection;
};

template <> inline Archive::ArrayId getArrayIdForType<ProjectCloudConnection>()
{
    return 37;
}

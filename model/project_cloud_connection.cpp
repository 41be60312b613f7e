#include "model/project_cloud_connection.h"

#include "model/cloud_connection.h"

#include <utility>

ProjectCloudConnection::~ProjectCloudConnection() = default;

void ProjectCloudConnection::setConnection(std::shared_ptr<const CloudConnection> connection)
{
    m_connection = std::move(connection);
}

void ProjectCloudConnection::streamIn(InStream&) {}

void ProjectCloudConnection::streamOut(OutStream&) const {}

int ProjectCloudConnection::typeCode() const
{
    return Archive::ObjectBase::staticTypeCode();
}

ProjectCloudConnection* ProjectCloudConnection::clone() const
{
    auto* copy = new ProjectCloudConnection(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

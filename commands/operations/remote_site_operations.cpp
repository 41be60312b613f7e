#include "commands/operations/remote_site_operations.h"

#include "model/cloud_connection.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"

#include "archive/object_access.h"

namespace TovikOperations {

namespace {

// The origin as the project saves it: its bytes up to the first zero byte, read as Latin-1.
QString savedOriginText(const QByteArray& origin)
{
    return QString::fromLatin1(origin.constData(),
                               int(qstrnlen(origin.constData(), uint(origin.size()))));
}

// None equals only none; two connections are equal when all six values are.
bool sameConnection(const std::shared_ptr<const CloudConnection>& a,
                    const std::shared_ptr<const CloudConnection>& b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

std::shared_ptr<const CloudConnection> heldConnection()
{
    const Archive::ConstObjectPtr<ProjectCloudConnection> holder =
        Archive::ConstObjectPtr<ProjectCloudConnection>::findCurrent(
            ProjectCloudConnection::fixedId);
    return holder ? holder->connection() : nullptr;
}

} // namespace

bool cloudConnectionDiffers(const std::shared_ptr<const CloudConnection>& connection)
{
    const Archive::ConstObjectPtr<ProjectProperties> saved =
        Archive::ConstObjectPtr<ProjectProperties>::findCurrent(ProjectProperties::singletonId);
    const QString siteId = saved ? saved->remoteSiteLinkText() : QString();
    if (!connection)
        return !siteId.isEmpty();
    const QString origin = saved ? saved->remoteSiteOrigin() : QString();
    const QString apiDomain = saved ? saved->remoteSiteApiDomain() : QString();
    if (origin != savedOriginText(connection->originDomain()) ||
        apiDomain != connection->apiDomain() || siteId != connection->siteId())
        return true;
    return !sameConnection(heldConnection(), connection);
}

void setCloudConnection(const std::shared_ptr<const CloudConnection>& connection)
{
    if (Archive::findCurrentObject<ProjectProperties>(ProjectProperties::singletonId)) {
        const Archive::ObjectPtr<ProjectProperties> properties =
            Archive::editObject<ProjectProperties>(ProjectProperties::singletonId);
        if (connection) {
            properties->setRemoteSiteOrigin(savedOriginText(connection->originDomain()));
            properties->setRemoteSiteApiDomain(connection->apiDomain());
            properties->setRemoteSiteExtraText(connection->siteName());
            properties->setRemoteSiteLinkText(connection->siteId());
        } else {
            properties->setRemoteSiteLinkText(QString());
        }
    }
    if (!Archive::findCurrentObject<ProjectCloudConnection>(ProjectCloudConnection::fixedId) ||
        sameConnection(heldConnection(), connection))
        return;
    const Archive::ObjectPtr<ProjectCloudConnection> holder =
        Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::fixedId);
    if (holder)
        holder->setConnection(connection);
}

} // namespace TovikOperations

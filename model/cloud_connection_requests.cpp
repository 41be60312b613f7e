// The request operations of `CloudConnection`: login, the queries, permissions, device creation
// and file uploads. Replies are hostile input: every member is read with its type checked, and a
// member of another type reads as empty.
#include "model/cloud_connection.h"

#include "protocols/device_types.h"
#include "zelkor_core/software_version.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

namespace {

QJsonObject cloudObject(const QJsonObject& parent, const char* name)
{
    return parent.value(QLatin1String(name)).toObject();
}

QString cloudText(const QJsonObject& parent, const char* name)
{
    return parent.value(QLatin1String(name)).toString();
}

QString cloudFileTypeText(int fileType)
{
    return fileType == CloudConnection::FirmwareFile ? QStringLiteral("fw")
                                                     : QStringLiteral("proj");
}

// Text of a byte array up to its first zero byte.
QString cloudTextUpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// A whole JSON number that fits a signed 32-bit value, else 0.
std::int32_t cloudWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) ||
        number != std::floor(number))
        return 0;
    return static_cast<std::int32_t>(number);
}

enum class QueryType : std::uint8_t { Project = 0, Tenant = 1, Resources = 2 };

struct AllPermissions
{
    QFlags<Cloud::DevicePermission> projectPermissions;
    QFlags<Cloud::DevicePermission> tenantPermissions;
    CloudConnection::PermissionMap devicePermissions;
    std::mutex mutex;
};

// Resource id to "allowed" for one permission name; the last matching recipient wins.
std::map<QString, bool> readPermissionGrants(const QJsonObject& data, const QString& name,
                                             const QString& userId)
{
    std::map<QString, bool> grants;
    const QJsonArray resources =
        data.value(name).toObject().value(QLatin1String("resources")).toArray();
    for (const QJsonValue& resourceValue : resources) {
        const QJsonObject resource = resourceValue.toObject();
        const QString resourceId = cloudText(resource, "resource_id");
        if (resource.value(QLatin1String("resource_type")) != QJsonValue("logical_device") ||
            resourceId.isEmpty())
            continue;
        const QJsonArray recipients = resource.value(QLatin1String("recipients")).toArray();
        for (const QJsonValue& recipientValue : recipients) {
            const QJsonObject recipient = recipientValue.toObject();
            const QString recipientId = cloudText(recipient, "recipient_id");
            if (recipient.value(QLatin1String("recipient_type")) != QJsonValue("user"))
                continue;
            if (recipientId != userId && recipientId != QLatin1String("*"))
                continue;
            grants[resourceId] = recipient.value(QLatin1String("allowed")).toBool(false);
        }
    }
    return grants;
}

void mergeWildcard(const std::map<QString, bool>& grants, Cloud::DevicePermission flag,
                   QFlags<Cloud::DevicePermission>& into)
{
    const auto found = grants.find(QStringLiteral("*"));
    if (found != grants.end())
        into.setFlag(flag, found->second);
}

void mergeDevices(const std::map<QString, bool>& grants, Cloud::DevicePermission flag,
                  CloudConnection::PermissionMap& into)
{
    for (const auto& grant : grants)
        into[grant.first].setFlag(flag, grant.second);
}

} // namespace

CloudConnection::PromisePtr<Cloud::LoginState> CloudConnection::login(const QString& email,
                                                                      const QString& password)
{
    QJsonObject body;
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    return makePromise<Cloud::LoginState>(
        post(QStringLiteral("/authenticate"), body),
        [this](const QJsonObject& object, PromisePtr<Cloud::LoginState> promise) {
            const QString status = cloudText(cloudObject(object, "meta"), "two_factor_status");
            if (status == QLatin1String("active")) {
                promise->complete(Cloud::TwoFactorRequired, QString());
                return;
            }
            if (status == QLatin1String("needs_setup")) {
                promise->complete(Cloud::TwoFactorSetupRequired, QString());
                return;
            }
            cacheUserId()->setCallback(this, [this, promise](bool, const QString& message) {
                promise->complete(Cloud::LoggedIn, message);
                emitConnectionState();
            });
        });
}

CloudConnection::PromisePtr<bool> CloudConnection::twoFactorAuth(const QString& code)
{
    QJsonObject body;
    body.insert(QStringLiteral("one_time_password"), code);
    return makePromise<bool>(post(QStringLiteral("/two_factor_authenticate"), body),
                             [this](const QJsonObject&, PromisePtr<bool> promise) {
                                 cacheUserId()->setCallback(
                                     this, [this, promise](bool ok, const QString& message) {
                                         promise->complete(ok, message);
                                         emitConnectionState();
                                     });
                             });
}

CloudConnection::PromisePtr<bool> CloudConnection::cacheUserId()
{
    return makePromise<bool>(get(QStringLiteral("/users/current")),
                             [this](const QJsonObject& object, PromisePtr<bool> promise) {
                                 m_userId = cloudText(cloudObject(object, "data"), "id");
                                 promise->complete(true, QString());
                             });
}

CloudConnection::PromisePtr<std::vector<Cloud::Site>> CloudConnection::queryCloudSites()
{
    QString user;
    if (!pathSegment(m_userId, &user))
        return refusedPromise<std::vector<Cloud::Site>>();
    return makePromise<std::vector<Cloud::Site>>(
        get(QStringLiteral("/users/") + user + QStringLiteral("/projects")),
        [this](const QJsonObject& object, PromisePtr<std::vector<Cloud::Site>> promise) {
            std::vector<Cloud::Site> sites;
            const QJsonArray data = object.value(QLatin1String("data")).toArray();
            sites.reserve(static_cast<std::size_t>(data.size()));
            for (const QJsonValue& value : data) {
                const QJsonObject element = value.toObject();
                Cloud::Site site{cloudText(element, "id"),
                                 cloudText(cloudObject(element, "attributes"), "name")};
                if (site.id == m_siteId)
                    m_siteName = site.name;
                sites.push_back(std::move(site));
            }
            promise->complete(sites, QString());
        });
}

CloudConnection::PromisePtr<std::vector<Cloud::Device>> CloudConnection::queryCloudDevices()
{
    QString site;
    if (!pathSegment(m_siteId, &site))
        return refusedPromise<std::vector<Cloud::Device>>();
    return makePromise<std::vector<Cloud::Device>>(
        get(QStringLiteral("/projects/") + site + QStringLiteral("/logical_devices")),
        [](const QJsonObject& object, PromisePtr<std::vector<Cloud::Device>> promise) {
            std::vector<Cloud::Device> devices;
            const QJsonArray data = object.value(QLatin1String("data")).toArray();
            devices.reserve(static_cast<std::size_t>(data.size()));
            for (const QJsonValue& value : data) {
                const QJsonObject element = value.toObject();
                const QJsonObject attributes = cloudObject(element, "attributes");
                Cloud::Device device;
                device.id = cloudText(element, "id");
                device.name = cloudText(attributes, "name");
                device.key = NodeKey(DeviceTypes::parseTypeCode(cloudText(attributes, "model")),
                                     cloudText(attributes, "serialNumber"));
                device.brand =
                    DeviceTypes::parseManufacturerName(cloudText(attributes, "manufacturerName"));
                device.online = attributes.value(QLatin1String("online")).toBool(false);
                devices.push_back(std::move(device));
            }
            promise->complete(devices, QString());
        });
}

CloudConnection::PromisePtr<std::vector<Cloud::Task>> CloudConnection::queryCloudTasks()
{
    QString site;
    if (!pathSegment(m_siteId, &site))
        return refusedPromise<std::vector<Cloud::Task>>();
    return makePromise<std::vector<Cloud::Task>>(
        get(QStringLiteral("/projects/") + site + QStringLiteral("/tasks")),
        [](const QJsonObject& object, PromisePtr<std::vector<Cloud::Task>> promise) {
            std::vector<Cloud::Task> tasks;
            const QJsonArray data = object.value(QLatin1String("data")).toArray();
            tasks.reserve(static_cast<std::size_t>(data.size()));
            for (const QJsonValue& value : data) {
                const QJsonObject element = value.toObject();
                tasks.push_back({QUuid::fromString(cloudText(element, "id")),
                                 cloudText(cloudObject(element, "attributes"), "name")});
            }
            promise->complete(tasks, QString());
        });
}

CloudConnection::PromisePtr<Cloud::DeviceDetails>
CloudConnection::getDeviceDetails(const QString& deviceId)
{
    QString device;
    if (!pathSegment(deviceId, &device))
        return refusedPromise<Cloud::DeviceDetails>();
    return makePromise<Cloud::DeviceDetails>(
        get(QStringLiteral("/logical_devices/") + device,
            {{QStringLiteral("fields[logicalDevices]"), QStringLiteral("reported")}}),
        [](const QJsonObject& object, PromisePtr<Cloud::DeviceDetails> promise) {
            const QJsonObject reported =
                cloudObject(cloudObject(cloudObject(object, "data"), "attributes"), "reported");
            Cloud::DeviceDetails details;
            const QString firmware = cloudText(cloudObject(reported, "sw"), "fw");
            if (!firmware.isEmpty())
                details.firmwareVersion = SoftwareVersion::parse(firmware).toWord();
            details.dmxChannelCountMax = cloudWholeNumber(
                cloudObject(cloudObject(reported, "if"), "dmx").value(QLatin1String("ccmax")));
            promise->complete(details, QString());
        });
}

CloudConnection::PromisePtr<CloudConnection::PermissionMap>
CloudConnection::getDevicePermissions(const std::vector<QString>& deviceIds)
{
    auto result = std::make_shared<Cloud::Promise<PermissionMap>>();
    auto all = std::make_shared<AllPermissions>();
    for (const QString& id : deviceIds)
        all->devicePermissions[id];
    auto errors = std::make_shared<QStringList>();
    auto remaining = std::make_shared<std::atomic<std::uint8_t>>(3);

    const Query common{{QStringLiteral("recipientType"), QStringLiteral("user")},
                       {QStringLiteral("recipientIds[]"), m_userId},
                       {QStringLiteral("resourceType"), QStringLiteral("logical_device")}};
    Query project = common;
    project.emplace_back(QStringLiteral("context"), QStringLiteral("project"));
    project.emplace_back(QStringLiteral("contextId"), m_siteId);
    Query tenant = common;
    tenant.emplace_back(QStringLiteral("context"), QStringLiteral("tenant"));
    Query resources = common;
    for (const QString& id : deviceIds)
        resources.emplace_back(QStringLiteral("resourceIds[]"), id);

    const QString userId = m_userId;
    const auto completion = [result, all, errors, remaining](int, const QString& message) {
        if (!message.isEmpty() && !errors->contains(message))
            errors->append(message);
        if (--*remaining != 0)
            return;
        PermissionMap combined;
        for (const auto& entry : all->devicePermissions)
            combined[entry.first] = entry.second | all->projectPermissions | all->tenantPermissions;
        result->complete(combined, errors->join(QLatin1String(", ")));
    };
    const std::pair<QueryType, const Query*> requests[] = {{QueryType::Project, &project},
                                                           {QueryType::Tenant, &tenant},
                                                           {QueryType::Resources, &resources}};
    for (const auto& request : requests) {
        const QueryType type = request.first;
        makePromise<int>(
            get(QStringLiteral("/permissions/get_cumulated"), *request.second),
            [all, type, userId](const QJsonObject& object, PromisePtr<int> promise) {
                const QJsonObject data = cloudObject(object, "data");
                const auto add =
                    readPermissionGrants(data, QStringLiteral("logical_device:file:add"), userId);
                const auto transfer = readPermissionGrants(
                    data, QStringLiteral("logical_device:file:transfer"), userId);
                if (type == QueryType::Resources) {
                    const std::lock_guard<std::mutex> lock(all->mutex);
                    mergeDevices(add, Cloud::DevicePermission::FileAdd, all->devicePermissions);
                    mergeDevices(transfer, Cloud::DevicePermission::FileTransfer,
                                 all->devicePermissions);
                } else {
                    auto& flags = type == QueryType::Project ? all->projectPermissions
                                                             : all->tenantPermissions;
                    mergeWildcard(add, Cloud::DevicePermission::FileAdd, flags);
                    mergeWildcard(transfer, Cloud::DevicePermission::FileTransfer, flags);
                }
                promise->complete(static_cast<int>(type), QString());
            })
            ->setCallback(this, completion);
    }
    return result;
}

CloudConnection::PromisePtr<QString> CloudConnection::createDevice(const QString& name)
{
    QJsonObject meta;
    meta.insert(QStringLiteral("logicalDeviceName"), name);
    meta.insert(QStringLiteral("projectId"), m_siteId);
    QJsonObject body;
    body.insert(QStringLiteral("meta"), meta);
    return makePromise<QString>(post(QStringLiteral("/logical_devices/connection_data"), body),
                                [](const QJsonObject& object, PromisePtr<QString> promise) {
                                    const QJsonObject reply = cloudObject(object, "meta");
                                    const QStringList fields{cloudText(reply, "deviceToken"),
                                                             cloudText(reply, "cognitoUsername"),
                                                             cloudText(reply, "cognitoPassword"),
                                                             cloudText(reply, "userPoolId")};
                                    promise->complete(fields.join(QLatin1Char('.')), QString());
                                });
}

CloudConnection::PromisePtr<std::vector<CloudConnection::FileUploadTarget>>
CloudConnection::fileUpload(const QString& deviceId, const std::vector<FileToUpload>& files)
{
    QString device;
    if (!pathSegment(deviceId, &device))
        return refusedPromise<std::vector<FileUploadTarget>>();
    QJsonArray data;
    for (std::size_t i = 0; i < files.size(); ++i) {
        QJsonObject file;
        file.insert(QStringLiteral("id"), QString::number(i));
        file.insert(QStringLiteral("fileName"), files[i].fileName);
        file.insert(QStringLiteral("fileTypeId"), cloudFileTypeText(files[i].fileType));
        data.append(file);
    }
    QJsonObject body;
    body.insert(QStringLiteral("data"), data);
    return makePromise<std::vector<FileUploadTarget>>(
        post(QStringLiteral("/logical_devices/") + device + QStringLiteral("/file_uploads"), body),
        [](const QJsonObject& object, PromisePtr<std::vector<FileUploadTarget>> promise) {
            std::vector<FileUploadTarget> targets;
            const QJsonArray list = cloudObject(cloudObject(object, "data"), "attributes")
                                        .value(QLatin1String("files"))
                                        .toArray();
            for (const QJsonValue& value : list) {
                const QJsonObject element = value.toObject();
                targets.push_back({cloudText(element, "bucket"), cloudText(element, "path")});
            }
            promise->complete(targets, QString());
        });
}

CloudConnection::PromisePtr<CloudConnection::SignerResponse>
CloudConnection::fileUploadSign(const QByteArray& dateTime, const QByteArray& toSign)
{
    return makePromise<SignerResponse>(
        get(QStringLiteral("/file_uploads/sign"),
            {{QStringLiteral("to_sign"), cloudTextUpToZero(toSign)},
             {QStringLiteral("datetime"), cloudTextUpToZero(dateTime)}}),
        [](const QJsonObject& object, PromisePtr<SignerResponse> promise) {
            const QJsonObject attributes = cloudObject(cloudObject(object, "data"), "attributes");
            promise->complete({cloudText(attributes, "signature").toUtf8(),
                               cloudText(attributes, "accessKeyId").toUtf8()},
                              QString());
        });
}

CloudConnection::PromisePtr<bool>
CloudConnection::scheduleFileTransfer(const QString& deviceId,
                                      const std::vector<FileToUpload>& files)
{
    QString device;
    if (!pathSegment(deviceId, &device))
        return refusedPromise<bool>();
    QJsonArray data;
    for (const FileToUpload& file : files) {
        QJsonObject attributes;
        attributes.insert(QStringLiteral("fileName"), file.fileName);
        attributes.insert(QStringLiteral("fileTypeId"), cloudFileTypeText(file.fileType));
        QJsonObject element;
        element.insert(QStringLiteral("type"), QStringLiteral("fileUploads"));
        element.insert(QStringLiteral("attributes"), attributes);
        data.append(element);
    }
    QJsonObject body;
    body.insert(QStringLiteral("data"), data);
    return makePromise<bool>(
        post(QStringLiteral("/logical_devices/") + device +
                 QStringLiteral("/file_uploads/transfer"),
             body),
        [](const QJsonObject&, PromisePtr<bool> promise) { promise->complete(true, QString()); });
}

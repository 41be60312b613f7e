#include "project/application_version_record.h"

#include "archive/database_open_options.h"
#include "zelkor_core/software_version.h"

#include <QDataStream>

const char applicationSourceRevision[] = "23d90ba";
const char applicationBuildDate[] = "Mar 26 2026";

ApplicationVersionRecord currentApplicationVersionRecord()
{
    ApplicationVersionRecord record;
    record.recordVersion = applicationVersionRecordVersion;
    record.applicationVersion = SoftwareVersion::toByteArray(SoftwareVersion::current());
    record.sourceRevision = QString::fromLatin1(applicationSourceRevision);
    record.buildDate = QString::fromLatin1(applicationBuildDate);
    return record;
}

std::int32_t packedApplicationVersion(const ApplicationVersionRecord& record)
{
    if (record.applicationVersion.size() != 4)
        return 0;
    // The core's byte form drops a release byte below 64, as the packed form does.
    return static_cast<std::int32_t>(
        SoftwareVersion::fromByteArray(record.applicationVersion).toWord());
}

void writeApplicationVersionRecord(QDataStream& out, const ApplicationVersionRecord& record)
{
    out << qint32(record.recordVersion) << record.applicationVersion << record.sourceRevision
        << record.buildDate;
}

void readApplicationVersionRecord(QDataStream& in, ApplicationVersionRecord& record)
{
    qint32 recordVersion = 0;
    QByteArray version;
    QString revision;
    QString date;
    in >> recordVersion >> version;
    if (recordVersion >= 1)
        in >> revision;
    if (recordVersion >= 2)
        in >> date;
    record.recordVersion = recordVersion;
    record.applicationVersion = version;
    record.sourceRevision = revision;
    record.buildDate = date;
}

void storeApplicationVersionRecord(Archive::DatabaseOpenOptions& options)
{
    options.header.clear();
    QDataStream out(&options.header, QIODevice::WriteOnly);
    writeApplicationVersionRecord(out, currentApplicationVersionRecord());
}

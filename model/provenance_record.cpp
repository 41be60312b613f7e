#include "model/provenance_record.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QByteArray>
#include <QSysInfo>

namespace {

const Archive::ModelFactoryRegistrar
    provenanceRecordRegistrar(ProvenanceRecord::staticTypeCode(),
                              &Archive::newInstance<ProvenanceRecord>);

} // namespace

ProvenanceRecord ProvenanceRecord::forThisBuild(const QString& revision,
                                                std::uint16_t archiveVersion)
{
    ProvenanceRecord record;
    record.appVersion = SoftwareVersion::current();
    record.revision = revision;
    record.archiveVersion = archiveVersion;
    record.osName = QSysInfo::prettyProductName();
    return record;
}

void ProvenanceRecord::write(OutStream& out) const
{
    out << SoftwareVersion::toByteArray(appVersion) << revision
        << static_cast<quint16>(archiveVersion) << osName;
}

void ProvenanceRecord::read(InStream& in)
{
    QByteArray version;
    QString readRevision, readOsName;
    quint16 readArchiveVersion = 0;
    in >> version >> readRevision >> readArchiveVersion >> readOsName;
    Archive::StreamDetail::checkElement(in);
    appVersion = SoftwareVersion::fromByteArray(version);
    revision = readRevision;
    archiveVersion = readArchiveVersion;
    osName = readOsName;
}

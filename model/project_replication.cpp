#include "model/project_replication.h"

#include "archive/const_object_ptr.h"
#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QLatin1Char>

namespace {

const Archive::ModelFactoryRegistrar
    projectReplicationRegistrar(ProjectReplication::staticTypeCode(),
                                &Archive::newInstance<ProjectReplication, Archive::ObjectBase>);

} // namespace

void ProjectReplication::streamOut(OutStream& out) const
{
    out << m_name << m_uuid;
}

void ProjectReplication::streamIn(InStream& in)
{
    QString name;
    QUuid uuid;
    in >> name >> uuid;
    Archive::StreamDetail::checkElement(in);
    m_name = name;
    m_uuid = uuid;
}

ProjectReplication* ProjectReplication::clone() const
{
    auto* copy = new ProjectReplication(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

QString replicationDisplayName(std::uint32_t replicationId, bool* defaulted, int dbId)
{
    if (replicationId == Archive::INVALID_OBJECT)
        return QString();
    const auto replication = Archive::ConstObjectPtr<ProjectReplication>::find(replicationId, dbId);
    if (!replication)
        return QString();
    const bool generated = replication->name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    if (!generated)
        return replication->name();
    if (replicationId == ProjectReplication::defaultId)
        return QCoreApplication::translate("ProjectReplication", "Default");
    return QCoreApplication::translate("ProjectReplication", "Replication") + QLatin1Char(' ') +
           QString::number(replicationId);
}

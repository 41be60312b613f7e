#include "scheduling/user_object_id.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

QString singleLine(QString name)
{
    return name.replace(QChar(0x0A), QChar(0x20));
}

const Archive::ModelFactoryRegistrar userObjectIdRegistrar(UserObjectId::staticTypeCode(),
                                                           &Archive::newInstance<UserObjectId>);

} // namespace

UserObjectId::UserObjectId(std::uint32_t number, const QString& name)
    : m_number(number), m_name(singleLine(name))
{
}

void UserObjectId::setName(const QString& name)
{
    m_name = singleLine(name);
}

void UserObjectId::write(OutStream& out) const
{
    out << static_cast<quint32>(m_number) << m_name;
}

void UserObjectId::read(InStream& in)
{
    quint32 number = 0;
    QString name;
    in >> number >> name;
    Archive::StreamDetail::checkElement(in);
    m_number = number;
    m_name = singleLine(name);
}

void readVersionedUserId(InStream& in, int firstTaggedVersion, UserObjectId::LegacyOrder order,
                         UserObjectId& id)
{
    if (in.version >= firstTaggedVersion) {
        Archive::readValue(in, id);
        return;
    }
    quint32 number = 0;
    QString name;
    if (order == UserObjectId::NameThenNumber)
        in >> name >> number;
    else
        in >> number >> name;
    Archive::StreamDetail::checkElement(in);
    id = UserObjectId(number, name);
}

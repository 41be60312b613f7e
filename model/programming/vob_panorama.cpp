#include "model/programming/vob_panorama.h"

#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    vobPanoramaRegistrar(Vob::Panorama::staticTypeCode(),
                         &Archive::newInstance<Vob::Panorama, Archive::ObjectBase>);

constexpr quint16 vobPanoramaFirstTaggedUserId = 300;

} // namespace

namespace Vob {

QString Panorama::displayName(std::uint32_t id)
{
    if (id == Archive::INVALID_OBJECT || !Archive::getArray(getArrayIdForType<Panorama>()))
        return QString();
    const auto panorama = Archive::ConstObjectPtr<Panorama>::find(id);
    if (!panorama)
        return QString();
    const UserObjectId& userId = panorama->userId();
    if (!userId.name().isEmpty())
        return userId.name();
    return QCoreApplication::translate("QObject", "Panorama") + QLatin1Char(' ') +
           QString::number(userId.number());
}

void Panorama::streamIn(InStream& in)
{
    readVersionedUserId(in, vobPanoramaFirstTaggedUserId, UserObjectId::NameThenNumber, m_userId);
    quint8 mode = 0;
    in >> m_canvasSize >> m_referenceId >> m_uuid >> m_text >> mode >> m_switch >> m_colour >>
        m_rate >> m_count;
    in.throwIfFailed();
    m_mode = mode;
    setRate(m_rate);
}

void Panorama::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << m_canvasSize << m_referenceId << m_uuid << m_text << static_cast<quint8>(m_mode)
        << m_switch << m_colour << m_rate << m_count;
}

Panorama* Panorama::clone() const
{
    auto* copy = new Panorama(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob

#include "model/station.h"

#include "model/physical_station.h"
#include "model/touch_station.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    stationRegistrar(Station::staticTypeCode(),
                     &Archive::newInstance<Station, Archive::ObjectBase>);

} // namespace

void Station::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userObjectId);
    Archive::writeValue(out, m_spaceLocation);
    Archive::writeValue(out, m_model);
    out << static_cast<quint32>(m_reservedId) << static_cast<qint64>(m_reservedValue);
}

void Station::streamIn(InStream& in)
{
    Archive::readValue(in, m_userObjectId);
    Archive::readValue(in, m_spaceLocation);
    Archive::readValue(in, m_model);
    quint32 reserved = 0;
    qint64 value = 0;
    in >> reserved >> value;
    Archive::StreamDetail::checkElement(in);
    m_reservedId = reserved;
    m_reservedValue = value;
}

QString stationDisplayName(std::uint32_t stationId, bool withNumber, bool* defaulted)
{
    if (stationId == Archive::INVALID_OBJECT)
        return QString();
    const auto station = Archive::ConstObjectPtr<Station>::find(stationId);
    if (!station)
        return QString();
    const QString number = QString::number(station->userObjectId().number());
    QString name = station->getUserName();
    const bool generated = name.isEmpty();
    if (generated)
        name = station->getModel().name + QLatin1Char(' ') + number;
    if (defaulted)
        *defaulted = generated;
    return withNumber ? number + QStringLiteral(": ") + name : name;
}

std::unique_ptr<Station> createStationForModel(const StationModel& model)
{
    std::unique_ptr<Station> station;
    if (model.deviceType < 100)
        station = std::make_unique<TouchStation>();
    else if (model.deviceType < 255)
        station = std::make_unique<PhysicalStation>();
    if (station)
        station->setModel(model);
    return station;
}

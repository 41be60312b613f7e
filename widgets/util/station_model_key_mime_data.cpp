#include "widgets/util/station_model_key_mime_data.h"

const QString StationModelKeyMimeData::stationTypeFormat =
    QStringLiteral("application/x-com-velorancontrols-tessaro-stationtype");

StationModelKeyMimeData::StationModelKeyMimeData(const QUuid& key) : m_key(key) {}

bool StationModelKeyMimeData::hasFormat(const QString& mimeType) const
{
    return !m_key.isNull() && mimeType == stationTypeFormat;
}

QStringList StationModelKeyMimeData::formats() const
{
    return m_key.isNull() ? QStringList() : QStringList{stationTypeFormat};
}

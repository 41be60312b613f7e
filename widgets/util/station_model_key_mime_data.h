// Drag data that names one station model by its key, from the station library onto the canvas.
// It lives only inside the application: drop targets check hasFormat and cast the data back,
// nothing is serialised.
#pragma once

#include <QMimeData>
#include <QUuid>

class StationModelKeyMimeData : public QMimeData
{
    Q_OBJECT
public:
    static const QString stationTypeFormat;

    explicit StationModelKeyMimeData(const QUuid& key);

    const QUuid& stationModelKey() const { return m_key; }

    // Only the station-type format, and only for a real key.
    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

private:
    QUuid m_key;
};

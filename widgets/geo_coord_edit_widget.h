// Edits one geographic coordinate, a latitude or a longitude, as text: degrees, minutes and
// seconds with a hemisphere letter (51° 30′ 26″ N, 51 30 26 N, -0 7 39) or decimal degrees
// (51.5072). Finishing an edit clamps the value, writes it back in the canonical form and
// reports it.
#pragma once

#include "zelkor_core/geo_coord.h"
#include "zelkor_widgets/proxy_widget.h"

#include <QLineEdit>
#include <QRegularExpression>

class QRegularExpressionValidator;

class GeoCoordEditWidget : public ProxyWidget<QLineEdit>
{
    Q_OBJECT

public:
    enum Kind { Latitude = 1, Longitude = 2 };

    // Any kind other than Latitude behaves as a longitude.
    explicit GeoCoordEditWidget(int kind, QWidget* parent = nullptr);

    // Keeps the text; the next edit uses the new hemisphere letters.
    void setKind(int kind);
    int kind() const { return m_kind; }

    // Emits coordinateChanged only when the coordinate differs from the stored one.
    void setCoordinate(const GeoCoord& coordinate);
    GeoCoord coordinate() const { return m_coordinate; }

    // The coordinate a text gives for the kind; false when the text is not accepted.
    static bool parse(const QString& text, int kind, GeoCoord* result);

signals:
    void coordinateChanged(GeoCoord geoCoord);

private:
    static QRegularExpression patternFor(int kind);
    void finishEditing();

    int m_kind;
    GeoCoord m_coordinate{GeoCoord::NotSet, 0, 0, 0};
    QRegularExpression m_pattern;
    QRegularExpressionValidator* m_validator;
};

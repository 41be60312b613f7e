// Edits a location of a LocationPropertyModel: latitude and longitude as typed coordinates, the
// time zone from the engine's time-zone list, and, read-only, the daylight-saving start and end
// that follow from the zone's rule set (shown only while the zone has one). Shown by the location
// page of the set-location and new-project helpers.
//
// It has no meta-object of its own: its texts are translated in the context "QWidget".
#pragma once

#include "zelkor_core/geo_coord.h"
#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class GeoCoordEditWidget;
class QComboBox;
class QLabel;
class TovikAppEngine;

class LocationPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
public:
    explicit LocationPropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    // The time-zone box's tool tip: at a listed city, the name this computer gives the city's
    // zone ("Berlin keeps Central European Standard Time, ..."); empty elsewhere.
    QString timeZoneToolTip() const;

private:
    void selectTimeZone(const QVariant& key);
    void timeZoneActivated(int row);
    void updateTimeZoneToolTip();

    TovikAppEngine& m_engine;
    QLabel* m_latitudeLabel;
    GeoCoordEditWidget* m_latitude;
    QLabel* m_longitudeLabel;
    GeoCoordEditWidget* m_longitude;
    QLabel* m_timeZoneLabel;
    QComboBox* m_timeZone;
    QLabel* m_startLabel;
    QLabel* m_start;
    QLabel* m_endLabel;
    QLabel* m_end;
    // The coordinates shown, for finding the listed city at them.
    GeoCoord m_latitudeValue;
    GeoCoord m_longitudeValue;
};

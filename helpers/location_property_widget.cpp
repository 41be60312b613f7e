#include "helpers/location_property_widget.h"

#include "helpers/location_list_models.h"

#include "scheduling/city_model.h"
#include "scheduling/daylight_saving_rule.h"
#include "scheduling/system_zone_names.h"
#include "scheduling/time_zone_key.h"
#include "widgets/geo_coord_edit_widget.h"
#include "widgets/util/helper/helper_page.h"
#include "zelkor_core/calendar_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

enum LocationWidgetProperty {
    LatitudeProperty = 0,
    LongitudeProperty = 1,
    TimeZoneProperty = 2,
    DaylightSavingStartProperty = 3,
    DaylightSavingEndProperty = 4,
};

enum ZoneRole { ZoneOffsetRole = Qt::UserRole + 1, ZoneRuleNameRole = Qt::UserRole + 2 };

QString locationCoordinateCaption(const QString& pattern)
{
    return pattern.arg(QChar(0x00B0), QChar(0x2032), QChar(0x2033));
}

void showDaylightSavingRule(QLabel* label, const QVariant& value)
{
    if (!value.isValid() || !value.canConvert<DaylightSavingRule>()) {
        label->clear();
        return;
    }
    const auto rule = value.value<DaylightSavingRule>();
    label->setText(
        daylightSavingRuleText(rule.month, rule.weekday, rule.day, rule.timeBasis, rule.minutes));
}

} // namespace

LocationPropertyWidget::LocationPropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), m_engine(engine), m_latitudeLabel(new QLabel(this)),
      m_latitude(new GeoCoordEditWidget(GeoCoordEditWidget::Latitude, this)),
      m_longitudeLabel(new QLabel(this)),
      m_longitude(new GeoCoordEditWidget(GeoCoordEditWidget::Longitude, this)),
      m_timeZoneLabel(new QLabel(this)), m_timeZone(new QComboBox(this)),
      m_startLabel(new QLabel(this)), m_start(new QLabel(this)), m_endLabel(new QLabel(this)),
      m_end(new QLabel(this))
{
    m_latitude->setObjectName(QStringLiteral("latitudeEditor"));
    m_longitude->setObjectName(QStringLiteral("longitudeEditor"));
    m_timeZone->setObjectName(QStringLiteral("timeZoneCombo"));
    m_startLabel->setObjectName(QStringLiteral("daylightSavingStartCaption"));
    m_start->setObjectName(QStringLiteral("daylightSavingStartText"));
    m_endLabel->setObjectName(QStringLiteral("daylightSavingEndCaption"));
    m_end->setObjectName(QStringLiteral("daylightSavingEndText"));

    // Without the built-in list the combo box stays empty.
    if (QAbstractItemModel* zones = engineTimeZoneModel(m_engine))
        m_timeZone->setModel(zones);
    m_timeZone->setCurrentIndex(-1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_latitudeLabel);
    layout->addWidget(m_latitude);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_longitudeLabel);
    layout->addWidget(m_longitude);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_timeZoneLabel);
    layout->addWidget(m_timeZone);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_startLabel);
    layout->addWidget(m_start);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_endLabel);
    layout->addWidget(m_end);
    layout->addStretch();

    setTabOrder(m_latitude->widget(), m_longitude->widget());
    setTabOrder(m_longitude->widget(), m_timeZone);
    setFocusProxy(m_latitude);

    QObject::connect(m_latitude, &GeoCoordEditWidget::coordinateChanged, this,
                     [this](const GeoCoord& coordinate) {
                         setPropertyValue(LatitudeProperty, QVariant::fromValue(coordinate));
                     });
    QObject::connect(m_longitude, &GeoCoordEditWidget::coordinateChanged, this,
                     [this](const GeoCoord& coordinate) {
                         setPropertyValue(LongitudeProperty, QVariant::fromValue(coordinate));
                     });
    QObject::connect(m_timeZone, QOverload<int>::of(&QComboBox::activated), this,
                     [this](int row) { timeZoneActivated(row); });
}

void LocationPropertyWidget::retranslate()
{
    m_latitudeLabel->setText(
        locationCoordinateCaption(tr("Set the latitude e.g. 51%1 30%2 29.2%3 N or 51.508113")));
    m_longitudeLabel->setText(
        locationCoordinateCaption(tr("Set the longitude e.g. 0%1 04%2 33.4%3 W or -0.075951")));
    m_timeZoneLabel->setText(tr("Set the time zone"));
    m_startLabel->setText(tr("Daylight saving start"));
    m_endLabel->setText(tr("Daylight saving end"));
}

void LocationPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case LatitudeProperty:
    case LongitudeProperty: {
        GeoCoordEditWidget* editor = propertyId == LatitudeProperty ? m_latitude : m_longitude;
        const GeoCoord coordinate = value.value<GeoCoord>();
        (propertyId == LatitudeProperty ? m_latitudeValue : m_longitudeValue) = coordinate;
        updateTimeZoneToolTip();
        const QSignalBlocker blocker(editor);
        editor->setCoordinate(coordinate);
        // The editor writes the unset coordinate as 0 degrees; an unset place shows nothing.
        if (coordinate.hemisphere == GeoCoord::NotSet)
            editor->widget()->clear();
        break;
    }
    case TimeZoneProperty:
        selectTimeZone(value);
        break;
    case DaylightSavingStartProperty:
        showDaylightSavingRule(m_start, value);
        break;
    case DaylightSavingEndProperty:
        showDaylightSavingRule(m_end, value);
        break;
    default:
        break;
    }
}

void LocationPropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    if (propertyId == DaylightSavingStartProperty) {
        m_startLabel->setVisible(visible);
        m_start->setVisible(visible);
    } else if (propertyId == DaylightSavingEndProperty) {
        m_endLabel->setVisible(visible);
        m_end->setVisible(visible);
    }
}

void LocationPropertyWidget::selectTimeZone(const QVariant& value)
{
    int found = -1;
    if (value.canConvert<TimeZoneKey>()) {
        const auto key = value.value<TimeZoneKey>();
        for (int row = 0; row < m_timeZone->count() && found < 0; ++row) {
            if (m_timeZone->itemData(row, ZoneOffsetRole).toInt() == key.offset &&
                m_timeZone->itemData(row, ZoneRuleNameRole).toString() == key.ruleName)
                found = row;
        }
    }
    const QSignalBlocker blocker(m_timeZone);
    m_timeZone->setCurrentIndex(found);
    updateTimeZoneToolTip();
}

QString LocationPropertyWidget::timeZoneToolTip() const
{
    // The list's row names a zone by its region text, which may not be the name the place's
    // people know it by: at a listed city the tip gives the computer's own name of the city's
    // zone, when the row shown has the city's offset.
    const auto* cities = dynamic_cast<const CityModel*>(engineCityModel(m_engine));
    const int row = m_timeZone->currentIndex();
    if (!cities || row < 0)
        return QString();
    const QModelIndex city = cities->indexOfLocation(m_latitudeValue, m_longitudeValue);
    if (!city.isValid())
        return QString();
    const int offset = city.data(CityModel::UtcOffsetRole).toInt();
    if (m_timeZone->itemData(row, ZoneOffsetRole).toInt() != offset)
        return QString();
    const QString place = city.data(Qt::DisplayRole).toString();
    const QString name = place.left(place.lastIndexOf(QStringLiteral(", ")));
    const std::optional<SystemZoneNames> zone = systemZoneNames(name, offset);
    if (!zone)
        return QString();
    if (zone->daylight.isEmpty())
        return tr("%1 keeps %2.").arg(name, zone->standard);
    return tr("%1 keeps %2, and %3 while daylight saving time lasts.")
        .arg(name, zone->standard, zone->daylight);
}

void LocationPropertyWidget::updateTimeZoneToolTip()
{
    m_timeZone->setToolTip(timeZoneToolTip());
}

void LocationPropertyWidget::timeZoneActivated(int row)
{
    if (row < 0)
        return;
    TimeZoneKey key;
    key.offset = m_timeZone->itemData(row, ZoneOffsetRole).toInt();
    key.ruleName = m_timeZone->itemData(row, ZoneRuleNameRole).toString();
    // A zone the model refuses (outside its limits) must not stay shown as chosen.
    if (!setPropertyValue(TimeZoneProperty, QVariant::fromValue(key)))
        refreshProperty(TimeZoneProperty);
    updateTimeZoneToolTip();
}

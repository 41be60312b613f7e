// The built-in city list ("citylist.txt") with the daylight-saving rule table ("dstrules.txt")
// of a resource folder: one row per city, "City, Country", with its coordinates, standard UTC
// offset and rule name as roles. A city whose zone the rule table cannot follow from year to
// year ("citynotes.txt") tells so in its tool tip: its rules hold the dates of one year only, or
// its local times differ from the zone's for part of that year. Read once at construction;
// read-only afterwards. The engine
// holds one over ":/geo" (member 51); the location pages pick cities from it and the location
// property model takes the rules of a zone's name from it.
#pragma once

#include "scheduling/dst_rules.h"

#include "zelkor_core/geo_coord.h"

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class CityModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        LatitudeRole = Qt::UserRole + 1,
        LongitudeRole,
        UtcOffsetRole,
        DstRuleNameRole,
        DstRulesRole,
    };

    explicit CityModel(const QString& folder, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Column 0 of the first city whose coordinates equal both, byte for byte; invalid otherwise.
    QModelIndex indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const;
    // The rules stored under the name (exact, case-sensitive); all zero when there are none.
    DstRules dstRules(const QString& ruleName) const;

    // Signed decimal degrees as degrees, minutes and whole seconds, each truncated.
    static GeoCoord coordFromDegrees(double degrees);
    // One half of a rule line: month ("Mar"), day ("lastSun", "Sun>=8") and time ("2:00s").
    static DaylightSavingRule parseRule(const QString& month, const QString& day,
                                        const QString& time);

private:
    // Of a city whose zone the rule table cannot follow: the year its rules are made for, the
    // largest difference of its local time from the zone's in minutes (0: the rules hold that
    // year's dates exactly) and the days with a difference.
    struct Note
    {
        int year = 0;
        int minutes = 0;
        int days = 0;
    };

    struct City
    {
        QString name;
        QString country;
        GeoCoord latitude;
        GeoCoord longitude;
        std::int32_t utcOffset = 0;
        QString ruleName;
        Note note;
    };

    void readCities(const QString& path);
    void readRules(const QString& path);
    void readNotes(const QString& path);
    static QString noteText(const Note& note);

    std::vector<City> m_cities;
    std::map<QString, DstRules> m_rules;
};

#include "scheduling/city_model.h"

#include "scheduling/geo_list_file.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// The "." before the fraction digits accepts any character there, as the files were written.
const QRegularExpression& cityLinePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\t(.+)\\t(-?\\d+(?:.\\d+)?)\\t(-?\\d+(?:.\\d+)?)\\t(.+)\\t(.*)$"));
    return pattern;
}

// City, country, year, minutes and days.
const QRegularExpression& noteLinePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^([^\\t]+)\\t([^\\t]+)\\t(\\d+)\\t(\\d+)\\t(\\d+)$"));
    return pattern;
}

const QRegularExpression& ruleLinePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\t(\\w+)\\t(.+)\\t(.+)\\t(\\w+)\\t(.+)\\t(.+)$"));
    return pattern;
}

// 1 January .. 12 December; 0 for any other text.
std::uint8_t ruleMonth(const QString& text)
{
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return static_cast<std::uint8_t>(months.indexOf(text) + 1);
}

// 0 Sunday .. 6 Saturday; 0 for any other text.
std::uint8_t ruleWeekday(const QString& text)
{
    static const QStringList weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return static_cast<std::uint8_t>(std::max(0, int(weekdays.indexOf(text))));
}

} // namespace

CityModel::CityModel(const QString& folder, QObject* parent) : QAbstractListModel(parent)
{
    const QString path = GeoListFile::folderPath(folder);
    readCities(path + QStringLiteral("citylist.txt"));
    readRules(path + QStringLiteral("dstrules.txt"));
    readNotes(path + QStringLiteral("citynotes.txt"));
}

int CityModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cities.size());
}

int CityModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CityModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_cities.size()))
        return QVariant();
    const City& city = m_cities[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return city.name + QStringLiteral(", ") + city.country;
    case LatitudeRole:
        return QVariant::fromValue(city.latitude);
    case LongitudeRole:
        return QVariant::fromValue(city.longitude);
    case UtcOffsetRole:
        return int(city.utcOffset);
    case DstRuleNameRole:
        return city.ruleName;
    case DstRulesRole: {
        const auto found = m_rules.find(city.ruleName);
        return found == m_rules.end() ? QVariant() : QVariant::fromValue(found->second);
    }
    case Qt::ToolTipRole:
        return city.note.year ? QVariant(noteText(city.note)) : QVariant();
    default:
        return QVariant();
    }
}

QModelIndex CityModel::indexOfLocation(const GeoCoord& latitude, const GeoCoord& longitude) const
{
    for (std::size_t row = 0; row < m_cities.size(); ++row) {
        if (m_cities[row].latitude == latitude && m_cities[row].longitude == longitude)
            return index(int(row), 0);
    }
    return QModelIndex();
}

DstRules CityModel::dstRules(const QString& ruleName) const
{
    const auto found = m_rules.find(ruleName);
    return found == m_rules.end() ? DstRules() : found->second;
}

GeoCoord CityModel::coordFromDegrees(double degrees)
{
    const double a = std::fabs(degrees);
    // Beyond a byte of degrees (only a damaged line gets there) the parts are meaningless.
    if (!(a < 256.0))
        return GeoCoord(degrees < 0 ? GeoCoord::South : GeoCoord::North, 0, 0, 0);
    const double whole = std::trunc(a);
    const double m = (a - whole) * 60.0;
    const double minutes = std::trunc(m);
    const double seconds = std::trunc((m - minutes) * 60.0);
    return GeoCoord(degrees < 0 ? GeoCoord::South : GeoCoord::North,
                    static_cast<std::uint8_t>(whole), static_cast<std::uint8_t>(minutes),
                    static_cast<std::uint8_t>(seconds));
}

DaylightSavingRule CityModel::parseRule(const QString& month, const QString& day,
                                        const QString& time)
{
    DaylightSavingRule rule;
    rule.month = ruleMonth(month);
    if (day.startsWith(QStringLiteral("last"))) {
        rule.weekday = ruleWeekday(day.right(3));
        rule.day = 0;
    } else if (day.contains(QStringLiteral(">="))) {
        rule.weekday = ruleWeekday(day.left(3));
        rule.day = static_cast<std::uint8_t>(day.section(QStringLiteral(">="), 1).toUInt());
    }
    QString clock = time;
    if (clock.endsWith(QLatin1Char('u'))) {
        rule.timeBasis = DaylightSavingRule::Universal;
        clock.chop(1);
    } else if (clock.endsWith(QLatin1Char('s'))) {
        rule.timeBasis = DaylightSavingRule::Standard;
        clock.chop(1);
    }
    const int colon = clock.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const unsigned hours = clock.left(colon).toUInt();
        const unsigned minutes = clock.mid(colon + 1).toUInt();
        rule.minutes = static_cast<std::uint16_t>(hours * 60 + minutes);
    }
    return rule;
}

void CityModel::readCities(const QString& path)
{
    GeoListFile::forEachMatchingLine(
        path, cityLinePattern(), true, [this](const QRegularExpressionMatch& match) {
            City city;
            city.name = match.captured(1);
            city.country = match.captured(2);
            city.latitude = coordFromDegrees(match.captured(3).toDouble());
            city.longitude = coordFromDegrees(match.captured(4).toDouble());
            city.utcOffset = GeoListFile::minutesOfHours(match.captured(5));
            city.ruleName = match.captured(6);
            m_cities.push_back(std::move(city));
        });
}

void CityModel::readNotes(const QString& path)
{
    GeoListFile::forEachMatchingLine(
        path, noteLinePattern(), true, [this](const QRegularExpressionMatch& match) {
            Note note;
            note.year = match.captured(3).toInt();
            note.minutes = match.captured(4).toInt();
            note.days = match.captured(5).toInt();
            for (City& city : m_cities)
                if (city.name == match.captured(1) && city.country == match.captured(2))
                    city.note = note;
        });
}

QString CityModel::noteText(const Note& note)
{
    if (note.minutes == 0)
        return tr("Daylight saving here starts and ends on dates that change from year to year: "
                  "the city's rules hold those of %1.")
            .arg(note.year);
    return tr("The daylight-saving rules cannot follow this zone's clock changes: in %1 the "
              "local time they give differs from the zone's by up to %2 minutes for %3 days.")
        .arg(note.year)
        .arg(note.minutes)
        .arg(note.days);
}

void CityModel::readRules(const QString& path)
{
    GeoListFile::forEachMatchingLine(
        path, ruleLinePattern(), false, [this](const QRegularExpressionMatch& match) {
            DstRules rules;
            rules.start = parseRule(match.captured(2), match.captured(3), match.captured(4));
            rules.end = parseRule(match.captured(5), match.captured(6), match.captured(7));
            // The first line of a name holds.
            m_rules.emplace(match.captured(1), rules);
        });
}

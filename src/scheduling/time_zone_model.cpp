#include "scheduling/time_zone_model.h"

#include "scheduling/geo_list_file.h"

#include <QRegularExpression>

#include <cstdlib>
#include <tuple>

namespace {

const QRegularExpression& timeZoneLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+(?:.\\d+)?)\\t(.*)\\t(.+)$"));
    return pattern;
}

} // namespace

TimeZoneModel::TimeZoneModel(const QString& folder, QObject* parent) : QAbstractListModel(parent)
{
    GeoListFile::forEachMatchingLine(
        GeoListFile::folderPath(folder) + QStringLiteral("timeoffsets.txt"), timeZoneLinePattern(),
        true, [this](const QRegularExpressionMatch& match) {
            Zone zone;
            zone.offset = GeoListFile::minutesOfHours(match.captured(1));
            zone.ruleName = match.captured(2);
            zone.text = displayText(zone.offset, match.captured(3));
            // A second line of the same (offset, rule name) is refused by the key index.
            m_zones.push_back(std::move(zone));
        });
}

int TimeZoneModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_zones.size());
}

QVariant TimeZoneModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(m_zones.size()))
        return QVariant();
    const Zone& zone = m_zones[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return zone.text;
    case OffsetRole:
        return int(zone.offset);
    case DstRuleNameRole:
        return zone.ruleName;
    default:
        return QVariant();
    }
}

QModelIndex TimeZoneModel::indexOf(const TimeZoneKey& key) const
{
    const auto& byKey = m_zones.get<ByKey>();
    const auto found = byKey.find(std::make_tuple(std::int32_t(key.offset), key.ruleName));
    if (found == byKey.end())
        return QModelIndex();
    const auto row = m_zones.project<0>(found) - m_zones.begin();
    return index(int(row), 0);
}

QString TimeZoneModel::displayText(std::int32_t offset, const QString& region)
{
    if (offset == 0)
        return QStringLiteral("(UTC) ") + region;
    const long magnitude = std::labs(long(offset));
    return QStringLiteral("(UTC%1%2:%3) ")
               .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
               .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
               .arg(magnitude % 60, 2, 10, QLatin1Char('0')) +
           region;
}

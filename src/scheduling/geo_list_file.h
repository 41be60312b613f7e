// Reading of the built-in location lists (the city list, the daylight-saving rule table and the
// time-zone list): tab-separated text files, one record a line, each line matched against the
// file's pattern. Shared by CityModel and TimeZoneModel.
#pragma once

#include <QRegularExpressionMatch>
#include <QString>

#include <cstdint>
#include <functional>

class QRegularExpression;

namespace GeoListFile {

// The folder with a trailing separator.
QString folderPath(const QString& folder);

// Calls row for every line of the file that matches the pattern as a whole, in file order;
// other lines are skipped. utf8 reads UTF-8, otherwise the stream's default codec. A file that
// cannot be opened gives no rows.
void forEachMatchingLine(const QString& path, const QRegularExpression& pattern, bool utf8,
                         const std::function<void(const QRegularExpressionMatch&)>& row);

// Decimal hours as whole minutes, truncated toward zero; text that is no number reads as 0.
std::int32_t minutesOfHours(const QString& hours);

} // namespace GeoListFile

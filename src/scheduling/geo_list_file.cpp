#include "scheduling/geo_list_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace GeoListFile {

QString folderPath(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void forEachMatchingLine(const QString& path, const QRegularExpression& pattern, bool utf8,
                         const std::function<void(const QRegularExpressionMatch&)>& row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    if (utf8)
        in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line)) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch())
            row(match);
    }
}

std::int32_t minutesOfHours(const QString& hours)
{
    // QString::toDouble is locale-independent: "5,75" is no number and reads as 0. So does a
    // value beyond the range of the minutes.
    const double minutes = hours.toDouble() * 60.0;
    if (!(std::fabs(minutes) < 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(minutes);
}

} // namespace GeoListFile

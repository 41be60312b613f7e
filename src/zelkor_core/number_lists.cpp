#include "zelkor_core/number_lists.h"

#include <QStringList>
#include <algorithm>

namespace Zelkor {

namespace {

bool parseRange(const QString& part, NumberRange& range)
{
    bool ok = false;
    if (!part.contains(QLatin1Char('-'))) {
        const ushort number = part.toUShort(&ok);
        range = {number, number};
        return ok;
    }
    const QStringList bounds = part.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (bounds.size() != 2)
        return false;
    bool lowOk = false;
    bool highOk = false;
    const ushort first = bounds[0].toUShort(&lowOk);
    const ushort second = bounds[1].toUShort(&highOk);
    if (!lowOk || !highOk)
        return false;
    range = {std::min(first, second), std::max(first, second)};
    return true;
}

} // namespace

std::vector<NumberRange> parseNumberRanges(const QString& text, bool* ok)
{
    std::vector<NumberRange> ranges;
    if (ok)
        *ok = true;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        NumberRange range;
        if (!parseRange(part, range)) {
            if (ok)
                *ok = false;
            break;
        }
        ranges.push_back(range);
    }
    return ranges;
}

std::set<std::uint16_t> expandNumberRanges(const std::vector<NumberRange>& ranges)
{
    std::set<std::uint16_t> numbers;
    for (const NumberRange& range : ranges) {
        for (unsigned n = range.first; n <= range.second; ++n)
            numbers.insert(static_cast<std::uint16_t>(n));
    }
    return numbers;
}

QString numberListText(const std::set<std::uint16_t>& numbers)
{
    if (numbers.empty())
        return QString();
    auto it = numbers.begin();
    QString text = QString::number(*it);
    unsigned previous = *it;
    bool runOpen = false;
    for (++it; it != numbers.end(); ++it) {
        if (*it == previous + 1) {
            runOpen = true;
        } else {
            if (runOpen)
                text += QLatin1Char('-') + QString::number(previous);
            runOpen = false;
            text += QLatin1String(", ") + QString::number(*it);
        }
        previous = *it;
    }
    if (runOpen)
        text += QLatin1Char('-') + QString::number(previous);
    return text;
}

} // namespace Zelkor

#include "zelkor_core/durations.h"

#include <QChar>

#include <algorithm>

namespace {

constexpr int64_t centisecsPerHour = 360000;
constexpr int64_t centisecsPerMinute = 6000;
constexpr int64_t msPerDay = 86400000;
constexpr int64_t msPerHour = 3600000;
constexpr int64_t msPerMinute = 60000;

QString padded(int64_t value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar('0'));
}

// Negative durations are shown as "-" and the text of their magnitude.
QString withSign(bool negative, const QString& text)
{
    return negative ? QStringLiteral("-") + text : text;
}

QString centisecondsText(int64_t cs)
{
    QString text;
    const int64_t hours = cs / centisecsPerHour;
    const int64_t minutes = (cs / centisecsPerMinute) % 60;
    const int64_t seconds = (cs / 100) % 60;
    const int64_t hundredths = cs % 100;
    if (hours != 0)
        text += QString::number(hours) + QStringLiteral("h ");
    if (minutes != 0)
        text += QString::number(minutes) + QStringLiteral("m ");
    if (seconds != 0 || text.isEmpty()) {
        text += QString::number(seconds);
        if (hundredths != 0) {
            text += QChar('.') + QString::number(hundredths / 10);
            if (hundredths % 10 != 0)
                text += QString::number(hundredths % 10);
        }
        text += QChar('s');
    }
    return text.trimmed();
}

QString fractionText(int64_t remainder, int digits, bool frames)
{
    if (frames)
        return QChar('.') + padded((remainder * std::max(digits, 0) + 500) / 1000, 2);
    switch (digits) {
    case 1:
        return QChar('.') + padded(remainder / 100, 1);
    case 2:
        return QChar('.') + padded(remainder / 10, 2);
    case 3:
        return QChar('.') + padded(remainder, 3);
    default:
        return QString();
    }
}

QString durationText(int64_t ms, int digits, bool frames, bool compact)
{
    const int64_t s = ms / 1000;
    const int64_t hours = s / 3600;
    const int64_t minutes = (s / 60) % 60;
    const int64_t seconds = s % 60;
    QString text;
    const bool showHours = !compact || hours > 0;
    if (showHours)
        text += (!compact && hours < 10 ? QStringLiteral("0") : QString()) +
                QString::number(hours) + QChar(':');
    const bool showMinutes = !compact || hours > 0 || minutes > 0;
    if (showMinutes)
        text += (showHours && minutes < 10 ? QStringLiteral("0") : QString()) +
                QString::number(minutes) + QChar(':');
    const bool padSeconds = seconds < 10 && (!compact || showHours || showMinutes);
    text += (padSeconds ? QStringLiteral("0") : QString()) + QString::number(seconds);
    return text + fractionText(ms - 1000 * s, digits, frames);
}

// Appends "<count><unit>" when at least one whole unit remains, keeping the remainder.
void takeUnit(int64_t& ms, int64_t unit, const char* suffix, QString& text)
{
    if (ms < unit)
        return;
    text += QString::number(ms / unit) + QLatin1String(suffix);
    ms %= unit;
}

QString secondsWithDecimals(int64_t ms, int precision)
{
    const int64_t subsecond = ms % 1000;
    int64_t fraction = 0;
    if (precision == 1)
        fraction = subsecond / 100 * 100;
    else if (precision == 2)
        fraction = subsecond / 10 * 10;
    else if (precision == 3)
        fraction = subsecond;
    if (ms < 1000 && fraction == 0)
        return QString();
    QString text = QString::number(ms / 1000);
    if (precision > 0 && fraction != 0) {
        text += QChar('.') + QString::number(fraction / 100);
        if (precision >= 2 && fraction % 100 != 0)
            text += QString::number(fraction / 10 % 10);
        if (precision >= 3 && fraction % 10 != 0)
            text += QString::number(fraction % 10);
    }
    return text + QChar('s');
}

QString millisecondsText(int64_t ms, int precision)
{
    static const int64_t halfUnit[4] = {500, 50, 5, 0};
    ms += halfUnit[precision];
    QString text;
    takeUnit(ms, msPerDay, "d ", text);
    takeUnit(ms, msPerHour, "h ", text);
    takeUnit(ms, msPerMinute, "m ", text);
    text += secondsWithDecimals(ms, precision);
    return text.trimmed();
}

} // namespace

centisecs centisecondsFromParts(int hours, int minutes, int seconds, int tenths)
{
    return static_cast<centisecs>(hours * centisecsPerHour + minutes * centisecsPerMinute +
                                  seconds * 100 + tenths * 10);
}

void splitCentiseconds(centisecs cs, int& hours, int& minutes, int& seconds, int& tenths)
{
    hours = static_cast<int>(cs / centisecsPerHour);
    minutes = static_cast<int>((cs / centisecsPerMinute) % 60);
    seconds = static_cast<int>((cs / 100) % 60);
    tenths = static_cast<int>((cs % 100) / 10);
}

QString formatCentiseconds(centisecs cs)
{
    const int64_t value = cs;
    return withSign(value < 0, centisecondsText(value < 0 ? -value : value));
}

QString formatDuration(int milliseconds, int digits, bool frames, bool compact)
{
    const int64_t value = milliseconds;
    return withSign(value < 0, durationText(value < 0 ? -value : value, digits, frames, compact));
}

QString formatMilliseconds(int milliseconds, int precision)
{
    const int64_t value = milliseconds;
    const QString text = millisecondsText(value < 0 ? -value : value, std::clamp(precision, 0, 3));
    return withSign(value < 0 && !text.isEmpty(), text);
}

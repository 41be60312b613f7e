#include "zelkor_widgets/input/natural_time_validator.h"

#include <algorithm>
#include <cmath>

namespace {

const QString& durationPattern()
{
    static const QString pattern =
        QStringLiteral("((\\d+:)?(\\d+:)?(\\d*(\\.(\\d{1,2})?)?)?)|"
                       "(((\\d+)?\\.?(\\d*)h)?((\\d+)?\\.?(\\d*)m)?(\\d*(\\.(\\d*)?)?s?)?)");
    return pattern;
}

const QString& durationOrClockPattern()
{
    static const QString pattern =
        durationPattern() +
        QStringLiteral("|(((1[0-2])|([0-9]))(:[0-5][0-9]){0,2}(\\.\\d{1,2})?[ap]m)");
    return pattern;
}

const QRegularExpression& colonForm()
{
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d+):)?(?:(\\d+):)?(?:(\\d*)(?:\\.(\\d{1,2})?)?)?$"));
    return form;
}

const QRegularExpression& unitForm()
{
    static const QRegularExpression form(
        QStringLiteral("^(?:((?:\\d+)?\\.?(?:\\d*))h)?(?:((?:\\d+)?\\.?(?:\\d*))m)?(?:(\\d*)(?:\\.("
                       "\\d*)?)?(s?))?$"));
    return form;
}

const QRegularExpression& clockForm()
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d\\d?)(?::(\\d\\d))?(?::(\\d\\d))?(?:\\.(\\d*))?([ap]m)$"));
    return form;
}

// Digits read as a number that saturates far above any time in range, so that long digit runs
// give the largest time instead of wrapping.
qint64 wholeNumber(const QString& digits)
{
    constexpr qint64 ceiling = 1000000000;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (!c.isDigit())
            break;
        value = std::min(ceiling, value * 10 + c.digitValue());
    }
    return value;
}

double realNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return text.isEmpty() || text == QLatin1String(".") ? 0.0 : 1e9;
    return std::min(value, 1e9);
}

millisecs boundedTime(qint64 hours, qint64 minutes, qint64 seconds, qint64 fraction)
{
    const qint64 total = fraction + seconds * 1000 + minutes * 60000 + hours * 3600000;
    return static_cast<millisecs>(std::clamp<qint64>(total, 0, NaturalTimeValidator::largestTime));
}

} // namespace

NaturalTimeValidator::NaturalTimeValidator(bool compact, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(durationPattern()), parent), m_compact(compact)
{
}

QValidator::State NaturalTimeValidator::validate(QString& text, int& position) const
{
    const State state = QRegularExpressionValidator::validate(text, position);
    if (state == Acceptable)
        parse(text);
    return state;
}

void NaturalTimeValidator::fixup(QString& text) const
{
    const millisecs time = parse(text);
    if (m_frameRate == 24 || m_frameRate == 25 || m_frameRate == 30)
        text = formatDuration(time, m_frameRate, true, false);
    else
        text = formatDuration(time, 2, false, m_compact);
}

void NaturalTimeValidator::setFrameRate(int frameRate)
{
    m_frameRate = frameRate;
}

void NaturalTimeValidator::setCompact(bool compact)
{
    m_compact = compact;
}

void NaturalTimeValidator::setAllowClockTimes(bool allow)
{
    if (allow == m_allowClockTimes)
        return;
    m_allowClockTimes = allow;
    setRegularExpression(QRegularExpression(allow ? durationOrClockPattern() : durationPattern()));
}

qint64 NaturalTimeValidator::fraction(const QString& digits) const
{
    if (digits.isEmpty())
        return 0;
    const QString counted = digits.left(2);
    const qint64 value = wholeNumber(counted);
    if (m_frameRate > 0)
        return std::min<qint64>(value, m_frameRate - 1) * 1000 / m_frameRate;
    return (value <= 9 && counted.size() == 1) ? value * 100 : value * 10;
}

millisecs NaturalTimeValidator::parseClockTime(const QString& text, bool& matched) const
{
    const QRegularExpressionMatch match = clockForm().match(text);
    matched = match.hasMatch();
    if (!matched)
        return 0;
    qint64 hours = wholeNumber(match.captured(1));
    qint64 minutes = wholeNumber(match.captured(2));
    const qint64 seconds = wholeNumber(match.captured(3));
    qint64 fractionMs = 0;
    if (match.capturedStart(4) >= 0) {
        const QString digits = match.captured(4);
        const qint64 t = wholeNumber(digits);
        if (t <= 59 && match.capturedStart(2) < 0) {
            // "1.30pm" is half past one.
            minutes = t;
        } else if (t <= 9) {
            fractionMs = digits.size() == 1 ? t * 100 : t * 10;
        } else {
            fractionMs = t * 10;
        }
    }
    const bool pm = match.captured(5) == QLatin1String("pm");
    if (hours == 12)
        hours = pm ? 12 : 0;
    else if (pm)
        hours += 12;
    return boundedTime(hours, minutes, seconds, fractionMs);
}

millisecs NaturalTimeValidator::parse(const QString& text) const
{
    if (m_allowClockTimes) {
        bool matched = false;
        const millisecs time = parseClockTime(text, matched);
        if (matched)
            return m_time = time;
    }
    const QRegularExpressionMatch colon = colonForm().match(text);
    if (colon.hasMatch()) {
        qint64 hours = 0;
        qint64 minutes = 0;
        const bool first = colon.capturedStart(1) >= 0;
        const bool second = colon.capturedStart(2) >= 0;
        if (first && second) {
            hours = wholeNumber(colon.captured(1));
            minutes = wholeNumber(colon.captured(2));
        } else if (first) {
            minutes = wholeNumber(colon.captured(1));
        }
        qint64 seconds = wholeNumber(colon.captured(3));
        if (!first && !second) {
            // Packed digits HHMMSS: "130" is one minute thirty.
            const qint64 packed = seconds;
            hours = packed / 10000;
            minutes = (packed % 10000) / 100;
            seconds = packed % 100;
        }
        return m_time = boundedTime(hours, minutes, seconds, fraction(colon.captured(4)));
    }
    const QRegularExpressionMatch unit = unitForm().match(text);
    if (unit.hasMatch()) {
        const double hours = realNumber(unit.captured(1));
        const double minutes = realNumber(unit.captured(2));
        qint64 total = static_cast<qint64>(std::trunc(hours * 3600)) +
                       static_cast<qint64>(std::trunc(minutes * 60)) +
                       wholeNumber(unit.captured(3));
        const bool hasUnits =
            unit.capturedStart(1) >= 0 || unit.capturedStart(2) >= 0 || !unit.captured(5).isEmpty();
        qint64 h = 0;
        qint64 m = 0;
        if (!hasUnits) {
            h = total / 10000;
            m = (total % 10000) / 100;
            total %= 100;
        }
        return m_time = boundedTime(h, m, total, fraction(unit.captured(4)));
    }
    return m_time = 0;
}

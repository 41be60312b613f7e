#include "widgets/geo_coord_edit_widget.h"

#include <QRegularExpressionValidator>

#include <cstdlib>

namespace {

int limitOf(int kind)
{
    return kind == GeoCoordEditWidget::Latitude ? 90 : 180;
}

// Decimal degrees are read digit by digit rather than through a double: in binary 51.3 lies
// just below 51.3, and truncating would give 51° 17′ 59″ instead of 51° 18′ 0″.
void readDecimalDegrees(const QString& text, int limit, GeoCoord* coord)
{
    const bool minus = text.startsWith(QLatin1Char('-'));
    const QString unsignedText = minus || text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
    const int point = unsignedText.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? unsignedText : unsignedText.left(point);
    const QString fraction = point < 0 ? QString() : unsignedText.mid(point + 1);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const bool fractionZero = fraction.count(QLatin1Char('0')) == fraction.size();
    // More than four digits lie beyond any limit, whatever they are.
    const int degrees = whole.size() > 4 ? limit + 1 : whole.toInt();
    const bool beyond = degrees > limit || (degrees == limit && !fractionZero);
    coord->hemisphere = minus && (degrees > 0 || !fractionZero) ? GeoCoord::South : GeoCoord::North;
    if (beyond) {
        coord->degrees = static_cast<std::uint8_t>(limit);
        coord->minutes = 0;
        coord->seconds = 0;
        return;
    }
    // floor(fraction × 3600) by long multiplication from the last digit: the carry left over
    // after the last fractional place is the whole number of seconds.
    int carry = 0;
    for (int i = fraction.size() - 1; i >= 0; --i)
        carry = (fraction.at(i).digitValue() * 3600 + carry) / 10;
    coord->degrees = static_cast<std::uint8_t>(degrees);
    coord->minutes = static_cast<std::uint8_t>(carry / 60);
    coord->seconds = static_cast<std::uint8_t>(carry % 60);
}

} // namespace

GeoCoordEditWidget::GeoCoordEditWidget(int kind, QWidget* parent)
    : ProxyWidget<QLineEdit>(parent), m_kind(kind), m_pattern(patternFor(kind)),
      m_validator(new QRegularExpressionValidator(m_pattern, this))
{
    qRegisterMetaType<GeoCoord>("GeoCoord");
    widget()->setValidator(m_validator);
    widget()->setText(formatGeoCoord(m_coordinate, m_kind));
    connect(widget(), &QLineEdit::editingFinished, this, &GeoCoordEditWidget::finishEditing);
    setFocusProxy(widget());
}

QRegularExpression GeoCoordEditWidget::patternFor(int kind)
{
    const QString letters = kind == Latitude ? QStringLiteral("NS") : QStringLiteral("EW");
    return QRegularExpression(
        QStringLiteral("^(?<di>[+-]?\\d+)?[\\s\\x{00b0}]\\s*(?<m>\\d+)?[\\s'\\x{2032}]\\s*"
                       "(?<s>\\d+)?[\"\\x{2033}]?\\s*(?<h>[%1])?|(?<df>[+-]?\\d+(?:\\.\\d+)?)$")
            .arg(letters));
}

void GeoCoordEditWidget::setKind(int kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_pattern = patternFor(kind);
    m_validator->setRegularExpression(m_pattern);
}

void GeoCoordEditWidget::setCoordinate(const GeoCoord& coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    widget()->setText(formatGeoCoord(m_coordinate, m_kind));
    emit coordinateChanged(m_coordinate);
}

bool GeoCoordEditWidget::parse(const QString& text, int kind, GeoCoord* result)
{
    // The validator accepts only a match of the whole text; the same holds here.
    const QRegularExpression whole(QStringLiteral("\\A(?:%1)\\z").arg(patternFor(kind).pattern()));
    const QRegularExpressionMatch match = whole.match(text);
    if (!match.hasMatch())
        return false;
    const int limit = limitOf(kind);
    GeoCoord coord{GeoCoord::North, 0, 0, 0};
    const QString decimal = match.captured(QStringLiteral("df"));
    if (!decimal.isNull()) {
        readDecimalDegrees(decimal, limit, &coord);
    } else {
        const QString degreesText = match.captured(QStringLiteral("di"));
        // Digits beyond any limit read as the limit; a long run of digits must not wrap.
        bool ok = false;
        long long d = degreesText.isEmpty() ? 0 : degreesText.toLongLong(&ok, 10);
        if (!degreesText.isEmpty() && !ok)
            d = degreesText.startsWith(QLatin1Char('-')) ? -limit : limit;
        const long long magnitude = std::min<long long>(std::llabs(d), limit);
        coord.degrees = static_cast<std::uint8_t>(magnitude);
        if (magnitude != limit) {
            auto component = [&match](const char* name) {
                const QString t = match.captured(QLatin1String(name));
                if (t.isEmpty())
                    return 0;
                bool digitsOk = false;
                const long long value = t.toLongLong(&digitsOk, 10);
                return digitsOk ? static_cast<int>(std::min<long long>(value, 59)) : 59;
            };
            coord.minutes = static_cast<std::uint8_t>(component("m"));
            coord.seconds = static_cast<std::uint8_t>(component("s"));
        }
        // The sign is read from the text, so "-0" keeps its hemisphere.
        const QString letter = match.captured(QStringLiteral("h"));
        const bool negative = degreesText.startsWith(QLatin1Char('-'));
        coord.hemisphere = negative || letter == QLatin1String("S") || letter == QLatin1String("W")
                               ? GeoCoord::South
                               : GeoCoord::North;
    }
    *result = coord;
    return true;
}

void GeoCoordEditWidget::finishEditing()
{
    GeoCoord coord;
    if (!parse(widget()->text(), m_kind, &coord))
        return;
    m_coordinate = coord;
    widget()->setText(formatGeoCoord(m_coordinate, m_kind));
    emit coordinateChanged(m_coordinate);
}

#include "protocols/size_text.h"

namespace {

// The count in the unit, in hundredths rounded down; split so that no product leaves 64 bits.
// The two decimals are written from the integer hundredths: a float would show wrong digits
// once the whole part passes its 24-bit mantissa.
QString scaledSizeText(std::uint64_t count, std::uint64_t unit, const char* suffix)
{
    const std::uint64_t hundredths = (count / unit) * 100 + (count % unit) * 100 / unit;
    QString number = QString::number(hundredths / 100);
    if (hundredths % 100 != 0)
        number +=
            QLatin1Char('.') + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return number + QLatin1String(suffix);
}

} // namespace

QString sizeText(std::uint64_t byteCount)
{
    constexpr std::uint64_t kilo = 1024;
    constexpr std::uint64_t mega = kilo * 1024;
    constexpr std::uint64_t giga = mega * 1024;
    if (byteCount < kilo)
        return QString::number(byteCount) + QStringLiteral(" bytes");
    if (byteCount < mega)
        return scaledSizeText(byteCount / kilo * kilo, kilo, "KB");
    if (byteCount < giga)
        return scaledSizeText(byteCount, mega, "MB");
    return scaledSizeText(byteCount, giga, "GB");
}

#include "zelkor_core/length_unit.h"

#include <QCoreApplication>

namespace Zelkor {

std::optional<double> toMillimetres(LengthUnit unit, std::optional<double> length)
{
    if (!length)
        return std::nullopt;
    switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Millimeters:
        return length;
    case LengthUnit::Centimeters:
        return *length * 10;
    case LengthUnit::Meters:
        return *length * 1000;
    case LengthUnit::Feet:
        return *length * 12 * 2.54 * 10;
    case LengthUnit::Inches:
        return *length * 2.54 * 10;
    }
    return std::nullopt;
}

std::optional<double> fromMillimetres(LengthUnit unit, std::optional<double> length)
{
    if (!length)
        return std::nullopt;
    switch (unit) {
    case LengthUnit::None:
    case LengthUnit::Millimeters:
        return length;
    case LengthUnit::Centimeters:
        return *length / 10;
    case LengthUnit::Meters:
        return *length / 1000;
    case LengthUnit::Feet:
        return *length / 304.8;
    case LengthUnit::Inches:
        return *length / 25.4;
    }
    return std::nullopt;
}

QString unitName(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::None:
        return QCoreApplication::translate("Zelkor::LengthUnit", "None");
    case LengthUnit::Millimeters:
        return QCoreApplication::translate("Zelkor::LengthUnit", "Millimeters");
    case LengthUnit::Centimeters:
        return QCoreApplication::translate("Zelkor::LengthUnit", "Centimeters");
    case LengthUnit::Meters:
        return QCoreApplication::translate("Zelkor::LengthUnit", "Meters");
    case LengthUnit::Feet:
        return QCoreApplication::translate("Zelkor::LengthUnit", "Feet");
    case LengthUnit::Inches:
        return QCoreApplication::translate("Zelkor::LengthUnit", "Inches");
    }
    return QString();
}

QString unitSuffix(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Millimeters:
        return QStringLiteral("mm");
    case LengthUnit::Centimeters:
        return QStringLiteral("cm");
    case LengthUnit::Meters:
        return QStringLiteral("m");
    case LengthUnit::Feet:
        return QStringLiteral("ft");
    case LengthUnit::Inches:
        return QString(QChar(0x2033));
    default:
        return QString();
    }
}

int unitDecimals(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Centimeters:
        return 1;
    case LengthUnit::Meters:
        return 3;
    case LengthUnit::Feet:
        return 2;
    default:
        return 0;
    }
}

LengthUnit lengthUnitFromVariant(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<LengthUnit>())
        return value.value<LengthUnit>();
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Double:
        break;
    default:
        return LengthUnit::None;
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < 0 || number > static_cast<qlonglong>(LengthUnit::Inches))
        return LengthUnit::None;
    return static_cast<LengthUnit>(number);
}

} // namespace Zelkor

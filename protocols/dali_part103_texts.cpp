#include "protocols/dali_part103_texts.h"

#include <QCoreApplication>

namespace {

struct DaliPart103Text
{
    const char* source;
    const char* comment;
};

// The fallback of values without a name; not translated.
const char* const daliUnnamedValue = "???";

QString daliPart103Text(const DaliPart103Text& text)
{
    return QCoreApplication::translate("Dali", text.source, text.comment);
}

} // namespace

namespace Dali {
namespace Part103 {

QString instanceTypeName(std::uint8_t instanceType)
{
    static const DaliPart103Text names[] = {
        QT_TRANSLATE_NOOP3("Dali", "Generic", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "Push Button", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "Absolute Input Device", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "Occupancy Sensor", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "Light Sensor", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "Colour Sensor", "Part 103 Instance Type"),
        QT_TRANSLATE_NOOP3("Dali", "General Purpose Sensor", "Part 103 Instance Type")};
    if (instanceType < sizeof(names) / sizeof(names[0]))
        return daliPart103Text(names[instanceType]);
    if (instanceType == 255)
        return QString::fromLatin1(daliUnnamedValue);
    return QCoreApplication::translate("Dali", "Other (Part %1)", "Part 103 Instance Type")
        .arg(300 + int(instanceType));
}

QString eventSchemeName(std::int32_t scheme)
{
    static const DaliPart103Text names[] = {
        QT_TRANSLATE_NOOP3("Dali", "Instance", "Part 103 Event Scheme"),
        QT_TRANSLATE_NOOP3("Dali", "Device", "Part 103 Event Scheme"),
        QT_TRANSLATE_NOOP3("Dali", "Device/instance", "Part 103 Event Scheme"),
        QT_TRANSLATE_NOOP3("Dali", "Device group", "Part 103 Event Scheme"),
        QT_TRANSLATE_NOOP3("Dali", "Instance group", "Part 103 Event Scheme")};
    if (scheme >= 0 && scheme < std::int32_t(sizeof(names) / sizeof(names[0])))
        return daliPart103Text(names[scheme]);
    return QString::fromLatin1(daliUnnamedValue);
}

} // namespace Part103
} // namespace Dali

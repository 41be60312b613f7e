#include "protocols/dali/dali_part103_texts.h"

#include "protocols/dali_text_table.h"

#include "archive/shared_texts.h"

namespace {

// "Other (Part %1)" with the part number of a value without a name of its own.
QString otherPartText(const Dali::DaliTextEntry::Source& source, int value)
{
    return Dali::translatedDaliText(source).arg(300 + value);
}

} // namespace

namespace Dali {
namespace Part103 {

QString featureTypeName(std::uint8_t featureType)
{
    static const DaliTextEntry names[] = {
        {32, QT_TRANSLATE_NOOP3("Dali", "Feedback", "Part 103 Feature Type")}};
    return daliTableText(
        names, featureType,
        otherPartText(QT_TRANSLATE_NOOP3("Dali", "Other (Part %1)", "Part 103 Feature Type"),
                      featureType));
}

QString instanceTypeName(std::uint8_t instanceType)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Generic", "Part 103 Instance Type")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Push Button", "Part 103 Instance Type")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Absolute Input Device", "Part 103 Instance Type")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Occupancy Sensor", "Part 103 Instance Type")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Light Sensor", "Part 103 Instance Type")},
        {5, QT_TRANSLATE_NOOP3("Dali", "Colour Sensor", "Part 103 Instance Type")},
        {6, QT_TRANSLATE_NOOP3("Dali", "General Purpose Sensor", "Part 103 Instance Type")}};
    if (instanceType == 255)
        return Archive::unknownValueText;
    return daliTableText(
        names, instanceType,
        otherPartText(QT_TRANSLATE_NOOP3("Dali", "Other (Part %1)", "Part 103 Instance Type"),
                      instanceType));
}

QString eventSchemeName(std::int32_t scheme)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Instance", "Part 103 Event Scheme")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Device", "Part 103 Event Scheme")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Device/instance", "Part 103 Event Scheme")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Device group", "Part 103 Event Scheme")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Instance group", "Part 103 Event Scheme")}};
    return daliTableText(names, scheme, Archive::unknownValueText);
}

} // namespace Part103
} // namespace Dali

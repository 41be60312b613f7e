#include "protocols/dali_texts.h"

#include "protocols/dali_text_table.h"

#include <QCoreApplication>

#include <iterator>
#include <vector>

namespace {

// The texts of a dense table, translated once on first use and kept for the process.
std::vector<QString> translatedDenseTexts(const Dali::DaliTextEntry* table, std::size_t count)
{
    std::vector<QString> texts;
    texts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        texts.push_back(Dali::translatedDaliText(table[i].source));
    return texts;
}

QString denseText(const std::vector<QString>& texts, int value, const QString& fallback)
{
    return value >= 0 && std::size_t(value) < texts.size() ? texts[std::size_t(value)] : fallback;
}

QString daliAddressPart(const char* text)
{
    return QCoreApplication::translate("Dali", text);
}

} // namespace

namespace Dali {

QString txCommandName(int kind)
{
    static const DaliTextEntry table[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Direct Level", "TX Command")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Recall Scene", "TX Command")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Relative Level", "TX Command")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Light Sensor", "TX Command")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Motion Sensor", "TX Command")},
        {5, QT_TRANSLATE_NOOP3("Dali", "Start Emergency Test", "TX Command")},
        {6, QT_TRANSLATE_NOOP3("Dali", "Stop Emergency Test", "TX Command")},
        {7, QT_TRANSLATE_NOOP3("Dali", "Set XY Colour", "TX Command")},
        {8, QT_TRANSLATE_NOOP3("Dali", "Set Colour Temperature", "TX Command")},
        {9, QT_TRANSLATE_NOOP3("Dali", "Set RGBWA Colour", "TX Command")},
        {10, QT_TRANSLATE_NOOP3("Dali", "Timing", "TX Command")}};
    static const std::vector<QString> texts = translatedDenseTexts(table, std::size(table));
    return denseText(texts, kind,
                     translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "TX Command")));
}

QString relativeLevelCommandName(int command)
{
    static const DaliTextEntry table[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Off", "Command")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Fade up", "Command")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Fade down", "Command")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Step up", "Command")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Step down", "Command")},
        {5, QT_TRANSLATE_NOOP3("Dali", "Step to max", "Command")},
        {6, QT_TRANSLATE_NOOP3("Dali", "Step to min", "Command")},
        {7, QT_TRANSLATE_NOOP3("Dali", "Step down and off", "Command")},
        {8, QT_TRANSLATE_NOOP3("Dali", "Step up and on", "Command")}};
    static const std::vector<QString> texts = translatedDenseTexts(table, std::size(table));
    return denseText(texts, command,
                     translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "Command")));
}

QString lightSensorCommandName(int command)
{
    static const DaliTextEntry table[] = {
        {112,
         QT_TRANSLATE_NOOP3("Dali", "Set light regulation point", "eDali Light Sensor Command")},
        {117, QT_TRANSLATE_NOOP3("Dali", "Send luminance values (enable)",
                                 "eDali Light Sensor Command")},
        {118, QT_TRANSLATE_NOOP3("Dali", "Send luminance values (disable)",
                                 "eDali Light Sensor Command")}};
    return daliTableText(
        table, command,
        translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "eDali Light Sensor Command")));
}

QString motionCommandName(int command)
{
    static const DaliTextEntry table[] = {
        {101, QT_TRANSLATE_NOOP3("Dali", "Off", "eDali Motion Command")},
        {102, QT_TRANSLATE_NOOP3("Dali", "On", "eDali Motion Command")},
        {103, QT_TRANSLATE_NOOP3("Dali", "On Delay", "eDali Motion Command")},
        {104, QT_TRANSLATE_NOOP3("Dali", "Fading to Minimum", "eDali Motion Command")},
        {105, QT_TRANSLATE_NOOP3("Dali", "Minimum", "eDali Motion Command")},
        {106, QT_TRANSLATE_NOOP3("Dali", "Minimum Delay", "eDali Motion Command")},
        {107, QT_TRANSLATE_NOOP3("Dali", "unused", "eDali Motion Command")},
        {108, QT_TRANSLATE_NOOP3("Dali", "Motion Detected", "eDali Motion Command")}};
    return daliTableText(
        table, command,
        translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "eDali Motion Command")));
}

QString motionSensorCommandName(int command)
{
    static const DaliTextEntry table[] = {
        {119,
         QT_TRANSLATE_NOOP3("Dali", "Send motion events (enable)", "eDali Motion Sensor Command")},
        {120, QT_TRANSLATE_NOOP3("Dali", "Send motion events (disable)",
                                 "eDali Motion Sensor Command")}};
    return daliTableText(
        table, command,
        translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "eDali Motion Sensor Command")));
}

QString dimmingCurveName(int curve)
{
    static const DaliTextEntry table[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "DALI Native", "Dimming Curve")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Linear", "Dimming Curve")}};
    return daliTableText(
        table, curve, translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Unknown", "Dimming Curve")));
}

QString addressText(const QString& format, std::uint16_t address, std::uint16_t variable)
{
    const int number = address & 0x3F;
    const bool any = (address & 0x100) != 0;
    const auto numbered = [&](const char* text, int shown) {
        if (variable != 0xFFFF)
            return daliAddressPart(text).arg(
                daliAddressPart(QT_TRANSLATE_NOOP("Dali", "from variable %1")).arg(variable + 1));
        return daliAddressPart(text).arg(shown);
    };
    QString part;
    switch ((address >> 6) & 0x3) {
    case 1:
        part = any ? daliAddressPart(QT_TRANSLATE_NOOP("Dali", "any address"))
                   : numbered(QT_TRANSLATE_NOOP("Dali", "address %1"), number + 1);
        break;
    case 2:
        part = any ? daliAddressPart(QT_TRANSLATE_NOOP("Dali", "any group"))
                   : numbered(QT_TRANSLATE_NOOP("Dali", "group %1"), number);
        break;
    case 3:
        part = daliAddressPart(QT_TRANSLATE_NOOP("Dali", "all ballasts"));
        break;
    default:
        return format;
    }
    return format.arg(part);
}

} // namespace Dali

#include "protocols/dali/dali_event_texts.h"

#include "protocols/dali_text_table.h"

#include "archive/shared_texts.h"

#include <QCoreApplication>

namespace Dali {
namespace Part301 {

QString eventFilterName(int bit)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Button released event enabled", "Part 301 Event Filter")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Button pressed event enabled", "Part 301 Event Filter")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Short press event enabled", "Part 301 Event Filter")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Double press event enabled", "Part 301 Event Filter")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Long press start event enabled", "Part 301 Event Filter")},
        {5, QT_TRANSLATE_NOOP3("Dali", "Long press repeat event enabled", "Part 301 Event Filter")},
        {6, QT_TRANSLATE_NOOP3("Dali", "Long press stop event enabled", "Part 301 Event Filter")},
        {7,
         QT_TRANSLATE_NOOP3("Dali", "Button stuck/free event enabled", "Part 301 Event Filter")}};
    return daliTableText(names, bit, Archive::unknownValueText);
}

QString eventName(int event)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Button released", "Part 301 Event Information")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Button pressed", "Part 301 Event Information")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Short press", "Part 301 Event Information")},
        {5, QT_TRANSLATE_NOOP3("Dali", "Double press", "Part 301 Event Information")},
        {9, QT_TRANSLATE_NOOP3("Dali", "Long press start", "Part 301 Event Information")},
        {11, QT_TRANSLATE_NOOP3("Dali", "Long press repeat", "Part 301 Event Information")},
        {12, QT_TRANSLATE_NOOP3("Dali", "Long press stop", "Part 301 Event Information")},
        {14, QT_TRANSLATE_NOOP3("Dali", "Button free", "Part 301 Event Information")},
        {15, QT_TRANSLATE_NOOP3("Dali", "Button stuck", "Part 301 Event Information")}};
    return daliTableText(names, event, Archive::unknownValueText);
}

} // namespace Part301

namespace Part303 {

QString eventFilterName(int bit)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Occupied event enabled", "Part 303 Event Filter")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Vacant event enabled", "Part 303 Event Filter")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Repeat event enabled", "Part 303 Event Filter")},
        {3, QT_TRANSLATE_NOOP3("Dali", "Movement event enabled", "Part 303 Event Filter")},
        {4, QT_TRANSLATE_NOOP3("Dali", "No movement event enabled", "Part 303 Event Filter")}};
    return daliTableText(names, bit, Archive::unknownValueText);
}

QString movementName(int movement)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "No movement", "Part 303 Movement Event")},
        {1, QT_TRANSLATE_NOOP3("Dali", "Movement", "Part 303 Movement Event")}};
    return daliTableText(names, movement, Archive::unknownValueText);
}

QString occupancyName(int occupancy)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Vacant", "Part 303 Occupancy Event")},
        {2, QT_TRANSLATE_NOOP3("Dali", "Occupied", "Part 303 Occupancy Event")},
        {4, QT_TRANSLATE_NOOP3("Dali", "Still vacant", "Part 303 Occupancy Event")},
        {6, QT_TRANSLATE_NOOP3("Dali", "Still occupied", "Part 303 Occupancy Event")}};
    return daliTableText(names, occupancy, Archive::unknownValueText);
}

QString sensorTypeName(int sensorType)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Presence", "Part 303 Sensor Type")},
        {8, QT_TRANSLATE_NOOP3("Dali", "Movement", "Part 303 Sensor Type")}};
    return daliTableText(names, sensorType, Archive::unknownValueText);
}

} // namespace Part303

namespace Part304 {

QString eventFilterName(int bit)
{
    static const DaliTextEntry names[] = {
        {0, QT_TRANSLATE_NOOP3("Dali", "Illuminance level event enabled", "Part 303 Event Bit")}};
    return daliTableText(names, bit, Archive::unknownValueText);
}

QString eventName()
{
    return translatedDaliText(QT_TRANSLATE_NOOP3("Dali", "Illuminance level", "Illuminance Event"));
}

} // namespace Part304

namespace Part332 {

QString commandName(int command)
{
    static const DaliTextEntry names[] = {
        {16, QT_TRANSLATE_NOOP3("Dali", "Start feedback", "Part 332 Feedback Command")},
        {17, QT_TRANSLATE_NOOP3("Dali", "Stop feedback", "Part 332 Feedback Command")},
        {18, QT_TRANSLATE_NOOP3("Dali", "Set feedback timing", "Part 332 Feedback Command")},
        {19,
         QT_TRANSLATE_NOOP3("Dali", "Set active feedback brightness", "Part 332 Feedback Command")},
        {20, QT_TRANSLATE_NOOP3("Dali", "Set active feedback colour", "Part 332 Feedback Command")},
        {21, QT_TRANSLATE_NOOP3("Dali", "Set inactive feedback brightness",
                                "Part 332 Feedback Command")},
        {22,
         QT_TRANSLATE_NOOP3("Dali", "Set inactive feedback colour", "Part 332 Feedback Command")},
        {23, QT_TRANSLATE_NOOP3("Dali", "Set active feedback volume", "Part 332 Feedback Command")},
        {24, QT_TRANSLATE_NOOP3("Dali", "Set active feedback pitch", "Part 332 Feedback Command")},
        {32, QT_TRANSLATE_NOOP3("Dali", "Select feedback", "Part 332 Feedback Command")},
        {39,
         QT_TRANSLATE_NOOP3("Dali", "Query active feedback pitch", "Part 332 Feedback Command")},
        {40,
         QT_TRANSLATE_NOOP3("Dali", "Query active feedback volume", "Part 332 Feedback Command")},
        {41,
         QT_TRANSLATE_NOOP3("Dali", "Query inactive feedback colour", "Part 332 Feedback Command")},
        {42, QT_TRANSLATE_NOOP3("Dali", "Query inactive feedback brightness",
                                "Part 332 Feedback Command")},
        {43,
         QT_TRANSLATE_NOOP3("Dali", "Query active feedback colour", "Part 332 Feedback Command")},
        {44, QT_TRANSLATE_NOOP3("Dali", "Query active feedback brightness",
                                "Part 332 Feedback Command")},
        {45, QT_TRANSLATE_NOOP3("Dali", "Query feedback timing", "Part 332 Feedback Command")},
        {46, QT_TRANSLATE_NOOP3("Dali", "Query feedback active", "Part 332 Feedback Command")},
        {47, QT_TRANSLATE_NOOP3("Dali", "Query feedback capability", "Part 332 Feedback Command")}};
    return daliTableText(names, command, Archive::unknownValueText);
}

} // namespace Part332

QString eventFilterName(int instanceKind, int bit)
{
    switch (instanceKind) {
    case 1:
        return Part301::eventFilterName(bit);
    case 3:
        return Part303::eventFilterName(bit);
    case 4:
        return Part304::eventFilterName(bit);
    default:
        return QCoreApplication::translate("Dali", "Event filter %1").arg(bit);
    }
}

int eventFilterBitCount(int instanceKind)
{
    switch (instanceKind) {
    case 1:
        return 8;
    case 3:
        return 5;
    case 4:
        return 1;
    default:
        return 24;
    }
}

} // namespace Dali

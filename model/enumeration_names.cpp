#include "model/enumeration_names.h"

#include "model/programming/contour_parameters.h"
#include "model/tag_set.h"

#include "protocols/device_types.h"

#include <QCoreApplication>

#include <array>
#include <iterator>

namespace {

// A source text with its disambiguation, as the translation tools list them.
struct TranslatedText
{
    const char* source;
    const char* comment;
};

constexpr TranslatedText contourTypeTexts[] = {
    QT_TRANSLATE_NOOP3("QObject", "Linear", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Radial", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Conical", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Square", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Noise", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Perlin Noise", "Contour type"),
    QT_TRANSLATE_NOOP3("QObject", "Bilinear", "Contour type"),
};
constexpr TranslatedText contourRepeatTexts[] = {
    QT_TRANSLATE_NOOP3("QObject", "None", "Contour repeat"),
    QT_TRANSLATE_NOOP3("QObject", "Sawtooth", "Contour repeat"),
    QT_TRANSLATE_NOOP3("QObject", "Triangle", "Contour repeat"),
};
constexpr TranslatedText textChangeBehaviourTexts[] = {
    QT_TRANSLATE_NOOP3("QObject", "Immediately", "Text Change Behaviour"),
    QT_TRANSLATE_NOOP3("QObject", "On Loop", "Text Change Behaviour"),
    QT_TRANSLATE_NOOP3("QObject", "On Release", "Text Change Behaviour"),
};

constexpr const char* buttonStateTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Low"),      QT_TRANSLATE_NOOP("QObject", "High"),
    QT_TRANSLATE_NOOP("QObject", "Low Held"), QT_TRANSLATE_NOOP("QObject", "Low Repeat"),
    QT_TRANSLATE_NOOP("QObject", "Clicked"),
};
constexpr const char* logLevelTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Critical"), QT_TRANSLATE_NOOP("QObject", "Terse"),
    QT_TRANSLATE_NOOP("QObject", "Normal"),   QT_TRANSLATE_NOOP("QObject", "Extended"),
    QT_TRANSLATE_NOOP("QObject", "Verbose"),  QT_TRANSLATE_NOOP("QObject", "Debug"),
};
constexpr const char* logCategoryTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "System"),
    QT_TRANSLATE_NOOP("QObject", "Project"),
    QT_TRANSLATE_NOOP("QObject", "Time"),
    QT_TRANSLATE_NOOP("QObject", "Output"),
    QT_TRANSLATE_NOOP("QObject", "IO"),
    QT_TRANSLATE_NOOP("QObject", "Trigger"),
    QT_TRANSLATE_NOOP("QObject", "Controller API"),
    QT_TRANSLATE_NOOP("QObject", "DALI"),
};
constexpr const char* targetCategoryTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Groups"),
    QT_TRANSLATE_NOOP("QObject", "Pixel Matrix"),
    QT_TRANSLATE_NOOP("QObject", "Scene"),
    QT_TRANSLATE_NOOP("QObject", "DALI"),
};

template <std::size_t N>
QString enumerationText(const char* const (&texts)[N], int value, const char* disambiguation)
{
    if (value < 0 || std::size_t(value) >= N)
        return QString();
    return QCoreApplication::translate("QObject", texts[value], disambiguation);
}

template <std::size_t N> QString enumerationText(const TranslatedText (&texts)[N], int value)
{
    if (value < 0 || std::size_t(value) >= N)
        return QString();
    return QCoreApplication::translate("QObject", texts[value].source, texts[value].comment);
}

QString contourPattern(const char* pattern)
{
    return QCoreApplication::translate("QObject", pattern);
}

QString repeatCountText(const ContourParameters& contour)
{
    if (contour.repeatStyle() == 0)
        return QString();
    const float count = float(contour.repeatCount()) / 65536.0f;
    return contourPattern(QT_TRANSLATE_NOOP("QObject", ", Repeat Count %1"))
        .arg(QString::number(count, 'g', -1));
}

} // namespace

QString tagSetTypeName(int type)
{
    // The hardware-input kind (9) has no user text; TagSet's table leaves it empty.
    if (type < 0 || type > 0xFF)
        return QString();
    return TagSet::typeName(TagSet::Type(type));
}

QString buttonStateName(int state)
{
    return enumerationText(buttonStateTexts, state, nullptr);
}

const QString& contentTargetPropertyName(int property)
{
    // The five names, then "Unknown", translated once for the life of the process.
    static const std::array<QString, 6> texts = [] {
        return std::array<QString, 6>{
            QCoreApplication::translate("QObject", "None", "Content Target Property name"),
            QCoreApplication::translate("QObject", "Rotation", "Content Target Property name"),
            QCoreApplication::translate("QObject", "X Position", "Content Target Property name"),
            QCoreApplication::translate("QObject", "Y Position", "Content Target Property name"),
            QCoreApplication::translate("QObject", "Blur", "Content Target Property name"),
            QCoreApplication::translate("QObject", "Unknown", "Content Target Property name")};
    }();
    if (property < 0 || property >= 5)
        return texts[5];
    return texts[std::size_t(property)];
}

QString logLevelName(int level)
{
    return enumerationText(logLevelTexts, level, nullptr);
}

QString logCategoryName(int category)
{
    return enumerationText(logCategoryTexts, category, nullptr);
}

QString targetCategoryName(int category, std::uint8_t brand)
{
    if (category == 4)
        return deviceTypeName(4, brand, false);
    return enumerationText(targetCategoryTexts, category, nullptr);
}

QString signalStatusText(int state, bool hadSignal, bool keepCase)
{
    QString text;
    if (state == 1)
        text = QCoreApplication::translate("QObject", "Signal found");
    else if (state == 0)
        text = hadSignal ? QCoreApplication::translate("QObject", "Signal lost")
                         : QCoreApplication::translate("QObject", "No signal");
    return keepCase ? text : text.toLower();
}

QString contourTypeName(int type)
{
    return enumerationText(contourTypeTexts, type);
}

QString contourRepeatName(int repeat)
{
    return enumerationText(contourRepeatTexts, repeat);
}

QString textChangeBehaviourName(int value)
{
    return enumerationText(textChangeBehaviourTexts, value);
}

QString contourText(const ContourParameters& contour)
{
    QString text = contourTypeName(contour.type);
    switch (contour.type) {
    case 0:
    case 2:
    case 6:
        text += contourPattern(QT_TRANSLATE_NOOP("QObject", ", Angle %1, Repeat Style %2"))
                    .arg(contour.angle())
                    .arg(contourRepeatName(contour.repeatStyle()));
        text += repeatCountText(contour);
        break;
    case 1:
    case 3:
        text += contourPattern(QT_TRANSLATE_NOOP("QObject", ", Repeat Style %1"))
                    .arg(contourRepeatName(contour.repeatStyle()));
        text += repeatCountText(contour);
        break;
    case 4:
        text += contourPattern(QT_TRANSLATE_NOOP("QObject", ", Seed %1")).arg(contour.seed());
        break;
    case 5:
        text += contourPattern(
                    QT_TRANSLATE_NOOP("QObject", ", X Scale %1, Y Scale %2, Depth %3, Seed %4"))
                    .arg(contour.xScale())
                    .arg(contour.yScale())
                    .arg(contour.depth())
                    .arg(contour.seed());
        break;
    default:
        break;
    }
    return text;
}

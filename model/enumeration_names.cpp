#include "model/enumeration_names.h"

#include "model/programming/contour_parameters.h"

#include <QCoreApplication>

#include <iterator>

namespace {

constexpr const char* contourTypeTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Linear"),   QT_TRANSLATE_NOOP("QObject", "Radial"),
    QT_TRANSLATE_NOOP("QObject", "Conical"),  QT_TRANSLATE_NOOP("QObject", "Square"),
    QT_TRANSLATE_NOOP("QObject", "Noise"),    QT_TRANSLATE_NOOP("QObject", "Perlin Noise"),
    QT_TRANSLATE_NOOP("QObject", "Bilinear"),
};
constexpr const char* contourRepeatTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "None"),
    QT_TRANSLATE_NOOP("QObject", "Sawtooth"),
    QT_TRANSLATE_NOOP("QObject", "Triangle"),
};
constexpr const char* textChangeBehaviourTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Immediately"),
    QT_TRANSLATE_NOOP("QObject", "On Loop"),
    QT_TRANSLATE_NOOP("QObject", "On Release"),
};

template <std::size_t N>
QString enumerationText(const char* const (&texts)[N], int value, const char* disambiguation)
{
    if (value < 0 || std::size_t(value) >= N)
        return QString();
    return QCoreApplication::translate("QObject", texts[value], disambiguation);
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
    return contourPattern(", Repeat Count %1").arg(QString::number(count, 'g', -1));
}

} // namespace

QString contourTypeName(int type)
{
    return enumerationText(contourTypeTexts, type, "Contour type");
}

QString contourRepeatName(int repeat)
{
    return enumerationText(contourRepeatTexts, repeat, "Contour repeat");
}

QString textChangeBehaviourName(int value)
{
    return enumerationText(textChangeBehaviourTexts, value, "Text Change Behaviour");
}

QString contourText(const ContourParameters& contour)
{
    QString text = contourTypeName(contour.type);
    switch (contour.type) {
    case 0:
    case 2:
    case 6:
        text += contourPattern(", Angle %1, Repeat Style %2")
                    .arg(contour.angle())
                    .arg(contourRepeatName(contour.repeatStyle()));
        text += repeatCountText(contour);
        break;
    case 1:
    case 3:
        text += contourPattern(", Repeat Style %1").arg(contourRepeatName(contour.repeatStyle()));
        text += repeatCountText(contour);
        break;
    case 4:
        text += contourPattern(", Seed %1").arg(contour.seed());
        break;
    case 5:
        text += contourPattern(", X Scale %1, Y Scale %2, Depth %3, Seed %4")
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

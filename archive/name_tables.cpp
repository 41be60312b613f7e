#include "archive/name_tables.h"

#include <QCoreApplication>
#include <array>

namespace Archive {

namespace ProjectFolderNames {
const QString resources = QStringLiteral("resources");
const QString mediaImages = QStringLiteral("media_images");
const QString webInterface = QStringLiteral("web_interface");
const QString customTheme = QStringLiteral("custom_theme");
const QString ioModules = QStringLiteral("io_modules");
const QString customCertificate = QStringLiteral("custom_certificate");
const QString frameArrays = QStringLiteral("framearrays");
const QString interfaceFonts = QStringLiteral("interfacefonts");
const QString gobos = QStringLiteral("gobos");
const QString dmxRecordings = QStringLiteral("dmx_recordings");
} // namespace ProjectFolderNames

namespace {

QString tr(const char* text, const char* comment)
{
    return QCoreApplication::translate("QObject", text, comment, -1);
}

// Looks up a name among fixed texts, or the translated "Unknown" when the index is out of range.
template <std::size_t N>
QString namedOrUnknown(const std::array<const char*, N>& texts, long long index,
                       const char* comment)
{
    if (index < 0 || index >= static_cast<long long>(N))
        return tr("Unknown", comment);
    return tr(texts[static_cast<std::size_t>(index)], comment);
}

// A table translated once; its last entry is "Unknown".
template <std::size_t N>
std::array<QString, N + 1> translatedTable(const std::array<const char*, N>& texts,
                                           const char* comment)
{
    std::array<QString, N + 1> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = tr(texts[i], comment);
    table[N] = tr("Unknown", comment);
    return table;
}

template <std::size_t N> QString tableEntry(const std::array<QString, N>& table, long long index)
{
    if (index < 0 || index >= static_cast<long long>(N))
        return table[N - 1];
    return table[static_cast<std::size_t>(index)];
}

constexpr const char* kParameterKind = "Kind";
constexpr const char* kOffsetStyle = "Offset Style";
constexpr const char* kCrossfadePath = "XFade Path";
constexpr const char* kSkewDirection = "Skew Direction";
constexpr const char* kSkewType = "Skew Type";
constexpr const char* kSkew2DType = "2D Skew Type";
constexpr const char* kEffectShape = "Effect shape name";
constexpr const char* kDviResolution = "DVI Resolution String";

// Built in this order during static initialisation; a translator installed later does not
// change them.
const auto parameterKindNames = translatedTable(
    std::array<const char*, 9>{QT_TR_NOOP("Intensity"), QT_TR_NOOP("Position"),
                               QT_TR_NOOP("Colour"), QT_TR_NOOP("Beam Image"),
                               QT_TR_NOOP("Beam Shape"), QT_TR_NOOP("Media"), QT_TR_NOOP("Control"),
                               QT_TR_NOOP("Calculated"), QT_TR_NOOP("DALI")},
    kParameterKind);
const auto offsetStyleNames = translatedTable(
    std::array<const char*, 5>{QT_TR_NOOP("None"), QT_TR_NOOP("Spread"), QT_TR_NOOP("Chaser"),
                               QT_TR_NOOP("Once"), QT_TR_NOOP("Chaser-Once")},
    kOffsetStyle);
const auto crossfadePathNames = translatedTable(
    std::array<const char*, 14>{QT_TR_NOOP("Default"), QT_TR_NOOP("Linear"), QT_TR_NOOP("Start"),
                                QT_TR_NOOP("End"), QT_TR_NOOP("Braked"), QT_TR_NOOP("Accelerated"),
                                QT_TR_NOOP("Damped"), QT_TR_NOOP("Overshoot"),
                                QT_TR_NOOP("Col At Start"), QT_TR_NOOP("Col At End"),
                                QT_TR_NOOP("Int At Start"), QT_TR_NOOP("Int At End"),
                                QT_TR_NOOP("Colour First"), QT_TR_NOOP("Intensity First")},
    kCrossfadePath);
const auto skewDirectionNames = translatedTable(
    std::array<const char*, 5>{QT_TR_NOOP("Forwards"), QT_TR_NOOP("Backwards"), QT_TR_NOOP("In"),
                               QT_TR_NOOP("Out"), QT_TR_NOOP("Shuffled")},
    kSkewDirection);
const auto skewTypeNames = translatedTable(
    std::array<const char*, 7>{QT_TR_NOOP("None"), QT_TR_NOOP("Snaps"), QT_TR_NOOP("Individually"),
                               QT_TR_NOOP("Wave"), QT_TR_NOOP("Spread"), QT_TR_NOOP("Staggered"),
                               QT_TR_NOOP("Multispeed")},
    kSkewType);
const auto skew2DTypeNames = translatedTable(
    std::array<const char*, 8>{QT_TR_NOOP("None"), QT_TR_NOOP("Wipe"), QT_TR_NOOP("Iris Open"),
                               QT_TR_NOOP("Iris Close"), QT_TR_NOOP("Radial Wipe (CW)"),
                               QT_TR_NOOP("Curtain Open"), QT_TR_NOOP("Curtain Close"),
                               QT_TR_NOOP("Radial Wipe (CCW)")},
    kSkew2DType);
const auto effectShapeNames = translatedTable(
    std::array<const char*, 7>{QT_TR_NOOP("None"), QT_TR_NOOP("Sine"), QT_TR_NOOP("Cosine"),
                               QT_TR_NOOP("Square"), QT_TR_NOOP("Triangle"), QT_TR_NOOP("Ramp Up"),
                               QT_TR_NOOP("Ramp Down")},
    kEffectShape);
const auto dviResolutionNames =
    translatedTable(std::array<const char*, 6>{QT_TR_NOOP("Auto"), QT_TR_NOOP("1920x1080"),
                                               QT_TR_NOOP("1600x1200"), QT_TR_NOOP("1280x1024"),
                                               QT_TR_NOOP("1440x900"), QT_TR_NOOP("1024x768")},
                    kDviResolution);

// Index 0 is the empty text; the others are "#rrggbb".
const std::array<QString, 7> defaultColourTexts{
    QStringLiteral(""),        QStringLiteral("#e18383"), QStringLiteral("#edb283"),
    QStringLiteral("#f3dd75"), QStringLiteral("#80ca80"), QStringLiteral("#83c2c3"),
    QStringLiteral("#b47cb4")};

// Content targets -3 to 7.
constexpr std::array<std::uint32_t, 11> contentTargetColours{
    0xFF404040u, 0x00000000u, 0x00000000u, 0xFF0000FFu, 0xFFFF0000u, 0xFF00C641u,
    0xFFFFDB00u, 0xFF00FFD4u, 0xFFFF7400u, 0xFF8B0034u, 0xFF8B5600u};

} // namespace

QString dimmerCurveName(int curve)
{
    static const std::array<const char*, 8> names{
        QT_TR_NOOP("Linear"),      QT_TR_NOOP("NonDim"),     QT_TR_NOOP("5% Preheat"),
        QT_TR_NOOP("10% Preheat"), QT_TR_NOOP("Accelerate"), QT_TR_NOOP("Brake"),
        QT_TR_NOOP("Damped"),      QT_TR_NOOP("Square Law")};
    return namedOrUnknown(names, static_cast<std::uint32_t>(curve), "Dimmer curve name");
}

QString contentTargetName(int target)
{
    static const std::array<const char*, 9> names{QT_TR_NOOP("All Content Targets"),
                                                  QT_TR_NOOP("Primary"),
                                                  QT_TR_NOOP("Secondary"),
                                                  QT_TR_NOOP("Target 3"),
                                                  QT_TR_NOOP("Target 4"),
                                                  QT_TR_NOOP("Target 5"),
                                                  QT_TR_NOOP("Target 6"),
                                                  QT_TR_NOOP("Target 7"),
                                                  QT_TR_NOOP("Target 8")};
    return namedOrUnknown(names, static_cast<std::int8_t>(target) + 1, "Content Target name");
}

QString elementShapeName(int shape)
{
    static const std::array<const char*, 2> names{QT_TR_NOOP("Square"), QT_TR_NOOP("Round")};
    return namedOrUnknown(names, shape, "Element shape name");
}

QString spaceTypeName(int type)
{
    static const std::array<const char*, 3> names{
        QT_TR_NOOP("Dependent"), QT_TR_NOOP("Independent"), QT_TR_NOOP("Independent Except Off")};
    return namedOrUnknown(names, static_cast<std::uint32_t>(type), "SpaceType name");
}

QString parameterKindName(int kind)
{
    return tableEntry(parameterKindNames, kind);
}

QString offsetStyleName(int style)
{
    return tableEntry(offsetStyleNames, style);
}

QString crossfadePathName(int path)
{
    return tableEntry(crossfadePathNames, path);
}

QString skewDirectionName(int direction)
{
    return tableEntry(skewDirectionNames, direction);
}

QString skewTypeName(int type)
{
    return tableEntry(skewTypeNames, type);
}

QString skew2DTypeName(int type)
{
    return tableEntry(skew2DTypeNames, type);
}

QString effectShapeName(int shape)
{
    return tableEntry(effectShapeNames, shape);
}

QString dviResolutionName(int resolution)
{
    return tableEntry(dviResolutionNames, static_cast<std::uint8_t>(resolution));
}

QString defaultColourText(int index)
{
    const auto i = static_cast<std::uint8_t>(index);
    if (i >= defaultColourTexts.size())
        return QString();
    return defaultColourTexts[i];
}

std::uint32_t contentTargetColour(int index)
{
    const int i = static_cast<std::int8_t>(index) + 3;
    if (i < 0 || i >= static_cast<int>(contentTargetColours.size()))
        return 0;
    return contentTargetColours[static_cast<std::size_t>(i)];
}

void colourComponentOrder(ColourComponent& record)
{
    static const std::array<QLatin1String, 5> names{QLatin1String("red"), QLatin1String("green"),
                                                    QLatin1String("blue"), QLatin1String("amber"),
                                                    QLatin1String("white")};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (record.name.compare(names[i], Qt::CaseInsensitive) == 0) {
            record.order = static_cast<std::int32_t>(i);
            return;
        }
    }
    record.order = static_cast<std::int32_t>(names.size());
}

std::uint8_t bitGroupIndex(const boost::dynamic_bitset<std::uint64_t>& flags)
{
    // Only the low byte of the first word is looked at.
    const auto bit = [&flags](std::size_t i) { return i < flags.size() && flags.test(i); };
    if (bit(4))
        return 2;
    if (bit(5) || bit(6))
        return 3;
    if (bit(1) || bit(2) || bit(3))
        return 1;
    if (bit(0))
        return 0;
    return 255;
}

QString singleLine(const QString& text)
{
    QString line = text;
    line.replace(QChar(0x0A), QChar(0x20));
    return line;
}

} // namespace Archive

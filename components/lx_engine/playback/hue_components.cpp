#include "components/lx_engine/playback/hue_components.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

HueComponentsTable& hueTable()
{
    static HueComponentsTable table;
    return table;
}

// One line: a name (greedy, so blanks before the first comma stay in it) and three numbers of
// one digit, a point and one or two digits.
const QRegularExpression& hueLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(.+)\\s*,\\s*(\\d\\.\\d{1,2})\\s*,\\s*(\\d\\.\\d{1,2})\\s*,\\s*(\\d\\.\\d{1,2})$"));
    return pattern;
}

void readHueComponentsFile(const QString& path, HueComponentsTable& table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        const QRegularExpressionMatch match = hueLinePattern().match(line);
        if (!match.hasMatch())
            continue;
        const float a = match.captured(2).toFloat();
        const float b = match.captured(3).toFloat();
        const float c = match.captured(4).toFloat();
        if (a > 1.0f || b > 1.0f || c > 1.0f)
            continue;
        table[match.captured(1)] = HueComponents{a, b, c};
    }
}

// A channel fraction for QColor: negative and not-a-number results are 0.
double hueChannelFraction(double value)
{
    if (std::isnan(value) || value < 0)
        return 0;
    return std::min(value, 1.0);
}

} // namespace

const HueComponentsTable& defaultHueComponents()
{
    static const HueComponentsTable defaults = {
        {QStringLiteral("Red"), {0.56, 0, 0}},
        {QStringLiteral("Green"), {0, 0.58, 0}},
        {QStringLiteral("Blue"), {0, 0, 0.48}},
        {QStringLiteral("Cyan"), {0, 0.38, 0.48}},
        {QStringLiteral("Red-Orange"), {0.52, 0.32, 0}},
        {QStringLiteral("Amber"), {0.56, 0.49, 0}},
        {QStringLiteral("Indigo"), {0.15, 0, 0.48}},
        {QStringLiteral("Lime"), {0.39, 0.58, 0.09}},
        {QStringLiteral("White"), {0.56, 0.58, 0.48}},
        {QStringLiteral("Mint-Green"), {0.47, 0.58, 0.19}},
        {QStringLiteral("Green-Cyan"), {0.1, 0.58, 0.36}},
        {QStringLiteral("Cool-White"), {0.64, 0.58, 0.23}},
        {QStringLiteral("Warm-White"), {0.48, 0.58, 0.73}},
        {QStringLiteral("Orange"), {0.56, 0.42, 0}},
        {QStringLiteral("Deep-Red"), {0.3, 0, 0.15}},
    };
    return defaults;
}

void loadHueComponents(const QString& systemFolder, const QString& userFolder,
                       const QString& downloadFolder)
{
    HueComponentsTable& table = hueTable();
    table = defaultHueComponents();
    const QString fileName = QStringLiteral("/fixtures/huecomponents.txt");
    for (const QString* folder : {&systemFolder, &downloadFolder, &userFolder})
        readHueComponentsFile(*folder + fileName, table);
}

std::optional<HueComponents> findHueComponents(const QString& name)
{
    const HueComponentsTable& table = hueTable();
    const auto found = table.find(name);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

const HueComponentsTable& hueComponentsTable()
{
    return hueTable();
}

QColor hueComponentsToColour(const HueComponents& weights)
{
    const double r = 1.3459 * weights.a - 0.2556 * weights.b - 0.0511 * weights.c;
    const double g = -0.5446 * weights.a + 1.5082 * weights.b + 0.0205 * weights.c;
    const double bl = 1.2118 * weights.c;
    const double m = std::max({r, g, bl});
    return QColor::fromRgbF(hueChannelFraction(r / m), hueChannelFraction(g / m),
                            hueChannelFraction(bl / m), 1.0);
}

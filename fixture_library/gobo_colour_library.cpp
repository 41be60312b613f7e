#include "fixture_library/gobo_colour_library.h"

#include "fixture_library/fixture_library_resources.h"

#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/range_mode.h"
#include "model/well_known_function.h"

#include "archive/object_iterator.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <set>

namespace {

constexpr int goboSize = 128;
constexpr int swatchSize = 30;
const std::uint32_t goboFunctions[] = {FunctionGobo, FunctionGobo2};

QImage loadOverlay(const QString& name)
{
    return QImage(QStringLiteral(":/gobos/") + name + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// Where the overlay pixel shows, the gobo pixel takes its colour and the larger alpha. Only the
// part both images cover is walked.
QPixmap withOverlay(const QPixmap& gobo, const QImage& overlay)
{
    QImage image = gobo.toImage().convertToFormat(QImage::Format_ARGB32);
    const int width = std::min(image.width(), overlay.width());
    const int height = std::min(image.height(), overlay.height());
    for (int y = 0; y < height; ++y) {
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(source[x]);
            if (alpha != 0)
                target[x] = qRgba(qRed(source[x]), qGreen(source[x]), qBlue(source[x]),
                                  std::max(alpha, qAlpha(target[x])));
        }
    }
    return QPixmap::fromImage(image);
}

// A gobo name must stay one plain file name inside the archive folder.
bool isSafeEntryName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."));
}

} // namespace

void GoboColourLibrary::initialise(const QString& folderA, const QString& folderB,
                                   const QString& folderC)
{
    m_folder1 = folderA;
    m_folder0 = folderC;
    m_folder2 = folderB;
    for (const QString* folder : {&m_folder1, &m_folder0, &m_folder2}) {
        loadColours(*folder);
        loadGobos(*folder);
    }
    loadBuiltInImages();
}

QString GoboColourLibrary::storedFolder(int folder) const
{
    switch (folder) {
    case 0:
        return m_folder0;
    case 1:
        return m_folder1;
    case 2:
        return m_folder2;
    default:
        return QString();
    }
}

void GoboColourLibrary::reloadColours(int folder)
{
    if (folder >= 0 && folder <= 2)
        loadColours(storedFolder(folder));
}

void GoboColourLibrary::reloadGobos(int folder)
{
    if (folder >= 0 && folder <= 2)
        loadGobos(storedFolder(folder));
}

void GoboColourLibrary::rescanGobos(const QString& extraFolder)
{
    m_gobos.clear();
    for (const QString& folder : {m_folder1, m_folder2, m_folder0, extraFolder})
        loadGobos(folder);
}

void GoboColourLibrary::addGobos(const QString& folder)
{
    loadGobos(folder);
}

bool GoboColourLibrary::loadColours(const QString& folder)
{
    QFile file(folder + QStringLiteral("/fixtures/colours.txt"));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})$"));
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine()) {
        const QRegularExpressionMatch match = pattern.match(line.trimmed());
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        const int red = match.captured(2).toInt();
        const int green = match.captured(3).toInt();
        const int blue = match.captured(4).toInt();
        if (m_colours.count(name) != 0 || red > 255 || green > 255 || blue > 255)
            continue;
        m_colours[name] = QColor(red, green, blue);
        m_colourNames[RGBData::fromRgb(static_cast<std::uint8_t>(red),
                                       static_cast<std::uint8_t>(green),
                                       static_cast<std::uint8_t>(blue))] = name;
    }
    return true;
}

bool GoboColourLibrary::loadGobos(const QString& folder)
{
    const QDir gobos(folder + QStringLiteral("/gobos"));
    if (folder.isEmpty() || !gobos.exists())
        return false;
    const QFileInfoList files =
        gobos.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
        if (name.isEmpty() || name.startsWith(QLatin1Char('_')) || name == QLatin1String("closed"))
            continue;
        QPixmap pixmap;
        if (!pixmap.load(file.absoluteFilePath()))
            continue;
        m_gobos[name] =
            pixmap.scaled(goboSize, goboSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return true;
}

void GoboColourLibrary::loadBuiltInImages()
{
    registerFixtureLibraryResources();
    const QImage open(QStringLiteral(":/gobos/open.png"));
    m_gobos[QStringLiteral("open")] = QPixmap::fromImage(open);
    m_openGobo =
        open.scaled(swatchSize, swatchSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    m_rotateBoth = loadOverlay(QStringLiteral("_rotate_both"));
    m_rotateForward = loadOverlay(QStringLiteral("_rotate_fwd"));
    m_rotateReverse = loadOverlay(QStringLiteral("_rotate_rev"));
}

const QPixmap& GoboColourLibrary::goboPixmap(const QString& name)
{
    static const QPixmap none;
    const auto held = m_gobos.find(name);
    if (held != m_gobos.end())
        return held->second;
    const std::pair<int, const QImage*> suffixes[] = {
        {8, &m_rotateBoth}, {6, &m_rotateForward}, {7, &m_rotateReverse}};
    for (const auto& suffix : suffixes) {
        const QString ending = QLatin1Char(' ') + RangeMode::word(suffix.first);
        if (!name.endsWith(ending))
            continue;
        const auto base = m_gobos.find(name.left(name.size() - ending.size()));
        if (base == m_gobos.end())
            return none;
        return m_gobos[name] = withOverlay(base->second, *suffix.second);
    }
    return none;
}

QColor GoboColourLibrary::colour(const QString& name) const
{
    const auto found = m_colours.find(name);
    if (found != m_colours.end())
        return found->second;
    QColor named;
    named.setNamedColor(name);
    return named;
}

QString GoboColourLibrary::colourName(const RGBData& colour) const
{
    const auto found = m_colourNames.find(colour);
    return found == m_colourNames.end() ? QString() : found->second;
}

QString GoboColourLibrary::describeColour(const QString& name) const
{
    const QColor found = colour(name);
    if (!found.isValid())
        return name;
    const QString text = tr("rgb(%1,%2,%3)").arg(found.red()).arg(found.green()).arg(found.blue());
    if (!name.startsWith(QLatin1Char('#')))
        return name + QStringLiteral(" - ") + text;
    const QString listed = colourName(RGBData::fromRgb(static_cast<std::uint8_t>(found.red()),
                                                       static_cast<std::uint8_t>(found.green()),
                                                       static_cast<std::uint8_t>(found.blue())));
    return listed.isEmpty() ? text : listed + QStringLiteral(" - ") + text;
}

QPixmap GoboColourLibrary::tintedOpenGobo(const QColor& colour, bool half) const
{
    if (m_openGobo.isNull())
        return QPixmap();
    QImage image = m_openGobo.copy();
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = pixels[x];
            if (half && x >= image.width() / 2)
                pixels[x] = qRgba(0, 0, 0, qAlpha(pixel));
            else
                pixels[x] = qRgba(qRed(pixel) * red / 255, qGreen(pixel) * green / 255,
                                  qBlue(pixel) * blue / 255, qAlpha(pixel));
        }
    }
    return QPixmap::fromImage(image);
}

void GoboColourLibrary::writeUsedGobos(FileArchive& archive, const QString& folder) const
{
    std::set<QString> names;
    Archive::ObjectIterator<FixtureElement> elements;
    while (elements.next()) {
        for (std::uint32_t function : goboFunctions) {
            for (const auto& named : elements.get()->rangeNamesFor(function))
                names.insert(named.second);
        }
    }
    Archive::ObjectIterator<FixtureModel> models;
    while (models.next()) {
        for (const FixtureModelElement& element : models.get()->elements()) {
            for (std::uint32_t function : goboFunctions) {
                if (const Parameter* parameter = element.parameter(function)) {
                    for (const ParamRange& range : parameter->ranges)
                        names.insert(range.displayName());
                }
            }
        }
    }
    for (const QString& name : names) {
        const auto gobo = m_gobos.find(name);
        if (gobo == m_gobos.end() || !isSafeEntryName(name))
            continue;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!gobo->second.save(&buffer, "PNG"))
            continue;
        archive.addData(bytes, folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

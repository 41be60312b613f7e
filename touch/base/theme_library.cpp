#include "touch/base/theme_library.h"

#include "touch/base/theme_resource_check.h"

#include "zelkor_core/io/file_archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

namespace Touch {

namespace {

struct ByUuid
{
};

using ThemeContainer = boost::multi_index_container<
    ThemeDescription,
    boost::multi_index::indexed_by<
        boost::multi_index::random_access<>,
        boost::multi_index::ordered_unique<
            boost::multi_index::tag<ByUuid>,
            boost::multi_index::member<ThemeDescription, QUuid, &ThemeDescription::uuid>>>>;

Orientation orientationOverrideOf(const QJsonValue& value)
{
    if (value.isString()) {
        if (value.toString() == QLatin1String("Portrait"))
            return Orientation::Portrait;
        if (value.toString() == QLatin1String("Landscape"))
            return Orientation::Landscape;
    }
    return Orientation::Unspecified;
}

// Refuses absolute entry names and an archive past the size limit before any of it is written;
// names leaving the folder and links the extraction itself refuses or skips.
FileArchive::EntryCheck archiveLimits()
{
    auto bytes = std::make_shared<quint64>(0);
    return [bytes](const QString& name, quint64 size) {
        if (name.startsWith(QLatin1Char('/')))
            return QStringLiteral("absolute name");
        if (size > ThemeLibrary::maxArchiveBytes - *bytes)
            return QStringLiteral("too large");
        *bytes += size;
        return QString();
    };
}

// The entry count is read first, so that an archive past the limit writes nothing.
bool withinEntryLimit(const QString& file, int format)
{
    QFile device(file);
    FileArchive archive;
    QStringList names;
    return device.open(QIODevice::ReadOnly) && archive.openReader(&device, format) &&
           archive.entryNames(names) && names.size() <= ThemeLibrary::maxArchiveEntries;
}

bool unpackArchive(const QString& file, const QString& folder)
{
    for (const int format :
         {FileArchive::Zip, FileArchive::GzipTar, FileArchive::Tar, FileArchive::SevenZip}) {
        QFile device(file);
        if (!device.open(QIODevice::ReadOnly))
            return false;
        FileArchive archive;
        archive.setEntryCheck(archiveLimits());
        if (!archive.openReader(&device, format))
            continue;
        if (!withinEntryLimit(file, format))
            return false;
        if (archive.extractTo(folder))
            return true;
        // A refused entry refuses the archive; only a format mismatch tries the next one.
        if (!archive.entryErrorString().isEmpty())
            return false;
    }
    return false;
}

} // namespace

struct ThemeLibrary::Themes
{
    ThemeContainer container;
};

ThemeLibrary::ThemeLibrary(bool betaThemesAllowed)
    : m_betaThemesAllowed(betaThemesAllowed), m_themes(std::make_unique<Themes>()),
      m_descriptionFileName(QStringLiteral("theme.json")),
      m_resourceFileName(QStringLiteral("theme.rcc"))
{
}

ThemeLibrary::~ThemeLibrary() = default;

void ThemeLibrary::setWorkingFolder(const QString& folder)
{
    if (folder == m_workingFolder)
        return;
    clear();
    m_workingFolder = folder;
    if (folder.isEmpty())
        return;
    auto extraction = std::make_unique<QDir>(folder + QStringLiteral("/themes/"));
    if (extraction->exists())
        extraction->removeRecursively();
    extraction->mkpath(QStringLiteral("."));
    m_extractionFolder = std::move(extraction);
}

void ThemeLibrary::clear()
{
    m_themes->container.clear();
    m_refused.clear();
    m_unpackedArchives.clear();
    if (m_extractionFolder) {
        m_extractionFolder->removeRecursively();
        m_extractionFolder.reset();
    }
}

void ThemeLibrary::loadFromFolders(const QStringList& folders)
{
    for (const QString& folder : folders)
        scanFolder(folder);
}

void ThemeLibrary::scanFolder(const QString& folder)
{
    // Sorted by name, so that the same folder always loads in the same order.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            loadThemeFolder(entry.filePath());
        else
            loadThemeArchive(entry.filePath());
    }
}

bool ThemeLibrary::loadThemeFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists(m_descriptionFileName) || !dir.exists(m_resourceFileName))
        return false;
    ThemeDescription description;
    if (!readDescription(dir, description))
        return false;
    const QString problem = ThemeResourceCheck::problemOfFile(dir.filePath(m_resourceFileName));
    if (!problem.isEmpty()) {
        const QString name = description.name.isEmpty() ? dir.dirName() : description.name;
        m_refused.push_back(
            {name, dir.path(),
             QCoreApplication::translate("Touch::ThemeLibrary",
                                         "%1 cannot be used: its theme.rcc is damaged (%2).")
                 .arg(name, problem)});
        return false;
    }
    return m_themes->container.push_back(std::move(description)).second;
}

void ThemeLibrary::loadThemeArchive(const QString& file)
{
    if (!m_extractionFolder || !m_extractionFolder->exists())
        return;
    auto unpacked = std::make_unique<QTemporaryDir>(m_extractionFolder->absolutePath() +
                                                    QStringLiteral("/XXXXXX"));
    if (!unpacked->isValid())
        return;
    if (unpackArchive(file, unpacked->path()) && loadThemeFolder(unpacked->path()))
        m_unpackedArchives.push_front(std::move(unpacked));
}

bool ThemeLibrary::statusAccepted(const QString& status) const
{
    if (status.isEmpty() || status == QLatin1String("release"))
        return true;
    return status == QLatin1String("beta") && m_betaThemesAllowed;
}

bool ThemeLibrary::readDescription(const QDir& folder, ThemeDescription& description) const
{
    QFile file(folder.filePath(m_descriptionFileName));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxDescriptionBytes)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxDescriptionBytes));
    if (!document.isObject())
        return false;
    const QJsonObject json = document.object();
    if (!statusAccepted(json.value(QLatin1String("status")).toString()))
        return false;
    description.uuid = QUuid(json.value(QLatin1String("uuid")).toString());
    description.revision = json.value(QLatin1String("revision")).toInt();
    description.name = json.value(QLatin1String("name")).toString();
    const auto previewOf = [&folder](const QJsonObject& object) {
        const QString preview = object.value(QLatin1String("preview")).toString();
        return previewInsideFolder(folder.path(), preview) ? preview : QString();
    };
    description.files.preview = previewOf(json);
    for (const QJsonValue& value : json.value(QLatin1String("skins")).toArray()) {
        const QJsonObject skin = value.toObject();
        const auto id = static_cast<std::uint8_t>(skin.value(QLatin1String("id")).toInt());
        description.skins.push_back({id, skin.value(QLatin1String("name")).toString()});
        description.files.skinPreviews.emplace(id, previewOf(skin));
    }
    description.orientationOverride =
        orientationOverrideOf(json.value(QLatin1String("orientationOverride")));
    description.files.folderPath = folder.path();
    return true;
}

int ThemeLibrary::count() const
{
    return int(m_themes->container.size());
}

const ThemeDescription* ThemeLibrary::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_themes->container[std::size_t(index)];
}

bool ThemeLibrary::contains(const QUuid& uuid) const
{
    return find(uuid) != nullptr;
}

const ThemeDescription* ThemeLibrary::find(const QUuid& uuid) const
{
    const auto& byUuid = m_themes->container.get<ByUuid>();
    const auto it = byUuid.find(uuid);
    return it == byUuid.end() ? nullptr : &*it;
}

QUuid ThemeLibrary::defaultThemeId() const
{
    const auto& byUuid = m_themes->container.get<ByUuid>();
    return byUuid.empty() ? QUuid() : byUuid.begin()->uuid;
}

QString ThemeLibrary::skinName(const QUuid& theme, std::uint8_t skinId) const
{
    if (const ThemeDescription* description = find(theme))
        for (const ThemeDescription::Skin& skin : description->skins)
            if (skin.id == skinId)
                return skin.name;
    return QString();
}

ThemeFiles ThemeLibrary::files(const QUuid& uuid) const
{
    const ThemeDescription* description = find(uuid);
    return description ? description->files : ThemeFiles();
}

QString ThemeLibrary::rccPath(const QUuid& uuid) const
{
    const ThemeDescription* description = find(uuid);
    if (!description || description->files.folderPath.isEmpty())
        return QString();
    return description->files.folderPath + QLatin1Char('/') + m_resourceFileName;
}

QString ThemeLibrary::previewPath(const ThemeFiles& files)
{
    return files.folderPath + QLatin1Char('/') + files.preview;
}

bool ThemeLibrary::previewInsideFolder(const QString& folder, const QString& preview)
{
    // By its name: relative, and not climbing out; then, when it exists, by where it really is,
    // so that a link inside the folder does not lead out either.
    if (preview.isEmpty() || QDir::isAbsolutePath(preview) || preview.contains(QLatin1Char('\\')))
        return false;
    const QString cleaned = QDir::cleanPath(preview);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return false;
    const QFileInfo file(folder + QLatin1Char('/') + cleaned);
    if (!file.exists())
        return true;
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !root.isEmpty() && file.canonicalFilePath().startsWith(root + QLatin1Char('/'));
}

} // namespace Touch

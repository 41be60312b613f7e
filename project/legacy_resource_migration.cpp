// PendaxProjectResourceManager::upgradeLegacyResources: numbered resources of old projects
// become keyed resources in the "resources" folder.
#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/legacy_streamed_data.h"
#include "model/media_clip.h"
#include "model/project_properties.h"
#include "model/resource_keys.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace {

// The file and folder of a project must lie inside it, and be no link.
bool liesInsideFolder(const QFileInfo& entry, const QString& canonicalRoot)
{
    if (entry.isSymLink() || !entry.exists())
        return false;
    const QString canonical = entry.canonicalFilePath();
    return !canonical.isEmpty() && canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

// The working state of one migration.
class LegacyResourceMigration
{
public:
    LegacyResourceMigration(const QString& projectFolder, int dbId,
                            Archive::ConstObjectPtr<ResourceKeys> keys)
        : m_projectFolder(projectFolder), m_dbId(dbId), m_keys(std::move(keys)),
          m_canonicalRoot(QFileInfo(projectFolder).canonicalFilePath())
    {
    }

    bool makeResourcesFolder()
    {
        const QString resources = m_projectFolder + QStringLiteral("/resources");
        if (!QDir().mkpath(resources))
            return false;
        m_resourcesReady =
            !m_canonicalRoot.isEmpty() && liesInsideFolder(QFileInfo(resources), m_canonicalRoot);
        return m_resourcesReady;
    }

    // Moves each file of the legacy folder that a number names into "resources".
    void migrateLegacyResourceFolder(const QString& subfolder)
    {
        if (!m_keys || !m_resourcesReady)
            return;
        const QFileInfo folderInfo(m_projectFolder + QLatin1Char('/') + subfolder);
        if (!liesInsideFolder(folderInfo, m_canonicalRoot) || !folderInfo.isDir())
            return;
        const QDir folder(folderInfo.absoluteFilePath());
        const QFileInfoList files =
            folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QFileInfo& file : files) {
            if (!liesInsideFolder(file, m_canonicalRoot) || !file.isFile())
                continue;
            const std::set<std::uint32_t> numbers =
                m_keys->keysFor(subfolder + QLatin1Char('/') + file.fileName());
            if (numbers.empty())
                continue;
            const QUuid key = QUuid::createUuid();
            QString target = m_projectFolder + QStringLiteral("/resources/") + key.toString();
            if (!file.completeSuffix().isEmpty())
                target += QLatin1Char('.') + file.completeSuffix();
            if (!QFile::rename(file.absoluteFilePath(), target))
                continue;
            for (const std::uint32_t number : numbers)
                m_numberKeys[number] = key;
        }
    }

    // The key and file name of a resource number; false when it resolves to nothing.
    bool resolveLegacyResourceKey(std::uint32_t number, QUuid& key, QString& name)
    {
        name = m_keys ? m_keys->nameFor(number) : QString();
        const auto moved = m_numberKeys.find(number);
        if (moved != m_numberKeys.end()) {
            key = moved->second;
            name = QFileInfo(name).fileName();
            return true;
        }
        if (name.isEmpty() || !QDir::isAbsolutePath(name))
            return false;
        auto& pathKey = m_pathKeys[name];
        if (pathKey.isNull())
            pathKey = QUuid::createUuid();
        key = pathKey;
        return true;
    }

    // The id of a new background element of the number's resource, or INVALID_OBJECT.
    Archive::ObjectId createLegacyBackgroundElement(std::uint32_t number, std::uint8_t value)
    {
        QUuid key;
        QString name;
        if (!resolveLegacyResourceKey(number, key, name))
            return Archive::INVALID_OBJECT;
        auto element = Archive::ObjectPtr<BackgroundElement>::create();
        element->setImageId(key);
        element->setImageName(name);
        element->setScale(10.0);
        element->setPosition(QPointF());
        element->setCropRect(QRectF(0.0, 0.0, 0.0, 0.0));
        element->setFlags(value);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<BackgroundElement>(), id, element, m_dbId);
        return id;
    }

private:
    QString m_projectFolder;
    int m_dbId;
    Archive::ConstObjectPtr<ResourceKeys> m_keys;
    QString m_canonicalRoot;
    bool m_resourcesReady = false;
    std::map<std::uint32_t, QUuid> m_numberKeys;
    std::map<QString, QUuid> m_pathKeys;
};

void appendBackgroundElements(LegacyResourceMigration& migration, int dbId,
                              const LegacyStreamedData& legacy)
{
    for (const auto& entry : legacy.layoutBackgroundImages) {
        const std::uint32_t kind = entry.first.first;
        const std::uint32_t objectId = entry.first.second;
        const auto& image = entry.second;
        if (kind == getArrayIdForType<Layout>()) {
            // A layout that is gone gets no element at all.
            auto layout = Archive::ObjectPtr<Layout>::edit(objectId, dbId);
            if (!layout)
                continue;
            const Archive::ObjectId id =
                migration.createLegacyBackgroundElement(image.imageId, image.flag);
            if (id == Archive::INVALID_OBJECT)
                continue;
            std::vector<std::uint32_t> ids = layout->getBackgroundElementIds();
            ids.push_back(id);
            layout->setBackgroundElementIds(ids);
        } else if (kind == 0 && objectId == 0) {
            auto properties =
                Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId);
            if (!properties)
                continue;
            const Archive::ObjectId id =
                migration.createLegacyBackgroundElement(image.imageId, image.flag);
            if (id == Archive::INVALID_OBJECT)
                continue;
            LayoutProperties layoutTemplate = properties->layoutTemplate();
            layoutTemplate.backgroundElementIds.push_back(id);
            properties->setLayoutTemplate(layoutTemplate);
        }
    }
}

void assignMediaClipKeys(LegacyResourceMigration& migration, int dbId,
                         const LegacyStreamedData& legacy)
{
    for (const auto& entry : legacy.legacyMediaIds) {
        if (!Archive::ConstObjectPtr<MediaClip>::findCurrent(entry.first, dbId))
            continue;
        QUuid key;
        QString name;
        if (!migration.resolveLegacyResourceKey(entry.second, key, name))
            continue;
        auto clip = Archive::ObjectPtr<MediaClip>::edit(entry.first, dbId);
        clip->setResourceId(key);
        clip->setResourceName(name);
    }
}

} // namespace

void PendaxProjectResourceManager::upgradeLegacyResources(const QString& projectFolder, int dbId,
                                                          quint16 archiveVersion,
                                                          const LegacyStreamedData& legacy) const
{
    if (archiveVersion > 61)
        return;
    const auto keys =
        Archive::ConstObjectPtr<ResourceKeys>::findCurrent(ResourceKeys::singletonId, dbId);
    LegacyResourceMigration migration(projectFolder, dbId, keys);
    migration.makeResourcesFolder();
    migration.migrateLegacyResourceFolder(QStringLiteral("layouts"));
    migration.migrateLegacyResourceFolder(QStringLiteral("media_clips"));
    appendBackgroundElements(migration, dbId, legacy);
    assignMediaClipKeys(migration, dbId, legacy);
    if (keys)
        Archive::removeObject(getArrayIdForType<ResourceKeys>(), keys, dbId);
}

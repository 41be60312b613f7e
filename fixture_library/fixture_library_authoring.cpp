// Writing the user's own fixture types besides custom fixtures: aliases, removal and reloading
// of user and downloaded files, and the favourites; the checks that keep names and paths inside
// the library's folders.
#include "fixture_library/fixture_library.h"

#include "model/fixture_definition_text.h"

#include "zelkor_core/io/file_system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

bool FixtureLibrary::setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The one file name a name typed by the user gives: forbidden characters replaced, ".txt" added
// when missing; empty for a name that gives none (empty, "." or "..", or holding control
// characters, which would also break the definition line that carries the name).
QString FixtureLibrary::userFileName(const QString& name)
{
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QString();
    QString file = name.trimmed();
    sanitiseFileName(file, QLatin1Char('_'));
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return QString();
    if (!file.endsWith(QLatin1String(".txt")))
        file += QLatin1String(".txt");
    return file;
}

QString FixtureLibrary::customFixturesPath() const
{
    return m_userFixturesPath + QLatin1String("/Custom");
}

bool FixtureLibrary::isInsideFolder(const QString& path, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo info(path);
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        // Not there (yet): its folder must be, and the name is taken as it is.
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (parent.isEmpty())
            return false;
        resolved = parent + QLatin1Char('/') + info.fileName();
    }
    return resolved.startsWith(root + QLatin1Char('/'));
}

bool FixtureLibrary::isInLibraryFolders(const QString& path) const
{
    return isInsideFolder(path, m_userFixturesPath) || isInsideFolder(path, m_aliasesPath) ||
           isInsideFolder(path, m_downloadedFixturesPath);
}

// The first record that is not the project's, which has the file (or packed text) of the type.
const FixtureLibrary::SourceRecord* FixtureLibrary::fileRecord(const ModelEntry* entry,
                                                               LibrarySource* source) const
{
    if (!entry)
        return nullptr;
    for (const auto& record : entry->records)
        if (record.first != FixtureLibraryTypes::Project) {
            if (source)
                *source = record.first;
            return &record.second;
        }
    return nullptr;
}

// Aliases.

bool FixtureLibrary::createAlias(const FixtureModel& model, QString* error)
{
    if (model.spec().key.manuId() == FixtureModelKey::customManufacturer)
        return setError(error, tr("Cannot create an alias of a custom fixture."));
    const ModelEntry* entry = findEntryByKey(model.spec().key);
    const FixtureModel* base = firstModel(entry ? entry : findEntry(model));
    if (!base)
        return setError(error, tr("Failed to locate original fixture personality"));
    const QUuid uuid = QUuid::createUuid();
    const QString path = writeAliasFile(model, uuid);
    if (path.isEmpty())
        return setError(error, tr("Failed to write the alias file of %1").arg(model.spec().name));
    FixtureModel alias = *base;
    FixtureModelSpec& spec = alias.spec();
    alias.setNameWithoutLegacySuffix(model.spec().name);
    spec.legacy = false;
    const std::uint32_t id = claimModelId(m_customModelIds, FixtureModelKey::anyModel);
    spec.key = id < FixtureModelKey::anyModel
                   ? FixtureModelKey(FixtureModelKey::customManufacturer, std::uint16_t(id), 0)
                   : unassignedCustomKey();
    spec.uuid = uuid;
    spec.setElementSize(model.spec().elementWidth, model.spec().elementHeight);
    spec.elementShape = model.spec().elementShape;
    alias.setManufacturerName(manufacturerName(FixtureModelKey::customManufacturer));
    alias.setFileTime(QFileInfo(path).lastModified().toSecsSinceEpoch());
    addModel(alias, FixtureLibraryTypes::Alias, path);
    rebuildLibraryModel();
    return true;
}

QString FixtureLibrary::writeAliasFile(const FixtureModel& model, const QUuid& aliasUuid)
{
    QString base = model.spec().name.toLower();
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString fileName = userFileName(base);
    if (fileName.isEmpty() || !QDir().mkpath(m_aliasesPath))
        return QString();
    // Unique in the folder: "name.txt", else "name_1.txt", "name_2.txt", ...
    const QString stem = fileName.left(fileName.size() - 4);
    QString path = m_aliasesPath + QLatin1Char('/') + fileName;
    for (int n = 1; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = m_aliasesPath + QLatin1Char('/') + stem + QStringLiteral("_%1.txt").arg(n);
    if (!isInsideFolder(path, m_aliasesPath))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    const FixtureModelSpec& spec = model.spec();
    const QString dimensions =
        QStringLiteral("%1x%2").arg(spec.elementWidth / 10.0).arg(spec.elementHeight / 10.0);
    const bool written =
        writeKeywordLine(&file, KeywordFixture, spec.name) &&
        writeKeywordLine(&file, KeywordAliasId, spec.key.toString()) &&
        writeKeywordLine(&file, KeywordUuid, aliasUuid.toString()) &&
        writeKeywordLine(&file, KeywordDimensions, dimensions) &&
        writeKeywordLine(&file, KeywordShape, elementShapeText(spec.elementShape)) && file.flush();
    if (!written) {
        file.close();
        file.remove();
        return QString();
    }
    return QFileInfo(path).absoluteFilePath();
}

bool FixtureLibrary::rewriteAlias(const FixtureModel& model)
{
    const ModelEntry* entry = findEntry(model);
    if (!entry)
        return false;
    const auto found = entry->records.find(FixtureLibraryTypes::Alias);
    if (found == entry->records.end())
        return false;
    const QString oldPath = found->second.filePath;
    if (!isInsideFolder(oldPath, m_aliasesPath))
        return false;
    QFile file(oldPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FixtureModelKey copied;
    bool haveKey = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        QString value;
        if (definitionLineKeyword(line, &value) == KeywordAliasId)
            haveKey = copied.fromString(value);
    }
    file.close();
    // The old file is set aside (under a name that is not loaded) until the new one is written.
    const QString setAside = oldPath + QLatin1String(".old");
    QFile::remove(setAside);
    if (!haveKey || !QFile::rename(oldPath, setAside))
        return false;
    FixtureModel written = model;
    written.spec().key = copied;
    const QString path = writeAliasFile(written, entry->uuid);
    if (path.isEmpty()) {
        QFile::rename(setAside, oldPath);
        return false;
    }
    QFile::remove(setAside);
    FixtureModel updated = found->second.model;
    updated.setNameWithoutLegacySuffix(model.spec().name);
    updated.spec().setElementSize(model.spec().elementWidth, model.spec().elementHeight);
    updated.spec().elementShape = model.spec().elementShape;
    updated.spec().uuid = entry->uuid;
    updated.setFileTime(QFileInfo(path).lastModified().toSecsSinceEpoch());
    if (!updateSource(updated, FixtureLibraryTypes::Alias, path))
        return false;
    rebuildLibraryModel();
    return true;
}

// Removal.

bool FixtureLibrary::removeFixture(const FixtureModelKey& key, QString* error)
{
    // An incomplete key names no one type: removing by it could delete another user file.
    const ModelEntry* entry = key.isComplete() ? findEntryByKey(key) : nullptr;
    if (!entry)
        return setError(error, tr("Failed to find a source for fixture (manufacturer %1, model %2)")
                                   .arg(key.manuId())
                                   .arg(key.modelId()));
    if (!removeEntryFile(entry, error))
        return false;
    rebuildLibraryModel();
    return true;
}

bool FixtureLibrary::removeManufacturerFixtures(std::uint16_t manufacturerId, QString* error)
{
    // Removing one file can take another type read from it (a converted twin) along, so each
    // entry is looked for again, under the key it had, before its turn.
    std::vector<std::pair<const ModelEntry*, FixtureModelKey>> types;
    for (const auto& entry : m_entries.get<ByKey>())
        if (entry->key.manuId() == manufacturerId)
            types.emplace_back(entry.get(), entry->key);
    bool all = true;
    for (const auto& type : types) {
        const auto range = m_entries.get<ByKey>().equal_range(type.second);
        const bool held = std::any_of(range.first, range.second,
                                      [&type](const auto& e) { return e.get() == type.first; });
        if (held)
            all = removeEntryFile(type.first, nullptr) && all;
    }
    rebuildLibraryModel();
    if (!all)
        return setError(error, tr("It was not possible to remove all fixtures belonging to %1")
                                   .arg(manufacturerName(manufacturerId)));
    return true;
}

// Deletes the file of the entry's first copy that is not the project's and every copy read from
// that file (a legacy model's converted twin too). The entry may be gone afterwards.
bool FixtureLibrary::removeEntryFile(const ModelEntry* entry, QString* error)
{
    const FixtureModel* shown = firstModel(entry);
    const QString name = shown ? shown->spec().displayName(true) : QString();
    LibrarySource source = FixtureLibraryTypes::Project;
    const SourceRecord* record = fileRecord(entry, &source);
    if (!record)
        return setError(error,
                        tr("Cannot remove fixture %1 that only exists in the project").arg(name));
    if (source == FixtureLibraryTypes::Installed || source == FixtureLibraryTypes::BuiltIn)
        return setError(error, tr("Cannot remove fixture %1 from the installed library").arg(name));
    const QString path = record->filePath;
    if (path.isEmpty() || !isInLibraryFolders(path))
        return setError(error, tr("Failed to find a source for fixture (manufacturer %1, model %2)")
                                   .arg(entry->key.manuId())
                                   .arg(entry->key.modelId()));
    if (!QFileInfo::exists(path))
        return setError(error, tr("Fixture file %1 doesn't exist").arg(path));
    if (!QFile::remove(path))
        return setError(error, tr("Removal of fixture %1 failed").arg(name));
    std::vector<const ModelEntry*> readFromFile;
    for (const auto& other : m_entries.get<ByKey>()) {
        const auto found = other->records.find(source);
        if (found != other->records.end() && found->second.filePath == path)
            readFromFile.push_back(other.get());
    }
    for (const ModelEntry* other : readFromFile)
        eraseRecord(other, source);
    return true;
}

void FixtureLibrary::eraseRecord(const ModelEntry* entry, LibrarySource source)
{
    ModelEntry* held = mutableEntry(entry);
    const auto found = held->records.find(source);
    if (found == held->records.end())
        return;
    dropRdmRegistrations(found->second.model);
    held->records.erase(found);
    if (!held->records.empty())
        return;
    KeyIndex& index = m_entries.get<ByKey>();
    const auto range = index.equal_range(held->key);
    for (auto at = range.first; at != range.second; ++at)
        if (at->get() == held) {
            index.erase(at);
            return;
        }
}

void FixtureLibrary::dropRdmRegistrations(const FixtureModel& model)
{
    const GlobalFixtureModelKey reference = GlobalFixtureModelKeys::forModel(model.spec());
    for (const RdmKey& rdm : model.spec().rdmKeys) {
        const auto found = m_rdmIndex.find(rdm);
        if (found != m_rdmIndex.end() && found->second == reference)
            m_rdmIndex.erase(found);
    }
}

// Reloading.

void FixtureLibrary::reloadTable(const QString& fileName, bool fromDownloads)
{
    const bool manufacturers = fileName == QLatin1String("manufacturers.txt");
    QStringList folders;
    if (fromDownloads)
        folders << m_downloadedFixturesPath;
    folders << m_userFixturesPath;
    for (const QString& folder : folders) {
        QFile file(folder + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (manufacturers)
            loadManufacturers(&file);
        else
            loadFunctions(&file);
    }
}

std::optional<FixtureModel> FixtureLibrary::readUserFile(const QFileInfo& info,
                                                         LibrarySource source)
{
    if (source != FixtureLibraryTypes::Alias)
        return loadFixtureFile(info, source, nullptr);
    if (info.suffix() != QLatin1String("txt"))
        return std::nullopt;
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<FixtureModel> model =
        loadFixtureModel(&file, FixtureLibraryTypes::Alias, &path, false, nullptr);
    if (model)
        model->setFileTime(info.lastModified().toSecsSinceEpoch());
    return model;
}

bool FixtureLibrary::reloadFile(const QString& path)
{
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    if (!info.isFile() || !isInLibraryFolders(absolute))
        return false;
    const QString name = info.fileName();
    const bool downloads = isInsideFolder(absolute, m_downloadedFixturesPath);
    if (name == QLatin1String("manufacturers.txt") || name == QLatin1String("functions.txt")) {
        const bool topLevel = QFileInfo(info.absolutePath()).canonicalFilePath() ==
                              QFileInfo(downloads ? m_downloadedFixturesPath : m_userFixturesPath)
                                  .canonicalFilePath();
        if (!topLevel)
            return false;
        reloadTable(name, downloads);
        rebuildLibraryModel();
        return true;
    }
    if (name == QLatin1String("colours.txt") || name == QLatin1String("huecomponents.txt"))
        return false;
    const LibrarySource source = downloads ? FixtureLibraryTypes::Downloaded
                                 : isInsideFolder(absolute, m_aliasesPath)
                                     ? FixtureLibraryTypes::Alias
                                     : FixtureLibraryTypes::Custom;
    std::optional<FixtureModel> model = readUserFile(QFileInfo(absolute), source);
    if (!model)
        return false;
    storeLoadedModel(*model, source, absolute);
    rebuildLibraryModel();
    return true;
}

bool FixtureLibrary::reloadModel(const FixtureModelKey& key)
{
    const ModelEntry* entry = findEntryByKey(key);
    LibrarySource source = FixtureLibraryTypes::Project;
    const SourceRecord* record = fileRecord(entry, &source);
    if (!record ||
        (source != FixtureLibraryTypes::Alias && source != FixtureLibraryTypes::Custom &&
         source != FixtureLibraryTypes::Downloaded) ||
        !isInLibraryFolders(record->filePath))
        return false;
    const QString path = record->filePath;
    std::optional<FixtureModel> model = readUserFile(QFileInfo(path), source);
    if (!model)
        return false;
    // The copy stays the same type: its UUID and key are the ones it had.
    if (!entry->uuid.isNull())
        model->spec().uuid = entry->uuid;
    model->spec().key = record->model.spec().key;
    if (!updateSource(*model, source, path))
        return false;
    rebuildLibraryModel();
    return true;
}

// Favourites.

void FixtureLibrary::addFavourite(const FixtureModelKey& key)
{
    m_favourites.insert(key);
    if (m_libraryModel) {
        m_libraryModel->addFavourite(key);
        m_libraryModel->rebuild();
    }
}

void FixtureLibrary::removeFavourite(const FixtureModelKey& key)
{
    m_favourites.erase(key);
    if (m_libraryModel) {
        m_libraryModel->removeFavourite(key);
        m_libraryModel->rebuild();
    }
}

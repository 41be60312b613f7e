// Writing the user's own fixture types: custom fixtures made from library types, aliases,
// removal and reloading of user and downloaded files, and the favourites.
#include "fixture_library/fixture_library.h"

#include "fixture_library/unscramble_library_file.h"

#include "model/fixture_definition_text.h"

#include "zelkor_core/debug_print.h"
#include "zelkor_core/io/file_system.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr std::uint32_t convertedTwinBit = 0x80000000u;

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A definition line of the keyword, from the start of its line up to the "=".
QRegularExpression keywordLinePattern(const QString& keyword)
{
    return QRegularExpression(QStringLiteral("^[ \\t]*") + QRegularExpression::escape(keyword) +
                                  QStringLiteral("[ \\t]*="),
                              QRegularExpression::MultilineOption);
}

// Inserts `prefix` at the start of the keyword's first line; false when the text has none.
bool prefixKeywordLine(QString& text, const QString& keyword, const QString& prefix)
{
    const QRegularExpressionMatch match = keywordLinePattern(keyword).match(text);
    if (!match.hasMatch())
        return false;
    text.insert(match.capturedStart(), prefix);
    return true;
}

// The keyword of a definition line (comment cut off) and its value; -1 for a line without one.
int definitionLineKeyword(const QString& line, QString* value)
{
    QString content = line;
    const int comment = content.indexOf(QLatin1String("//"));
    if (comment >= 0)
        content.truncate(comment);
    const int equals = content.indexOf(QLatin1Char('='));
    if (equals < 0)
        return -1;
    if (value)
        *value = content.mid(equals + 1).trimmed();
    return fixtureKeywordIndex(content.left(equals).trimmed());
}

// The hue channel a legacy colour parameter becomes, by the ending of its function name; empty
// for a parameter that stays.
QString legacyColourChannel(const QString& function)
{
    static const std::pair<const char*, const char*> colours[] = {
        {"cyan", "Red"}, {"magenta", "Green"}, {"yellow", "Blue"}, {"amber", "Amber"},
        {"white", "White"}};
    const QString lower = function.toLower();
    for (const auto& colour : colours)
        if (lower.endsWith(QLatin1String(colour.first)))
            return QLatin1String(colour.second);
    return QString();
}

bool isParameterDetail(int keyword)
{
    return keyword == KeywordType || keyword == KeywordRange || keyword == KeywordDefault ||
           keyword == KeywordHighlight || keyword == KeywordCrossfade ||
           keyword == KeywordMovement || keyword == KeywordDeflection ||
           keyword == KeywordOffset || keyword == KeywordOutput;
}

// Rewrites the text of a legacy model as its converted twin reads: in each element the twin
// converted, the cyan, magenta, yellow, amber and white parameters give way to one "hueparams"
// line (followed by the twin's hue tables) where the element's patch group or the element ends.
// Personality and generator lines go.
class TwinTextConverter
{
public:
    explicit TwinTextConverter(const FixtureModel& twin) : m_twin(twin) {}

    QString convert(const QString& text)
    {
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r?\\n"))))
            take(line);
        finishHueChannels();
        return m_lines.join(QLatin1Char('\n'));
    }

private:
    struct Channel
    {
        QString name;
        bool wide = false;
    };

    void take(const QString& line)
    {
        QString value;
        const int keyword = definitionLineKeyword(line, &value);
        if (keyword < 0) {
            m_lines << line;
            return;
        }
        if (keyword == KeywordPersonality || keyword == KeywordGenerator)
            return;
        if (m_dropping && isParameterDetail(keyword)) {
            if (keyword == KeywordType && parameterTypeFromText(value) >= Parameter::Ltp16Bit &&
                parameterTypeFromText(value) <= Parameter::Htp16Bit)
                m_channels.back().wide = true;
            return;
        }
        m_dropping = false;
        if (keyword == KeywordPatchGroup || keyword == KeywordElement)
            finishHueChannels();
        if (keyword == KeywordElement)
            openElement();
        else if (keyword == KeywordElementCount)
            m_copies = std::max<std::uint32_t>(1, value.toUInt());
        else if (keyword == KeywordParameter || keyword == KeywordConstant ||
                 keyword == KeywordDuplicate || keyword == KeywordHueParams)
            ensureElement();
        if (keyword == KeywordParameter && converting()) {
            const QString channel = legacyColourChannel(value);
            if (!channel.isEmpty()) {
                m_channels.push_back({channel, false});
                m_dropping = true;
                return;
            }
        }
        m_lines << line;
    }

    // Elements of the text map onto the twin's elements in order, "elementcount" copies each.
    void openElement()
    {
        if (m_open)
            m_next += m_copies;
        m_open = true;
        m_current = m_next;
        m_copies = 1;
    }
    void ensureElement()
    {
        if (!m_open)
            openElement();
    }
    bool converting() const
    {
        return m_open && m_current < m_twin.elements().size() &&
               m_twin.elements()[m_current].hasFlag(FixtureModelElement::HueTables);
    }

    void finishHueChannels()
    {
        if (m_channels.empty())
            return;
        QStringList names;
        for (const Channel& channel : m_channels)
            names << channel.name + (channel.wide ? QStringLiteral("+") : QString());
        m_channels.clear();
        QString block = fixtureKeywordText(KeywordHueParams) + QStringLiteral(" = ") +
                        names.join(QLatin1String(", ")) + QStringLiteral("\n\n");
        // The tables belong to the element that declares the hue channels, so they follow here.
        if (!m_tablesWritten)
            FixtureLibrary::appendHueTables(block, m_twin);
        m_tablesWritten = true;
        if (block.endsWith(QLatin1Char('\n')))
            block.chop(1);
        m_lines << block;
    }

    const FixtureModel& m_twin;
    QStringList m_lines;
    std::vector<Channel> m_channels;
    bool m_dropping = false;
    bool m_open = false;
    bool m_tablesWritten = false;
    std::size_t m_current = 0;
    std::size_t m_next = 0;
    std::uint32_t m_copies = 1;
};

// The one file name a name typed by the user gives: forbidden characters replaced, ".txt" added
// when missing; empty for a name that gives none (empty, "." or "..", or holding control
// characters, which would also break the definition line that carries the name).
QString userFileName(const QString& name)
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

bool writeFileText(QFile& file, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

} // namespace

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

// Custom fixtures.

bool FixtureLibrary::createCustomFixture(const FixtureModelKey& sourceKey, const QString& newName,
                                         FixtureModelKey* newKey, QString* error)
{
    const QString folder = customFixturesPath();
    QDir().mkpath(folder);
    const QString fileName = userFileName(newName);
    const QString target = folder + QLatin1Char('/') + fileName;
    if (fileName.isEmpty() || !isInsideFolder(target, folder))
        return failWith(error, tr("The name \"%1\" cannot be used as a file name").arg(newName));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return failWith(error, tr("The custom fixture could not be saved as a file with the same "
                                  "name already exists (%1)")
                                   .arg(newName));

    // A converted twin has no text of its own: its legacy model's text is converted.
    const bool twin = (sourceKey.value() & convertedTwinBit) != 0;
    const FixtureModelKey textKey = FixtureModelKey::fromValue(sourceKey.value() & ~convertedTwinBit);
    const ModelEntry* entry = findEntryByKey(textKey);
    const ModelEntry* modelEntry = twin ? findEntryByKey(sourceKey) : entry;
    if (!entry || !modelEntry)
        return failWith(error, tr("Failed to locate original fixture personality"));
    LibrarySource source = FixtureLibraryTypes::Project;
    const SourceRecord* record = fileRecord(entry, &source);
    const SourceRecord* modelRecord = twin ? fileRecord(modelEntry, nullptr) : record;
    if (!record || !modelRecord)
        return failWith(error, tr("It is not possible to create a custom fixture from a fixture "
                                  "that only exists in the project"));
    QString text;
    if (!readDefinitionText(source, *record, textKey, &text, error))
        return false;
    const FixtureModel& sourceModel = modelRecord->model;
    if (!editCustomFixtureText(text, sourceModel, newName, twin, error))
        return false;

    QFile file(target);
    // NewOnly: a file that appeared since the check is never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failWith(error, tr("Failed to open custom fixture file for writing %1").arg(target));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (!writeFileText(file, text))
        return failWith(error, tr("Failed to write fixture data to custom fixture file"));
    const QUuid uuid = QUuid::createUuid();
    if (!writeKeywordLine(&file, KeywordUuid, uuid.toString()) || !file.flush())
        return failWith(error, tr("Failed to write UUID to custom fixture file"));
    file.close();

    FixtureModel model = sourceModel;
    FixtureModelSpec& spec = model.spec();
    model.setNameWithoutLegacySuffix(newName);
    spec.legacy = false;
    spec.uuid = uuid;
    const std::uint32_t id = claimModelId(m_customModelIds, FixtureModelKey::anyModel);
    spec.key = id < FixtureModelKey::anyModel
                   ? FixtureModelKey(FixtureModelKey::customManufacturer, std::uint16_t(id), 0)
                   : unassignedCustomKey();
    model.setManufacturerName(manufacturerName(FixtureModelKey::customManufacturer));
    model.setFileTime(QFileInfo(target).lastModified().toSecsSinceEpoch());
    addModel(model, FixtureLibraryTypes::Custom, target);
    if (newKey)
        *newKey = spec.key;
    rebuildLibraryModel();
    return true;
}

bool FixtureLibrary::readDefinitionText(LibrarySource source, const SourceRecord& record,
                                        const FixtureModelKey& key, QString* text,
                                        QString* error) const
{
    if (source < FixtureLibraryTypes::Project || source > FixtureLibraryTypes::BuiltIn)
        return failWith(error, tr("Attempting to read fixture from invalid library source"));
    const QString unreadable = tr("Fixture file doesn't exist or failed to open it for reading");
    if (source == FixtureLibraryTypes::BuiltIn) {
        *text = readPackedFixture(key);
        return !text->isEmpty() || failWith(error, unreadable);
    }
    const QFileInfo info(record.filePath);
    const QString suffix = info.suffix();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("dat"))
        return failWith(error, tr("Fixture file has an unrecognised extension"));
    QFile file(record.filePath);
    if (record.filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return failWith(error, unreadable);
    if (suffix == QLatin1String("dat"))
        *text = QString::fromUtf8(*unscrambleLibraryFile(&file).bytes);
    else
        *text = QString::fromUtf8(file.readAll());
    return true;
}

// The text edits that make a definition a custom fixture: a copied custom fixture loses its
// "uuid" line; any other keeps its identity lines as comments under a "manuid = 100" line. The
// new name comes first, the old "fixture" line becoming a comment. Keywords are matched at the
// start of a line, so that comments and longer keywords ("rdmmodeid") stay untouched.
bool FixtureLibrary::editCustomFixtureText(QString& text, const FixtureModel& source,
                                           const QString& newName, bool twin,
                                           QString* error) const
{
    const QString name = source.spec().displayName(true);
    const QString comment = fixtureKeywordText(KeywordComment);
    if (source.spec().key.manuId() == FixtureModelKey::customManufacturer) {
        static const QRegularExpression uuidLine(QStringLiteral("^[ \\t]*uuid[ \\t]*=[^\\n]*(\\n|$)"),
                                                 QRegularExpression::MultilineOption);
        if (!uuidLine.match(text).hasMatch())
            return failWith(error, tr("No uuid was found in the fixture %1").arg(name));
        text.remove(uuidLine);
    } else {
        if (!prefixKeywordLine(text, fixtureKeywordText(KeywordManuId),
                               fixtureKeywordText(KeywordManuId) + QStringLiteral(" = 100\n") +
                                   comment))
            return failWith(error, tr("No manufacturer id was found in the fixture %1").arg(name));
        if (!prefixKeywordLine(text, fixtureKeywordText(KeywordModelId), comment))
            return failWith(error, tr("No model id was found in the fixture %1").arg(name));
        prefixKeywordLine(text, fixtureKeywordText(KeywordModeId), comment);
    }
    if (!prefixKeywordLine(text, fixtureKeywordText(KeywordFixture),
                           fixtureKeywordText(KeywordFixture) + QStringLiteral(" = ") + newName +
                               QLatin1Char('\n') + comment))
        return failWith(error, tr("No fixture name was found in the fixture %1").arg(name));
    if (twin)
        text = TwinTextConverter(source).convert(text);
    return true;
}

QString FixtureLibrary::readPackedFixture(const FixtureModelKey& key) const
{
    const auto found = m_packedIndex.find(key);
    if (found == m_packedIndex.end())
        return QString();
    return QString::fromUtf8(m_packedData.mid(found->second.first, found->second.second));
}

void FixtureLibrary::appendHueTables(QString& text, const FixtureModel& source)
{
    if (source.hueTables().empty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeHueBlock(&buffer, source.hueTables());
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QString::fromUtf8(bytes);
}

// Aliases.

bool FixtureLibrary::createAlias(const FixtureModel& model, QString* error)
{
    if (model.spec().key.manuId() == FixtureModelKey::customManufacturer)
        return failWith(error, tr("Cannot create an alias of a custom fixture."));
    const ModelEntry* entry = findEntryByKey(model.spec().key);
    const FixtureModel* base = firstModel(entry ? entry : findEntry(model));
    if (!base)
        return failWith(error, tr("Failed to locate original fixture personality"));
    const QUuid uuid = QUuid::createUuid();
    const QString path = writeAliasFile(model, uuid);
    if (path.isEmpty())
        return failWith(error, tr("Failed to write the alias file of %1").arg(model.spec().name));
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
    const QString dimensions = QStringLiteral("%1x%2").arg(spec.elementWidth / 10.0).arg(
        spec.elementHeight / 10.0);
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
        return failWith(error, tr("Failed to find a source for fixture (manufacturer %1, model %2)")
                                   .arg(key.manuId())
                                   .arg(key.modelId()));
    if (!removeEntryFile(entry, error))
        return false;
    rebuildLibraryModel();
    return true;
}

bool FixtureLibrary::removeManufacturerFixtures(std::uint16_t manufacturerId, QString* error)
{
    std::vector<const ModelEntry*> types;
    for (const auto& entry : m_entries.get<ByKey>())
        if (entry->key.manuId() == manufacturerId)
            types.push_back(entry.get());
    bool all = true;
    for (const ModelEntry* entry : types) {
        // Removing one file can take another type read from it (a converted twin) along.
        const auto& index = m_entries.get<ByKey>();
        const bool held = std::any_of(index.begin(), index.end(),
                                      [entry](const auto& e) { return e.get() == entry; });
        if (held)
            all = removeEntryFile(entry, nullptr) && all;
    }
    rebuildLibraryModel();
    if (!all)
        return failWith(error, tr("It was not possible to remove all fixtures belonging to %1")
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
        return failWith(error, tr("Cannot remove fixture %1 that only exists in the project").arg(name));
    if (source == FixtureLibraryTypes::Installed || source == FixtureLibraryTypes::BuiltIn)
        return failWith(error, tr("Cannot remove fixture %1 from the installed library").arg(name));
    const QString path = record->filePath;
    if (path.isEmpty() || !isInLibraryFolders(path))
        return failWith(error, tr("Failed to find a source for fixture (manufacturer %1, model %2)")
                                   .arg(entry->key.manuId())
                                   .arg(entry->key.modelId()));
    if (!QFileInfo::exists(path))
        return failWith(error, tr("Fixture file %1 doesn't exist").arg(path));
    if (!QFile::remove(path))
        return failWith(error, tr("Removal of fixture %1 failed").arg(name));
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
}

void FixtureLibrary::removeFavourite(const FixtureModelKey& key)
{
    m_favourites.erase(key);
}

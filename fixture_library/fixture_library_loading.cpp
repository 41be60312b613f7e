// The start-up load: tables, the packed built-in library, the definition folders and aliases,
// and the rules every loaded definition passes through.
#include "fixture_library/fixture_library.h"

#include "fixture_library/unscramble_library_file.h"

#include "model/fixture_definition_text.h"
#include "model/fixture_library_parser.h"
#include "model/function.h"

#include "zelkor_core/annotated_message_handler.h"
#include "zelkor_core/debug_print.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVariant>

namespace {

constexpr int uuidKeyword = 12;
constexpr int hueTableFunctionCount = 10;

const char packedSeparator[] = "fixture =";

bool isSupersededGenericKey(const FixtureModelKey& key)
{
    static const std::pair<std::uint16_t, std::uint16_t> superseded[] = {
        {17, 4}, {17, 5}, {11, 2}, {11, 3}, {83, 2}, {83, 3}, {12, 6}, {12, 7}, {12, 8}, {12, 9}};
    if (key.manuId() != 0)
        return false;
    for (const auto& pair : superseded)
        if (key.modelId() == pair.first && key.modeId() == pair.second)
            return true;
    return false;
}

std::int64_t lastModifiedSeconds(const QFileInfo& file)
{
    return file.lastModified().toSecsSinceEpoch();
}

// Lists one folder of definition files. A folder reached a second time (through a link back to
// an ancestor, or two links to one folder) is not listed again, so that the listing ends and
// each file is listed once.
void collectLibraryFolderFiles(const QString& folder, bool includeFiles,
                               std::vector<QFileInfo>& list, QSet<QString>& listedFolders)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && listedFolders.contains(canonical))
        return;
    listedFolders.insert(canonical);
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            collectLibraryFolderFiles(entry.absoluteFilePath(), true, list, listedFolders);
        else if (includeFiles)
            list.push_back(entry);
    }
}

int loadErrorLocationType()
{
    static const int type =
        qRegisterMetaType<FixtureLibrary::LoadErrorLocation>("FixtureLibrary::LoadErrorLocation");
    return type;
}

} // namespace

void FixtureLibrary::load(AnnotatedMessageHandler* handler)
{
    loadTextTable(QStringLiteral("manufacturers.txt"), &FixtureLibrary::loadManufacturers);
    loadTextTable(QStringLiteral("functions.txt"), &FixtureLibrary::loadFunctions);
    appendHueTableFunctions();
    loadBuiltInLibrary(handler);
    loadFolder(m_systemFixturesPath, FixtureLibraryTypes::Installed, handler);
    loadFolder(m_downloadedFixturesPath, FixtureLibraryTypes::Downloaded, handler);
    loadFolder(m_userFixturesPath, FixtureLibraryTypes::Custom, handler);
    loadAliases(handler);
    rebuildLibraryModel();
}

bool FixtureLibrary::addDownloadedFixture(const QString& path)
{
    const QFileInfo file(path);
    std::optional<FixtureModel> model =
        loadFixtureFile(file, FixtureLibraryTypes::Downloaded, nullptr);
    if (!model)
        return false;
    storeLoadedModel(*model, FixtureLibraryTypes::Downloaded, path);
    rebuildLibraryModel();
    return true;
}

void FixtureLibrary::loadManufacturers(QIODevice* device)
{
    FixtureLibraryParser::parseManufacturers(
        device, [this](const Manufacturer& manufacturer) { mergeManufacturer(manufacturer); });
}

void FixtureLibrary::loadFunctions(QIODevice* device)
{
    FixtureLibraryParser::parseFunctions(
        device, [this](const Function& function) { mergeFunction(function); });
}

void FixtureLibrary::loadTextTable(const QString& fileName,
                                   void (FixtureLibrary::*reader)(QIODevice*))
{
    for (const QString* folder :
         {&m_systemFixturesPath, &m_downloadedFixturesPath, &m_userFixturesPath}) {
        QFile file(*folder + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        (this->*reader)(&file);
        file.close();
    }
}

void FixtureLibrary::appendHueTableFunctions()
{
    for (int n = 0; n < hueTableFunctionCount; ++n)
        m_functions.appendFunction(
            Function(QStringLiteral("Hue Table %1").arg(n), Function::CategoryAdditive));
}

void FixtureLibrary::loadBuiltInLibrary(AnnotatedMessageHandler* handler)
{
    QFile file(m_systemFixturesPath + QLatin1String("/fixture_library.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = unscrambleLibraryBytes(file.readAll());
    file.close();
    loadPackedLibrary(bytes, lastModifiedSeconds(QFileInfo(file)), FixtureLibraryTypes::BuiltIn,
                      handler);
}

void FixtureLibrary::loadPackedLibrary(const QByteArray& data, std::int64_t fileTime,
                                       LibrarySource source, AnnotatedMessageHandler* handler)
{
    const QByteArray separator = QByteArray::fromRawData(packedSeparator, 9);
    // The index points into the data, which is kept (shared, not copied) for later reads.
    m_packedData = data;
    m_packedIndex.clear();
    int start = data.indexOf(separator);
    while (start >= 0) {
        const int next = data.indexOf(separator, start + 1);
        const int end = next >= 0 ? next : data.size();
        // Each definition is read in place, without a copy of its bytes.
        QByteArray chunk = QByteArray::fromRawData(data.constData() + start, end - start);
        QBuffer buffer(&chunk);
        buffer.open(QIODevice::ReadOnly);
        std::optional<FixtureModel> model =
            loadFixtureModel(&buffer, source, nullptr, true, handler);
        if (model) {
            m_packedIndex[model->spec().key] = {start, end - start};
            model->setFileTime(fileTime);
            addLegacyConversion(*model, source, QString());
            addModel(*model, source, QString());
        }
        start = next;
    }
}

void FixtureLibrary::collectFixtureFiles(const QString& folder, bool includeFiles,
                                         std::vector<QFileInfo>& list)
{
    QSet<QString> listedFolders;
    collectLibraryFolderFiles(folder, includeFiles, list, listedFolders);
}

void FixtureLibrary::loadFolder(const QString& folder, LibrarySource source,
                                AnnotatedMessageHandler* handler)
{
    std::vector<QFileInfo> files;
    collectFixtureFiles(folder, source == FixtureLibraryTypes::Custom, files);
    for (const QFileInfo& file : files) {
        std::optional<FixtureModel> model = loadFixtureFile(file, source, handler);
        if (model)
            storeLoadedModel(*model, source, file.absoluteFilePath());
    }
}

void FixtureLibrary::loadAliases(AnnotatedMessageHandler* handler)
{
    std::vector<QFileInfo> files;
    collectFixtureFiles(m_aliasesPath, true, files);
    for (const QFileInfo& info : files) {
        if (info.suffix() != QLatin1String("txt"))
            continue;
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString path = info.absoluteFilePath();
        std::optional<FixtureModel> model =
            loadFixtureModel(&file, FixtureLibraryTypes::Alias, &path, false, handler);
        file.close();
        if (!model)
            continue;
        model->setFileTime(lastModifiedSeconds(info));
        storeLoadedModel(*model, FixtureLibraryTypes::Alias, path);
    }
}

void FixtureLibrary::storeLoadedModel(const FixtureModel& model, LibrarySource source,
                                      const QString& path)
{
    const ModelEntry* entry = findEntry(model);
    if (entry && entry->records.count(source) != 0)
        updateSource(model, source, path);
    else
        addModel(model, source, path);
}

std::optional<FixtureModel> FixtureLibrary::loadFixtureFile(const QFileInfo& info,
                                                            LibrarySource source,
                                                            AnnotatedMessageHandler* handler)
{
    const QString suffix = info.suffix();
    const bool packed = suffix == QLatin1String("dat");
    if (!packed && suffix != QLatin1String("txt"))
        return std::nullopt;
    static const QStringList tableNames = {
        QStringLiteral("functions.txt"), QStringLiteral("manufacturers.txt"),
        QStringLiteral("colours.txt"), QStringLiteral("huecomponents.txt")};
    if (!packed && tableNames.contains(info.fileName()))
        return std::nullopt;
    const QString path = info.absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<FixtureModel> model;
    if (packed) {
        UnscrambledLibraryFile unscrambled = unscrambleLibraryFile(&file);
        unscrambled.buffer->seek(0);
        model = loadFixtureModel(unscrambled.buffer.get(), source, &path, true, handler);
    } else {
        model = loadFixtureModel(&file, source, &path, false, handler);
    }
    file.close();
    if (!model)
        return std::nullopt;
    model->setFileTime(lastModifiedSeconds(info));
    if (source == FixtureLibraryTypes::Custom &&
        model->spec().key.manuId() == FixtureModelKey::customManufacturer)
        model->spec().key = unassignedCustomKey();
    else if (source == FixtureLibraryTypes::Downloaded || source == FixtureLibraryTypes::Installed)
        addLegacyConversion(*model, source, path);
    return model;
}

std::optional<FixtureModel> FixtureLibrary::loadFixtureModel(QIODevice* device,
                                                             LibrarySource source,
                                                             const QString* path, bool fromBuffer,
                                                             AnnotatedMessageHandler* handler)
{
    FixtureLibraryParser::ParseFixtureModelParams params(
        m_functions, [this](std::uint16_t manufacturerId) {
            const Manufacturer* manufacturer = findManufacturer(manufacturerId);
            return manufacturer ? manufacturer->estaId : Manufacturer::noEstaId;
        });
    params.findModel = [this](const FixtureModelKey& key) { return findFixtureModel(key); };
    FixtureParseResult result = FixtureLibraryParser::parseFixtureModel(device, params);
    FixtureModel& model = result.model;
    if (!result.error.isEmpty()) {
        reportLoadError(result.error, locationOf(model, path, fromBuffer), handler);
        return std::nullopt;
    }
    // A text without a "fixture" line ends unfinished, with the invalid key: no fixture type.
    if (!model.spec().key.isValid())
        return std::nullopt;
    if (model.spec().key.manuId() == FixtureModelKey::customManufacturer &&
        model.spec().uuid.isNull() &&
        !addMissingUuid(model, path, fromBuffer, locationOf(model, path, fromBuffer), handler))
        return std::nullopt;
    if (source == FixtureLibraryTypes::Downloaded) {
        if (model.spec().personality == 0xFFFF)
            model.spec().personality = 0;
        if (model.spec().generatorVersion == 0xFFFF)
            model.spec().generatorVersion = 0;
    }
    if (isSupersededGenericKey(model.spec().key))
        return std::nullopt;
    model.setManufacturerName(manufacturerName(model.spec().key.manuId()));
    return std::move(model);
}

bool FixtureLibrary::addMissingUuid(FixtureModel& model, const QString* path, bool fromBuffer,
                                    const LoadErrorLocation& location,
                                    AnnotatedMessageHandler* handler)
{
    model.spec().uuid = QUuid::createUuid();
    // A UUID given to a buffered definition lives in memory only.
    if (fromBuffer || !path)
        return true;
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reportLoadError(tr("Failed to open fixture or alias file to add missing UUID"), location,
                        handler);
        return false;
    }
    // A file that does not end in a line feed gets one first, so that the keyword stands on a
    // line of its own.
    bool written = true;
    if (!file.isSequential() && file.size() > 0) {
        QFile reader(*path);
        if (reader.open(QIODevice::ReadOnly) && reader.seek(reader.size() - 1) &&
            reader.read(1) != "\n")
            written = file.write("\n") == 1;
    }
    written = written && writeKeywordLine(&file, uuidKeyword, model.spec().uuid.toString());
    written = file.flush() && written;
    if (!written) {
        reportLoadError(tr("Failed to add missing UUID to custom fixture or alias"), location,
                        handler);
        return false;
    }
    return true;
}

FixtureLibrary::LoadErrorLocation
FixtureLibrary::locationOf(const FixtureModel& model, const QString* path, bool fromBuffer) const
{
    LoadErrorLocation location;
    location.internal = fromBuffer;
    if (fromBuffer)
        location.location = manufacturerName(model.spec().key.manuId()) + QLatin1String(" - ") +
                            model.spec().displayName(true);
    else if (path)
        location.location = *path;
    return location;
}

void FixtureLibrary::reportLoadError(const QString& message, const LoadErrorLocation& location,
                                     AnnotatedMessageHandler* handler)
{
    const QByteArray where = location.location.toUtf8();
    if (location.internal)
        _gDebugPrint("Internal library error: %s", where.constData());
    else
        _gDebugPrint("Library error in file: %s", where.constData());
    _gDebugPrint("%s", message.toUtf8().constData());
    if (handler) {
        loadErrorLocationType();
        handler->handleAnnotatedMessage(message, QVariant::fromValue(location));
    }
}

void FixtureLibrary::addLegacyConversion(FixtureModel& model, LibrarySource source,
                                         const QString& path)
{
    if (!model.needsLegacyConversion())
        return;
    FixtureModel twin = model;
    if (twin.convertToHueTables(m_functions)) {
        if (!model.spec().uuid.isNull()) {
            QUuid uuid = model.spec().uuid;
            uuid.data1 += 1u;
            twin.spec().uuid = uuid;
        }
        addModel(twin, source, path);
    }
    // The unconverted model stays beside its twin, shown as the legacy one.
    model.spec().legacy = true;
}

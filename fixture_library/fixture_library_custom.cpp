// Custom fixtures: definition texts of library types rewritten under a new name and identity.
#include "fixture_library/fixture_library.h"

#include "fixture_library/unscramble_library_file.h"

#include "model/fixture_definition_text.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr std::uint32_t convertedTwinBit = 0x80000000u;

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

// The hue channel a legacy colour parameter becomes, by the ending of its function name; empty
// for a parameter that stays.
QString legacyColourChannel(const QString& function)
{
    static const std::pair<const char*, const char*> colours[] = {{"cyan", "Red"},
                                                                  {"magenta", "Green"},
                                                                  {"yellow", "Blue"},
                                                                  {"amber", "Amber"},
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
           keyword == KeywordMovement || keyword == KeywordDeflection || keyword == KeywordOffset ||
           keyword == KeywordOutput;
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

bool writeFileText(QFile& file, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

} // namespace

// Custom fixtures.

bool FixtureLibrary::createCustomFixture(const FixtureModelKey& sourceKey, const QString& newName,
                                         FixtureModelKey* newKey, QString* error)
{
    const QString folder = customFixturesPath();
    QDir().mkpath(folder);
    const QString fileName = userFileName(newName);
    const QString target = folder + QLatin1Char('/') + fileName;
    if (fileName.isEmpty() || !isInsideFolder(target, folder))
        return setError(error, tr("The name \"%1\" cannot be used as a file name").arg(newName));
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return setError(error, tr("The custom fixture could not be saved as a file with the same "
                                  "name already exists (%1)")
                                   .arg(newName));

    // A converted twin has no text of its own: its legacy model's text is converted.
    const bool twin = (sourceKey.value() & convertedTwinBit) != 0;
    const FixtureModelKey textKey =
        FixtureModelKey::fromValue(sourceKey.value() & ~convertedTwinBit);
    const ModelEntry* entry = findEntryByKey(textKey);
    const ModelEntry* modelEntry = twin ? findEntryByKey(sourceKey) : entry;
    if (!entry || !modelEntry)
        return setError(error, tr("Failed to locate original fixture personality"));
    LibrarySource source = FixtureLibraryTypes::Project;
    const SourceRecord* record = fileRecord(entry, &source);
    const SourceRecord* modelRecord = twin ? fileRecord(modelEntry, nullptr) : record;
    if (!record || !modelRecord)
        return setError(error, tr("It is not possible to create a custom fixture from a fixture "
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
        return setError(error, tr("Failed to open custom fixture file for writing %1").arg(target));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    if (!writeFileText(file, text))
        return setError(error, tr("Failed to write fixture data to custom fixture file"));
    const QUuid uuid = QUuid::createUuid();
    if (!writeKeywordLine(&file, KeywordUuid, uuid.toString()) || !file.flush())
        return setError(error, tr("Failed to write UUID to custom fixture file"));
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
        return setError(error, tr("Attempting to read fixture from invalid library source"));
    const QString unreadable = tr("Fixture file doesn't exist or failed to open it for reading");
    if (source == FixtureLibraryTypes::BuiltIn) {
        *text = readPackedFixture(key);
        return !text->isEmpty() || setError(error, unreadable);
    }
    const QFileInfo info(record.filePath);
    const QString suffix = info.suffix();
    if (suffix != QLatin1String("txt") && suffix != QLatin1String("dat"))
        return setError(error, tr("Fixture file has an unrecognised extension"));
    QFile file(record.filePath);
    if (record.filePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return setError(error, unreadable);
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
                                           const QString& newName, bool twin, QString* error) const
{
    const QString name = source.spec().displayName(true);
    const QString comment = fixtureKeywordText(KeywordComment);
    if (source.spec().key.manuId() == FixtureModelKey::customManufacturer) {
        static const QRegularExpression uuidLine(
            QStringLiteral("^[ \\t]*uuid[ \\t]*=[^\\n]*(\\n|$)"),
            QRegularExpression::MultilineOption);
        if (!uuidLine.match(text).hasMatch())
            return setError(error, tr("No uuid was found in the fixture %1").arg(name));
        text.remove(uuidLine);
    } else {
        if (!prefixKeywordLine(text, fixtureKeywordText(KeywordManuId),
                               fixtureKeywordText(KeywordManuId) + QStringLiteral(" = 100\n") +
                                   comment))
            return setError(error, tr("No manufacturer id was found in the fixture %1").arg(name));
        if (!prefixKeywordLine(text, fixtureKeywordText(KeywordModelId), comment))
            return setError(error, tr("No model id was found in the fixture %1").arg(name));
        prefixKeywordLine(text, fixtureKeywordText(KeywordModeId), comment);
    }
    if (!prefixKeywordLine(text, fixtureKeywordText(KeywordFixture),
                           fixtureKeywordText(KeywordFixture) + QStringLiteral(" = ") + newName +
                               QLatin1Char('\n') + comment))
        return setError(error, tr("No fixture name was found in the fixture %1").arg(name));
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

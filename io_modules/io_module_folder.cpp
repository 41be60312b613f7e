#include "io_modules/io_module_folder.h"

#include "io_modules/io_m_configuration_parser.h"
#include "io_modules/io_m_package_parser.h"
#include "io_modules/io_m_script_loader.h"
#include "zelkor_core/io/basic_encrypted_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QObject>

#include <set>
#include <utility>
#include <vector>

namespace {

const QString packageName = QStringLiteral("package.json");
const QString readmeName = QStringLiteral("readme.md");

// The description and the configuration are read only up to this size.
constexpr qint64 maxJsonFileSize = 16 * 1024 * 1024;

enum class JsonRead { Read, NotOpened, TooLarge };

// The file's plain bytes, through the scrambler when `scrambled`.
JsonRead readJsonBytes(const QString& path, bool scrambled, QByteArray& bytes)
{
    // Only regular files are opened: a FIFO or a device would block the read for ever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return JsonRead::NotOpened;
    if (file.size() > maxJsonFileSize)
        return JsonRead::TooLarge;
    if (!scrambled) {
        bytes = file.read(maxJsonFileSize);
        return JsonRead::Read;
    }
    file.close();
    BasicEncryptedFile encrypted(&file);
    if (!encrypted.openForReading())
        return JsonRead::NotOpened;
    bytes = encrypted.read(maxJsonFileSize);
    return JsonRead::Read;
}

// Line and column of a parse error at byte `offset` of `bytes`, both from 1.
std::pair<int, int> jsonErrorPosition(const QByteArray& bytes, int offset)
{
    if (offset <= 0 || offset > bytes.size())
        return {1, 1};
    int line = 1;
    int lastNewline = -1;
    for (int i = 0; i < offset; ++i) {
        if (bytes.at(i) == '\n') {
            ++line;
            lastNewline = i;
        }
    }
    return {line, lastNewline < 0 ? offset + 1 : offset - lastNewline};
}

// The first key that an object of the (valid) JSON text names twice, and its offset; an empty
// key and -1 when there is none. QJsonDocument would keep the last value without a word.
std::pair<QByteArray, int> duplicateJsonKey(const QByteArray& bytes)
{
    struct Level
    {
        bool object = false;
        bool expectKey = false;
        std::set<QByteArray> keys;
    };
    std::vector<Level> levels;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '"') {
            const int start = i;
            QByteArray text;
            for (++i; i < bytes.size() && bytes.at(i) != '"'; ++i) {
                if (bytes.at(i) == '\\' && i + 1 < bytes.size())
                    text.append(bytes.at(i++));
                text.append(bytes.at(i));
            }
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                levels.back().expectKey = false;
                if (!levels.back().keys.insert(text).second)
                    return {text, start};
            }
        } else if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', c == '{', {}});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectKey = true;
        }
    }
    return {QByteArray(), -1};
}

QString jsonErrorMessage(const QString& fileName, int line, int column, const QString& reason)
{
    // One pass, so a name holding "%2" stays as written.
    return QObject::tr("Error while parsing JSON in %1 at (line %2, col %3) [%4]")
        .arg(fileName, QString::number(line), QString::number(column), reason);
}

// Reads one JSON file of the folder into `record` with `parser`: a syntax error replaces `list`
// by its one message, the parser's messages replace it otherwise.
template <class Parser, class Record>
void readJsonRecord(const QString& path, bool scrambled, Parser& parser, Record& record,
                    QStringList& list, const QString& openMessage, QStringList& folderList)
{
    QByteArray bytes;
    const JsonRead read = readJsonBytes(path, scrambled, bytes);
    const QString fileName = QFileInfo(path).fileName();
    if (read == JsonRead::NotOpened) {
        folderList.append(openMessage.arg(path));
        return;
    }
    if (read == JsonRead::TooLarge) {
        list = QStringList{jsonErrorMessage(fileName, 1, 1, QStringLiteral("document too large"))};
        return;
    }
    parser.errorPrefix = fileName + QStringLiteral(": ");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const auto [line, column] = jsonErrorPosition(bytes, error.offset);
        list = QStringList{jsonErrorMessage(fileName, line, column, error.errorString())};
        return;
    }
    const auto [duplicate, at] = duplicateJsonKey(bytes);
    if (at >= 0) {
        const auto [line, column] = jsonErrorPosition(bytes, at);
        list = QStringList{jsonErrorMessage(
            fileName, line, column,
            QObject::tr("duplicate key \"%1\"").arg(QString::fromUtf8(duplicate)))};
        return;
    }
    QStringList errors;
    parser.parse(document.object(), record, errors);
    if (!errors.isEmpty())
        list = errors;
}

} // namespace

bool IoModuleFolder::checkFilePresent(const QDir& folder, const QString& name,
                                      const QString& message, bool& scrambled, QStringList& errors)
{
    scrambled = false;
    if (!name.isEmpty() && folder.exists(name))
        return true;
    if (!name.isEmpty() && folder.exists(scrambledName(name))) {
        scrambled = true;
        return true;
    }
    errors.append(message);
    return false;
}

void IoModuleFolder::load()
{
    if (loaded == 1)
        return;
    QStringList configurationList;
    QStringList packageList;
    QStringList folderList;
    const auto store = [&] {
        configurationErrors = configurationList;
        packageErrors = packageList;
        folderErrors = folderList;
    };

    const QDir folder(path);
    if (!folder.exists()) {
        folderList.append(QObject::tr("No directory exists at the path %1").arg(path));
        store();
        return;
    }
    bool packageScrambled = false;
    if (!checkFilePresent(folder, packageName,
                          QObject::tr("%1 must be present in the root of the IO module directory")
                              .arg(packageName),
                          packageScrambled, folderList)) {
        store();
        return;
    }
    const QString packageFileName = packageScrambled ? scrambledName(packageName) : packageName;
    const IoMPackage package =
        readPackage(folder, packageFileName, packageScrambled, packageList, folderList);

    IoMConfiguration configuration;
    QString configFileName;
    if (checkConfined(folder, package.config, packageName, folderList)) {
        bool configScrambled = false;
        const bool present = checkFilePresent(
            folder, package.config,
            QObject::tr("Configuration file at path %1 specified in %2 does not exist in the "
                        "directory")
                .arg(package.config, packageName),
            configScrambled, folderList);
        const bool isJson =
            QFileInfo(folder.filePath(package.config)).completeSuffix() == QLatin1String("json");
        if (!isJson)
            folderList.append(QObject::tr("The configuration file %1 specified in %2 is not the "
                                          "correct format. The format must be %3.")
                                  .arg(package.config, packageName, QStringLiteral("json")));
        if (present && isJson) {
            configFileName = configScrambled ? scrambledName(package.config) : package.config;
            configuration =
                readConfiguration(folder, configFileName, configScrambled,
                                  package.ioModuleApiVersion, configurationList, folderList);
            checkDuplicateNames(configuration, 16, QObject::tr("Trigger"), folderList);
            checkDuplicateNames(configuration, 17, QObject::tr("Condition"), folderList);
            checkDuplicateNames(configuration, 18, QObject::tr("Action"), folderList);
        }
    }

    const QString instanceMain = checkScript(folder, package.instanceMain, folderList);
    const QString moduleMain = package.moduleMain.isEmpty()
                                   ? QString()
                                   : checkScript(folder, package.moduleMain, folderList);
    const std::set<QString> sources = checkScripts(folder, package.sources, folderList);

    const QString configName = package.config.isEmpty() ? packageName : package.config;
    const std::set<QString> icons = checkIcons(folder, configuration, configName, folderList);
    unscrambleIcons(icons, folder);

    if (!configurationList.isEmpty() || !packageList.isEmpty() || !folderList.isEmpty()) {
        module.setPackage(package);
    } else {
        // Member by member, so the record keeps its database identity.
        module.setPackagePath(path + QLatin1Char('/') + packageName);
        module.setPackage(package);
        module.setConfiguration(configuration);
        module.clearTemplateIds();
        module.setPropertyValues({});
        packageFile = packageFileName;
        configFile = configFileName;
        readmeFile = folder.exists(readmeName) ? readmeName : QString();
        instanceMainFile = instanceMain;
        moduleMainFile = moduleMain;
        sourceFiles = sources;
        iconFiles.insert(icons.begin(), icons.end());
    }
    store();
    loaded = 1;
}

bool IoModuleFolder::isValid() const
{
    return loaded == 1 && configurationErrors.isEmpty() && packageErrors.isEmpty() &&
           folderErrors.isEmpty();
}

IoModuleFolder::ScriptStorage IoModuleFolder::scriptStorage() const
{
    if (!isValid())
        return ScriptStorage::Invalid;
    QStringList names{packageFile, configFile, instanceMainFile};
    if (!moduleMainFile.isEmpty())
        names.append(moduleMainFile);
    for (const QString& source : sourceFiles)
        names.append(source);
    int scrambledCount = 0;
    for (const QString& name : names)
        scrambledCount += QFileInfo(name).suffix() == QLatin1String("dat") ? 1 : 0;
    if (scrambledCount == names.size())
        return ScriptStorage::Scrambled;
    return scrambledCount == 0 ? ScriptStorage::Plain : ScriptStorage::Mixed;
}

IoMPackage IoModuleFolder::readPackage(const QDir& folder, const QString& fileName, bool scrambled,
                                       QStringList& packageList, QStringList& folderList) const
{
    IoMPackage package;
    IoMPackageParser parser;
    readJsonRecord(folder.absoluteFilePath(fileName), scrambled, parser, package, packageList,
                   QObject::tr("Could not open package file at %1"), folderList);
    return package;
}

IoMConfiguration IoModuleFolder::readConfiguration(const QDir& folder, const QString& fileName,
                                                   bool scrambled,
                                                   const SoftwareVersion& apiVersion,
                                                   QStringList& configurationList,
                                                   QStringList& folderList) const
{
    IoMConfiguration configuration;
    IoMConfigurationParser parser(apiVersion);
    readJsonRecord(folder.absoluteFilePath(fileName), scrambled, parser, configuration,
                   configurationList, QObject::tr("Could not open configuration file at %1"),
                   folderList);
    return configuration;
}

// tessaro_iomodule_check: loads one IO-module folder, prints the package, configuration and
// folder messages and how the module is stored, and on request copies it plain or scrambled.
// Exits 0 only when the folder holds a valid module (and every requested copy ran: a copy goes
// only into a folder that holds nothing yet, and is loaded back to see that it holds the module).
#include "io_modules/io_module_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

void printList(QTextStream& out, const char* heading, const QStringList& messages)
{
    out << heading << '\n';
    if (messages.isEmpty())
        out << "  (none)\n";
    for (const QString& message : messages)
        out << "  " << message << '\n';
}

const char* storageName(IoModuleFolder::ScriptStorage storage)
{
    switch (storage) {
    case IoModuleFolder::ScriptStorage::Plain:
        return "plain";
    case IoModuleFolder::ScriptStorage::Mixed:
        return "mixed";
    case IoModuleFolder::ScriptStorage::Scrambled:
        return "scrambled";
    case IoModuleFolder::ScriptStorage::Invalid:
        break;
    }
    return "invalid";
}

// The module's files by their plain names, whatever form each is stored in.
QStringList plainFileNames(const IoModuleFolder& folder)
{
    QStringList names{folder.packageFile, folder.configFile, folder.instanceMainFile,
                      folder.moduleMainFile, folder.readmeFile};
    names.append(QStringList(folder.sourceFiles.begin(), folder.sourceFiles.end()));
    names.append(QStringList(folder.iconFiles.begin(), folder.iconFiles.end()));
    for (QString& name : names)
        if (name.endsWith(QLatin1String(".dat")))
            name.chop(4);
    names.sort();
    return names;
}

// Why the destination cannot take a copy, or empty once it is an empty folder (a missing one is
// made). The copies never replace a file that is there already, so a folder that holds anything
// would keep its old files beside the new ones.
QString refusedDestination(const QString& destination)
{
    const QFileInfo info(destination);
    if (!info.exists())
        return QDir().mkpath(destination)
                   ? QString()
                   : QStringLiteral("the folder %1 could not be made.").arg(destination);
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(destination);
    if (!QDir(destination).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System))
        return QStringLiteral("%1 is not empty; copy into a new or empty folder.").arg(destination);
    return QString();
}

// The copy at `destination` loaded back: empty when it holds the module's files, else why not.
QStringList checkCopy(const IoModuleFolder& original, const QString& destination)
{
    IoModuleFolder copy;
    copy.path = destination;
    copy.libraryPath = original.libraryPath;
    copy.load();
    QStringList problems = copy.packageErrors + copy.configurationErrors + copy.folderErrors;
    if (problems.isEmpty() && (!copy.isValid() || plainFileNames(copy) != plainFileNames(original)))
        problems << QStringLiteral("The copy does not hold the module's files.");
    return problems;
}

// Copies with `copy` into the destination after checking it; false, after saying why, when
// the destination was refused or the copy does not hold the module.
template <class Copy>
bool copyModule(const IoModuleFolder& folder, const QString& destination, Copy copy)
{
    QTextStream err(stderr);
    const QString refused = refusedDestination(destination);
    if (!refused.isEmpty()) {
        err << "Nothing copied: " << refused << '\n';
        return false;
    }
    copy(destination);
    const QStringList problems = checkCopy(folder, destination);
    if (problems.isEmpty())
        return true;
    err << "The copy to " << destination << " failed:\n";
    for (const QString& problem : problems)
        err << "  " << problem << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro_iomodule_check"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks an IO-module folder and optionally copies it."));
    parser.addHelpOption();
    const QCommandLineOption libs(QStringLiteral("libs"),
                                  QStringLiteral("Shared <folder> of Lua libraries (libs/...)."),
                                  QStringLiteral("folder"));
    const QCommandLineOption copyPlain(QStringLiteral("copy-plain"),
                                       QStringLiteral("Copy the module in plain form to <dest>."),
                                       QStringLiteral("dest"));
    const QCommandLineOption copyScrambled(
        QStringLiteral("copy-scrambled"),
        QStringLiteral("Copy the module with its description, configuration and scripts "
                       "scrambled to <dest>."),
        QStringLiteral("dest"));
    parser.addOptions({libs, copyPlain, copyScrambled});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The module folder."));
    parser.process(application);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    IoModuleFolder folder;
    folder.path = parser.positionalArguments().constFirst();
    folder.libraryPath = parser.value(libs);
    folder.load();

    QTextStream out(stdout);
    printList(out, "Package", folder.packageErrors);
    printList(out, "Configuration", folder.configurationErrors);
    printList(out, "Folder", folder.folderErrors);
    out << "Storage: " << storageName(folder.scriptStorage()) << '\n';
    out.flush();
    if (!folder.isValid()) {
        if (parser.isSet(copyPlain) || parser.isSet(copyScrambled))
            QTextStream(stderr) << "Nothing copied: the module folder is not valid.\n";
        return 1;
    }
    bool copied = true;
    if (parser.isSet(copyPlain))
        copied = copyModule(folder, parser.value(copyPlain), [&](const QString& destination) {
                     folder.copyPlainTo(destination);
                 }) && copied;
    if (parser.isSet(copyScrambled))
        copied = copyModule(folder, parser.value(copyScrambled), [&](const QString& destination) {
                     folder.copyTo(destination, true);
                 }) && copied;
    return copied ? 0 : 1;
}

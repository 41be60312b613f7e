// tessaro_iomodule_check: loads one IO-module folder, prints the package, configuration and
// folder messages and how the module is stored, and on request copies it plain or scrambled.
// Exits 0 only when the folder holds a valid module (and every requested copy ran).
#include "io_modules/io_module_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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
    if (parser.isSet(copyPlain))
        folder.copyPlainTo(parser.value(copyPlain));
    if (parser.isSet(copyScrambled))
        folder.copyTo(parser.value(copyScrambled), true);
    return 0;
}

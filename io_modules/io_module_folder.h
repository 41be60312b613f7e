// IoModuleFolder: the folder of one IO module, loaded and judged as a whole. `load` reads
// "package.json" and the configuration file it names (each plain or scrambled as its name
// followed by ".dat"), checks every script, icon and template name they reference, and fills an
// `IoModule` record and three lists of messages. A valid folder can then be copied, plain or
// scrambled, file by file. The owner sets `path` (and `libraryPath`, the shared library folder
// for scripts named "libs/...") before the first load. Names read from the package are confined
// to the module folder and the library folder: one that leaves them is refused and never read,
// written or copied.
#pragma once

#include "model/io_m_configuration.h"
#include "model/io_m_package.h"
#include "model/io_module.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

class IoModuleFolder
{
public:
    enum class ScriptStorage : int { Invalid = 0, Plain = 1, Mixed = 2, Scrambled = 3 };

    // Checks and reads the folder once; a load that stops at a missing folder or package file
    // may be repeated.
    void load();
    bool isValid() const;
    // Invalid unless valid; otherwise how the description, configuration and scripts are stored.
    ScriptStorage scriptStorage() const;

    // True when the folder holds `name`, or (with `scrambled` set) its ".dat" form; else the
    // message is appended.
    static bool checkFilePresent(const QDir& folder, const QString& name, const QString& message,
                                 bool& scrambled, QStringList& errors);

    // Copies the module's files (and only those) below `destination`; with `scramble` the
    // description, configuration and scripts arrive in ".dat" form.
    void copyTo(const QString& destination, bool scramble) const;
    // Copies the module's files below `destination`, every scrambled one in plain form.
    void copyPlainTo(const QString& destination) const;

    // A "libs/" name inside the shared library folder: libs/json.lua is json/json.lua.
    static QString mapLibraryPath(const QString& name);
    // Matched against the last suffix, case-sensitively.
    static bool isRecognisedImage(const QString& name);

    QString path;
    QString packageFile;
    QString configFile;
    QString readmeFile;
    QString instanceMainFile;
    QString moduleMainFile;
    std::set<QString> iconFiles;
    std::set<QString> sourceFiles;
    IoModule module;
    QStringList configurationErrors;
    QStringList packageErrors;
    QStringList folderErrors;
    std::int32_t loaded = 0;
    QString libraryPath;

private:
    IoMPackage readPackage(const QDir& folder, const QString& fileName, bool scrambled,
                           QStringList& packageList, QStringList& folderList) const;
    IoMConfiguration readConfiguration(const QDir& folder, const QString& fileName, bool scrambled,
                                       const SoftwareVersion& apiVersion,
                                       QStringList& configurationList,
                                       QStringList& folderList) const;

    // The referenced-file checks; every fault is one message in `errors`.
    QString checkScript(const QDir& folder, const QString& name, QStringList& errors) const;
    std::set<QString> checkScripts(const QDir& folder, const std::set<QString>& names,
                                   QStringList& errors) const;
    bool checkScriptPresent(const QDir& folder, const QString& name, bool& scrambled,
                            QStringList& errors) const;
    static bool checkLuaSuffix(const QString& name, QStringList& errors);
    void compileScript(const QDir& folder, const QString& name, bool scrambled,
                       QStringList& errors) const;
    QString resolveScriptPath(const QDir& folder, const QString& name, bool scrambled) const;
    std::set<QString> checkIcons(const QDir& folder, const IoMConfiguration& configuration,
                                 const QString& configName, QStringList& errors) const;
    static void unscrambleIcons(const std::set<QString>& icons, const QDir& folder);
    static void checkDuplicateNames(const IoMConfiguration& configuration, std::uint32_t key,
                                    const QString& kindWord, QStringList& errors);

    // False, after the message naming `specifiedIn`, when the name is absolute or leads (after
    // cleaning, through links, and for "libs/" names also inside the library folder) out of the
    // folders it may come from.
    bool checkConfined(const QDir& folder, const QString& name, const QString& specifiedIn,
                       QStringList& errors) const;
    QDir libraryFolder() const;

    // The module's files in copy order, with whether each is a script-like file that may be
    // scrambled (description, configuration, scripts).
    std::vector<std::pair<QString, bool>> filesInCopyOrder() const;
};

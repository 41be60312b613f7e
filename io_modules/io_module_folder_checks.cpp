// The checks of the files that a module's description and configuration reference: scripts
// (present, named as Lua files, compilable without running), icons (present, a known image
// format), unique template names, and the confinement of every such name to its folders.
#include "io_modules/io_module_folder.h"

#include "io_modules/io_m_scrambled_copies.h"
#include "io_modules/io_m_script_loader.h"

#include <QFileInfo>
#include <QObject>

#include <lua.hpp>

namespace {

const QString descriptionName = QStringLiteral("package.json");

// Whether `absolutePath` lies below `canonicalRoot` once cleaned and with the links of its
// longest existing leading part resolved (the rest cannot be a link yet).
bool liesBelow(const QString& canonicalRoot, const QString& absolutePath)
{
    QString existing = QDir::cleanPath(absolutePath);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return false;
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QString resolved = QDir::cleanPath(canonical + rest);
    return resolved.startsWith(canonicalRoot + QLatin1Char('/'));
}

bool staysInside(const QDir& root, const QString& name)
{
    const QString canonicalRoot = QFileInfo(root.absolutePath()).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return false;
    const QString file = root.absoluteFilePath(name);
    // The ".dat" form is what gets read when the plain one is missing: a link there counts too.
    return liesBelow(canonicalRoot, file) && liesBelow(canonicalRoot, scrambledName(file));
}

struct UnluaState
{
    lua_State* L;
    UnluaState() : L(luaL_newstate()) {}
    ~UnluaState() { lua_close(L); }
    UnluaState(const UnluaState&) = delete;
    UnluaState& operator=(const UnluaState&) = delete;
};

} // namespace

QDir IoModuleFolder::libraryFolder() const
{
    return QDir(libraryPath);
}

QString IoModuleFolder::mapLibraryPath(const QString& name)
{
    const QString prefix = QStringLiteral("libs/");
    if (!name.startsWith(prefix))
        return name;
    const QString rest = name.mid(prefix.size());
    const int point = rest.indexOf(QLatin1Char('.'));
    const QString stem = point < 0 ? rest : rest.left(point);
    return stem + QLatin1Char('/') + rest;
}

bool IoModuleFolder::isRecognisedImage(const QString& name)
{
    static const QStringList formats{
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("ppm"), QStringLiteral("pgm"),  QStringLiteral("pbm"),
        QStringLiteral("xbm"), QStringLiteral("xpm"), QStringLiteral("svg")};
    return formats.contains(QFileInfo(name).suffix());
}

bool IoModuleFolder::checkConfined(const QDir& folder, const QString& name,
                                   const QString& specifiedIn, QStringList& errors) const
{
    if (name.isEmpty())
        return true;
    bool inside = !QDir::isAbsolutePath(name) && staysInside(folder, name);
    if (inside && name.startsWith(QLatin1String("libs/"))) {
        const QString mapped = mapLibraryPath(name);
        inside = !QDir::isAbsolutePath(mapped) && staysInside(libraryFolder(), mapped);
    }
    if (!inside)
        errors.append(QObject::tr("File path %1 specified in %2 is outside the IO module directory")
                          .arg(name, specifiedIn));
    return inside;
}

QString IoModuleFolder::checkScript(const QDir& folder, const QString& name,
                                    QStringList& errors) const
{
    if (!checkConfined(folder, name, descriptionName, errors))
        return name;
    bool scrambled = false;
    const bool present = checkScriptPresent(folder, name, scrambled, errors);
    const bool luaName = checkLuaSuffix(name, errors);
    if (present && luaName)
        compileScript(folder, name, scrambled, errors);
    return scrambled ? scrambledName(name) : name;
}

std::set<QString> IoModuleFolder::checkScripts(const QDir& folder, const std::set<QString>& names,
                                               QStringList& errors) const
{
    std::set<QString> resolved;
    for (const QString& name : names)
        resolved.insert(checkScript(folder, name, errors));
    return resolved;
}

bool IoModuleFolder::checkScriptPresent(const QDir& folder, const QString& name, bool& scrambled,
                                        QStringList& errors) const
{
    scrambled = false;
    if (!name.isEmpty() && folder.exists(name))
        return true;
    if (!name.isEmpty() && folder.exists(scrambledName(name))) {
        scrambled = true;
        return true;
    }
    if (!name.isEmpty() && libraryFolder().exists(mapLibraryPath(name)))
        return true;
    errors.append(
        QObject::tr("Lua script at path %1 specified in %2 does not exist in the directory")
            .arg(name, descriptionName));
    return false;
}

bool IoModuleFolder::checkLuaSuffix(const QString& name, QStringList& errors)
{
    if (QFileInfo(name).completeSuffix() == QLatin1String("lua"))
        return true;
    errors.append(QObject::tr("Lua script at path %1 specified in %2 is not a lua file")
                      .arg(name, descriptionName));
    return false;
}

QString IoModuleFolder::resolveScriptPath(const QDir& folder, const QString& name,
                                          bool scrambled) const
{
    const QString candidate = folder.absoluteFilePath(scrambled ? scrambledName(name) : name);
    if (!libraryPath.isEmpty() && !QFileInfo::exists(candidate)) {
        const QString library = libraryFolder().absoluteFilePath(mapLibraryPath(name));
        if (QFileInfo::exists(library))
            return library;
    }
    return candidate;
}

void IoModuleFolder::compileScript(const QDir& folder, const QString& name, bool scrambled,
                                   QStringList& errors) const
{
    const QString file = resolveScriptPath(folder, name, scrambled);
    UnluaState state;
    QByteArray contents;
    QString error;
    if (!loadScriptFile(file, scrambled, state.L, contents, error, QFileInfo(file).fileName()))
        errors.append(QObject::tr("Error parsing Lua script at path %1 specified in %2. [%3]")
                          .arg(name, descriptionName, error));
}

std::set<QString> IoModuleFolder::checkIcons(const QDir& folder,
                                             const IoMConfiguration& configuration,
                                             const QString& configName, QStringList& errors) const
{
    std::set<QString> icons;
    const auto present = [&](const QString& icon) {
        return folder.exists(icon) || folder.exists(scrambledName(icon));
    };
    const std::pair<std::uint32_t, const char*> kinds[] = {
        {16, "Trigger"}, {17, "Condition"}, {18, "Action"}};
    for (const auto& [key, word] : kinds) {
        const auto found = configuration.templates().find(key);
        if (found == configuration.templates().end())
            continue;
        for (const IoMTriggerConditionActionTemplate& item : found->second) {
            if (item.icon.isEmpty())
                continue;
            if (!isRecognisedImage(item.icon))
                errors.append(
                    QObject::tr("For %1 named %2, icon is not in a recognised image format")
                        .arg(QLatin1String(word), item.name));
            if (!checkConfined(folder, item.icon, configName, errors))
                continue;
            if (present(item.icon))
                icons.insert(item.icon);
            else
                errors.append(QObject::tr("For %1 named %2, no icon exists at the path specified")
                                  .arg(QLatin1String(word), item.name));
        }
    }
    const QString& moduleIcon = configuration.icon();
    if (moduleIcon.isEmpty())
        return icons;
    if (!isRecognisedImage(moduleIcon))
        errors.append(QObject::tr("Module icon is not in a recognised image format"));
    else if (!checkConfined(folder, moduleIcon, configName, errors))
        return icons;
    else if (present(moduleIcon))
        icons.insert(moduleIcon);
    else
        errors.append(QObject::tr("Module icon does not exist at the specified path"));
    return icons;
}

void IoModuleFolder::unscrambleIcons(const std::set<QString>& icons, const QDir& folder)
{
    for (const QString& icon : icons) {
        const QString stored = folder.absoluteFilePath(scrambledName(icon));
        if (!QFileInfo::exists(stored))
            continue;
        // The ".dat" form goes only once its plain content is safely in place.
        if (writePlainCopy(stored, folder.absoluteFilePath(icon)))
            QFile::remove(stored);
    }
}

void IoModuleFolder::checkDuplicateNames(const IoMConfiguration& configuration, std::uint32_t key,
                                         const QString& kindWord, QStringList& errors)
{
    const auto found = configuration.templates().find(key);
    if (found == configuration.templates().end())
        return;
    std::set<QString> seen;
    std::set<QString> repeated;
    for (const IoMTriggerConditionActionTemplate& item : found->second) {
        if (!seen.insert(item.name).second)
            repeated.insert(item.name);
    }
    for (const QString& name : repeated)
        errors.append(QObject::tr("%1 name %2 is used more than once").arg(kindWord, name));
}

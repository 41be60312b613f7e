// Copying a loaded module's own files, and only those, into another folder.
#include "io_modules/io_module_folder.h"

#include "io_modules/io_m_scrambled_copies.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The target of `name` below `destination`, its folder made; empty when the name would lead out
// of the destination.
QString copyTarget(const QDir& destination, const QString& name)
{
    const QString target = QDir::cleanPath(destination.absoluteFilePath(name));
    if (QDir::isAbsolutePath(name) ||
        !target.startsWith(QDir::cleanPath(destination.absolutePath()) + QLatin1Char('/')))
        return QString();
    QDir().mkpath(QFileInfo(target).path());
    return target;
}

} // namespace

std::vector<std::pair<QString, bool>> IoModuleFolder::filesInCopyOrder() const
{
    std::vector<std::pair<QString, bool>> files{
        {packageFile, true}, {configFile, true}, {instanceMainFile, true}};
    if (!moduleMainFile.isEmpty())
        files.emplace_back(moduleMainFile, true);
    if (!readmeFile.isEmpty())
        files.emplace_back(readmeFile, false);
    for (const QString& source : sourceFiles)
        files.emplace_back(source, true);
    for (const QString& icon : iconFiles)
        files.emplace_back(icon, false);
    return files;
}

void IoModuleFolder::copyTo(const QString& destination, bool scramble) const
{
    const QDir folder(path);
    const QDir target(destination);
    QStringList ignored; // refused names were reported by the load
    for (const auto& [name, script] : filesInCopyOrder()) {
        const QString to = copyTarget(target, name);
        if (to.isEmpty() || !checkConfined(folder, name, name, ignored))
            continue;
        const QString from = folder.absoluteFilePath(name);
        if (script)
            copyFile(from, to, scramble);
        else
            QFile::copy(from, to);
    }
}

void IoModuleFolder::copyPlainTo(const QString& destination) const
{
    const QDir folder(path);
    const QDir target(destination);
    QStringList ignored; // refused names were reported by the load
    for (const auto& [name, script] : filesInCopyOrder()) {
        const QString to = copyTarget(target, name);
        if (to.isEmpty() || !checkConfined(folder, name, name, ignored))
            continue;
        const QString from = folder.absoluteFilePath(name);
        if (to.endsWith(QLatin1String(".dat")))
            writePlainCopy(from, to.left(to.size() - 4));
        else
            QFile::copy(from, to);
    }
}

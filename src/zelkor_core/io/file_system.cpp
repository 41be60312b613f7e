#include "zelkor_core/io/file_system.h"

#include "zelkor_core/assertions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void reportRelativePath(const char* text, const QString& path, unsigned line)
{
    reportError(QString::fromLatin1(text).arg(path).toStdString(), line,
                ZelkorDetail::sourcePath(__FILE__));
}

const QRegularExpression& forbiddenCharacters()
{
    static const QRegularExpression expression(QStringLiteral("[\\\\/\\?\\|\\*\\^<>:\"]"));
    return expression;
}

// Every kind of entry, symbolic links (also dangling ones) included, never followed.
constexpr QDir::Filters allEntries =
    QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool linkStatus(const QString& path, struct stat& status)
{
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Adds write permission for the owner when it is missing; puts the old mode back if the removal
// still fails, so no permission bit is lost.
bool removeFile(const QString& path, const struct stat& status)
{
    const QByteArray name = QFile::encodeName(path);
    const bool madeWritable = S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR) &&
                              ::chmod(name.constData(), status.st_mode | S_IWUSR) == 0;
    if (::unlink(name.constData()) == 0)
        return true;
    if (madeWritable)
        ::chmod(name.constData(), status.st_mode & 07777);
    return false;
}

bool deleteFolder(const QString& path, bool keepFolder)
{
    QDir dir(path);
    const QStringList entries = dir.entryList(allEntries, QDir::Unsorted);
    for (const QString& entry : entries) {
        if (!deletePath(path + QLatin1Char('/') + entry, false))
            return false;
    }
    return keepFolder || dir.rmdir(path);
}

bool copyLink(const QString& source, const QString& destination)
{
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length =
        ::readlink(QFile::encodeName(source).constData(), target.data(), target.size() - 1);
    if (length < 0)
        return false;
    target[size_t(length)] = '\0';
    return ::symlink(target.data(), QFile::encodeName(destination).constData()) == 0;
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool copyFolder(const QString& source, const QString& destination, bool stopOnError)
{
    if (isSameOrInside(QDir::cleanPath(destination), QDir::cleanPath(source)))
        return false;
    if (!QDir(source).mkpath(destination))
        return false;
    // Symbolic links in the parents could still place the destination inside the source.
    if (isSameOrInside(QFileInfo(destination).canonicalFilePath(),
                       QFileInfo(source).canonicalFilePath()))
        return false;
    const QStringList entries = QDir(source).entryList(allEntries, QDir::Unsorted);
    for (const QString& entry : entries) {
        const bool copied = copyPath(source + QLatin1Char('/') + entry,
                                     destination + QLatin1Char('/') + entry, true);
        if (!copied && stopOnError)
            return false;
    }
    return true;
}

#ifdef Q_OS_MACOS
QString finderEscaped(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    path.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return path;
}
#endif

} // namespace

bool deletePath(const QString& path, bool keepFolder)
{
    if (QDir::isRelativePath(path)) {
        reportRelativePath("Tried to delete non-absolute path %1", path, __LINE__);
        return false;
    }
    // Without a trailing "/" a link to a folder is seen as the link, not as the folder.
    const QString cleaned = QDir::cleanPath(path);
    struct stat status;
    if (!linkStatus(cleaned, status))
        return false;
    if (S_ISDIR(status.st_mode))
        return deleteFolder(cleaned, keepFolder);
    return removeFile(cleaned, status);
}

bool copyPath(const QString& sourcePath, const QString& destinationPath, bool stopOnError)
{
    const QString source = QDir::cleanPath(sourcePath);
    const QString destination = QDir::cleanPath(destinationPath);
    if (QDir::isRelativePath(source) || QDir::isRelativePath(destination)) {
        reportRelativePath("Tried to copy non-absolute path %1",
                           QDir::isRelativePath(source) ? sourcePath : destinationPath, __LINE__);
        return false;
    }
    struct stat status;
    if (!linkStatus(source, status))
        return false;
    if (S_ISLNK(status.st_mode))
        return copyLink(source, destination);
    if (S_ISDIR(status.st_mode))
        return copyFolder(source, destination, stopOnError);
    if (!S_ISREG(status.st_mode))
        return false; // devices, pipes and sockets are not copied
    struct stat existing;
    if (linkStatus(destination, existing))
        return false; // never replaced, not even a dangling link
    return QFile::copy(source, destination);
}

QString makeUniqueFolder(const QString& baseName, const QString& parentFolder)
{
    const QDir parent(parentFolder.isNull() ? QDir::tempPath() : parentFolder);
    // Bounded so that a broken file system cannot keep the loop going for ever.
    for (int n = -1; n < 1000000; ++n) {
        const QString name = n < 0 ? baseName : baseName + QString::number(n);
        const QString path = parent.absoluteFilePath(name);
        struct stat status;
        if (linkStatus(path, status))
            continue;
        if (!parent.mkdir(name))
            return QString();
        return QDir::cleanPath(path);
    }
    return QString();
}

bool isValidFileName(const QString& name)
{
    return !name.contains(forbiddenCharacters());
}

QString& sanitiseFileName(QString& name, QChar replacement)
{
    name.replace(forbiddenCharacters(), QString(replacement));
    if (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

void revealInFinder(const QString& path)
{
#ifdef Q_OS_MACOS
    const QStringList script{
        QStringLiteral("tell application \"Finder\""), QStringLiteral("activate"),
        QStringLiteral("select POSIX file \"") + finderEscaped(path) + QLatin1Char('"'),
        QStringLiteral("end tell")};
    QStringList arguments;
    for (const QString& line : script)
        arguments << QStringLiteral("-e") << line;
    QProcess::startDetached(QStringLiteral("osascript"), arguments);
#else
    // The freedesktop file-manager interface selects the file; without it, open its folder.
    const QString url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    const QStringList arguments{QStringLiteral("--session"),
                                QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                QStringLiteral("--type=method_call"),
                                QStringLiteral("/org/freedesktop/FileManager1"),
                                QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                                QStringLiteral("array:string:") + url,
                                QStringLiteral("string:")};
    if (!QProcess::startDetached(QStringLiteral("dbus-send"), arguments))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
#endif
}

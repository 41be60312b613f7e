#include "zelkor_core/io/file_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVector>

namespace {

const QRegularExpression& invalidCharacterRuns()
{
    static const QRegularExpression expression(QStringLiteral("[^0-9a-zA-Z\\._-]+"));
    return expression;
}

// Indexed by QFileDevice::FileError (NoError .. CopyError).
const char* const errorTexts[] = {
    QT_TRANSLATE_NOOP("FileUtils", "No error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when reading from the file"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when writing to the file"),
    QT_TRANSLATE_NOOP("FileUtils", "A fatal error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "Out of resources"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be opened"),
    QT_TRANSLATE_NOOP("FileUtils", "The operation was aborted"),
    QT_TRANSLATE_NOOP("FileUtils", "A timeout occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An unspecified error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be removed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be renamed"),
    QT_TRANSLATE_NOOP("FileUtils", "The position in the file could not be changed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be resized"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be accessed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be copied"),
};
constexpr int errorTextCount = int(sizeof(errorTexts) / sizeof(errorTexts[0]));

// Translated once, on first use (the translators are installed by then).
const QVector<QString>& translatedErrorTexts()
{
    static const QVector<QString> texts = [] {
        QVector<QString> result;
        for (const char* text : errorTexts)
            result.append(QCoreApplication::translate("FileUtils", text));
        return result;
    }();
    return texts;
}

// A dangling symbolic link counts as existing: its name is taken.
bool nameTaken(const QString& path)
{
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Enough for any real folder; keeps the search finite on a broken file system.
constexpr int maxCandidates = 1000000;

} // namespace

namespace FileUtils {

bool hasInvalidCharacters(const QString& name)
{
    return name.contains(invalidCharacterRuns());
}

void replaceInvalidCharacters(QString& name, const QString& replacement)
{
    name.replace(invalidCharacterRuns(), replacement);
}

QString uniqueFileName(const QString& baseName, const QString& suffix, const QString& folder)
{
    QString extension;
    if (!suffix.isEmpty())
        extension = suffix.startsWith(QLatin1Char('.')) ? suffix : QLatin1Char('.') + suffix;
    const QString first = baseName + extension;
    const QDir dir(folder);
    if (!dir.exists())
        return first;
    const QString base = dir.absolutePath() + QLatin1Char('/');
    if (!nameTaken(base + first))
        return first;
    for (int n = 1; n < maxCandidates; ++n) {
        const QString candidate =
            baseName + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
        if (!nameTaken(base + candidate))
            return candidate;
    }
    return QString();
}

QString errorString(int code)
{
    if (code >= 0 && code < errorTextCount)
        return translatedErrorTexts().at(code);
    return QCoreApplication::translate("FileUtils", "Unknown error");
}

bool commitSaveFile(QSaveFile& file, QString* errorText)
{
    if (!file.flush()) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    if (file.commit())
        return true;
    if (errorText)
        *errorText = file.errorString();
    return false;
}

} // namespace FileUtils

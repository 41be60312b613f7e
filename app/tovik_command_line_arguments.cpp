#include "app/tovik_command_line_arguments.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QCommandLineOption hiddenOption(const QStringList& names, const QString& description,
                                const QString& valueName)
{
    QCommandLineOption option(names, description, valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

} // namespace

TovikCommandLineArguments::TovikCommandLineArguments(const QCoreApplication& application)
    : TovikCommandLineArguments()
{
    m_callerFolder = QDir::currentPath();
    m_parser.process(application);
}

TovikCommandLineArguments::TovikCommandLineArguments()
    : m_developer({QStringLiteral("d"), QStringLiteral("developer")}, tr("Enable developer mode.")),
      m_language(QStringList{QStringLiteral("lang")}, tr("An IETF BCP 47 language tag e.g. en-GB."),
                 QStringLiteral("tag")),
      m_flavour(hiddenOption({QStringLiteral("f"), QStringLiteral("flavour")},
                             tr("Enable flavour <flavour>."), QStringLiteral("flavour"))),
      m_themeRcc(hiddenOption({QStringLiteral("theme_rcc")},
                              tr("<path> to theme override RCC file."), QStringLiteral("path")))
{
    declare();
}

void TovikCommandLineArguments::declare()
{
    m_parser.addHelpOption();
    m_parser.addOption(m_developer);
    m_parser.addOption(m_language);
    m_parser.addOption(m_flavour);
    m_parser.addOption(m_themeRcc);
    m_parser.addPositionalArgument(QStringLiteral("project"), tr("Project file to open."),
                                   QString());
}

bool TovikCommandLineArguments::parse(const QStringList& arguments)
{
    m_callerFolder = QDir::currentPath();
    return m_parser.parse(arguments);
}

bool TovikCommandLineArguments::isDeveloper() const
{
    return m_parser.isSet(m_developer);
}

QString TovikCommandLineArguments::languageTag() const
{
    if (!m_parser.isSet(m_language))
        return QString();
    return m_parser.value(m_language).replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString TovikCommandLineArguments::flavourName() const
{
    return m_parser.value(m_flavour);
}

QString TovikCommandLineArguments::themeRccPath() const
{
    return absolutePath(m_parser.value(m_themeRcc));
}

QString TovikCommandLineArguments::projectPath() const
{
    const QStringList positional = m_parser.positionalArguments();
    return positional.isEmpty() ? QString() : absolutePath(positional.first());
}

QString TovikCommandLineArguments::absolutePath(const QString& path) const
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    // One spelling per file ("./Office.tsproj" and "Office.tsproj" alike), since the working
    // folder's name and the recent-files list are derived from the path. The folder part is
    // resolved by the file system as written, so that ".." after a symbolic link means what it
    // means to the shell; the file name stays as the caller gave it.
    const QString joined = m_callerFolder + QLatin1Char('/') + path;
    const int slash = joined.lastIndexOf(QLatin1Char('/'));
    const QString name = joined.mid(slash + 1);
    const QString folder = QFileInfo(joined.left(slash + 1)).canonicalFilePath();
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return QDir::cleanPath(joined);
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

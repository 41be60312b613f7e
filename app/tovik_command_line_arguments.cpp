#include "app/tovik_command_line_arguments.h"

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
    return m_parser.value(m_themeRcc);
}

QString TovikCommandLineArguments::projectPath() const
{
    const QStringList positional = m_parser.positionalArguments();
    return positional.isEmpty() ? QString() : positional.first();
}

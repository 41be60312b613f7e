// The program's command line: the developer switch, the language tag, the hidden flavour and
// theme override options and the project file to open. Built on the stack by the application
// object, read once and dropped; processing prints help or a parse error and ends the process
// the standard way. The paths it answers are absolute, resolved against the folder that was
// current when the arguments were parsed: the launch makes the application's folder current
// before the project opens, so a name relative to the caller's folder would otherwise miss.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

class TovikCommandLineArguments
{
    Q_DECLARE_TR_FUNCTIONS(TovikCommandLineArguments)

public:
    // Declares the options and processes the application's arguments.
    explicit TovikCommandLineArguments(const QCoreApplication& application);
    // Declares the options and parses the given arguments (the program name first) without
    // ending the process; false with errorText() on a parse error.
    TovikCommandLineArguments();
    bool parse(const QStringList& arguments);

    bool isDeveloper() const;
    // The "lang" value with every "-" replaced by "_"; empty when absent.
    QString languageTag() const;
    QString flavourName() const;
    // The "theme_rcc" value as an absolute path; empty when absent or empty.
    QString themeRccPath() const;
    // The first positional argument as an absolute path; empty when there is none.
    QString projectPath() const;

    QString helpText() const { return m_parser.helpText(); }
    QString errorText() const { return m_parser.errorText(); }

private:
    void declare();
    QString absolutePath(const QString& path) const;

    QCommandLineOption m_developer;
    QCommandLineOption m_language;
    QCommandLineOption m_flavour;
    QCommandLineOption m_themeRcc;
    QCommandLineParser m_parser;
    // The current folder at parse time, against which relative paths are resolved.
    QString m_callerFolder;
};

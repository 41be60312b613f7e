// The value checks of the package parsers judged by independent implementations: Python's re
// module with the same IPv4 and version patterns, and pcre2test compiling the validator texts.
#include "io_modules/io_m_json_parser_base.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "protocols/python_script.h"
#include "qt_text_printers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct PeerProbe final : IoMJsonParserBase<int>
{
    void parseObject(const QJsonObject&, int&, QStringList&) override {}
};

// Runs python3 with script, the texts on standard input one per line; one output line each.
QStringList pythonJudges(const QString& script, const QStringList& texts)
{
    const QString python = systemPython();
    if (python.isEmpty())
        return {};
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script});
    process.write((texts.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QString randomOctet(std::mt19937& random)
{
    switch (random() % 6) {
    case 0:
        return QString::number(random() % 400);
    case 1:
        return QString::number(random() % 256).rightJustified(3, '0');
    case 2:
        return QString::number(random() % 10).rightJustified(2, '0');
    case 3:
        return QString::number(random() % 256);
    case 4:
        return random() % 2 ? QStringLiteral("") : QStringLiteral("1a");
    default:
        return QString::number(random() % 256) +
               (random() % 2 ? QStringLiteral(" ") : QStringLiteral("0"));
    }
}

} // namespace

TEST(IoMJsonPeerTest, PythonReAgreesOnIpAddresses)
{
    std::mt19937 random(169);
    QStringList texts;
    for (int i = 0; i < 200; ++i) {
        QStringList octets;
        const int count = i % 10 == 0 ? 3 + int(random() % 3) : 4;
        for (int j = 0; j < count; ++j)
            octets << randomOctet(random);
        texts << octets.join(i % 17 == 0 ? QLatin1Char(',') : QLatin1Char('.'));
    }
    const QStringList judged = pythonJudges(
        QStringLiteral("import re, sys\n"
                       "o = r'(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)'\n"
                       "p = re.compile('^' + o + r'\\.' + o + r'\\.' + o + r'\\.' + o + '$')\n"
                       "for line in sys.stdin.read().split('\\n')[:-1]:\n"
                       "    print(1 if p.search(line) else 0)\n"),
        texts);
    if (judged.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(judged.size(), texts.size());
    PeerProbe probe;
    int accepted = 0;
    for (int i = 0; i < texts.size(); ++i) {
        QStringList errors;
        const bool ours =
            !probe.checkIpAddress(texts[i], QLatin1String("default"), errors).isNull();
        EXPECT_EQ(ours, judged[i] == "1") << texts[i].toStdString();
        accepted += ours;
    }
    // The sample holds both kinds.
    EXPECT_GT(accepted, 20);
    EXPECT_LT(accepted, 180);
}

TEST(IoMJsonPeerTest, PythonReAgreesOnSoftwareVersions)
{
    std::mt19937 random(2017);
    const char* const suffixes[] = {"", " RC1", ".BETA2", " DEBUG3", " rc1", " RC", "-RC1", "."};
    QStringList texts = {"0.0", "0.1", "2", "2.1.4", "2.7 RC1", "0.0.0 RC1", "1.2.3.4", " 1.2"};
    for (int i = 0; i < 192; ++i) {
        QString text = QString::number(random() % 3) + '.' + QString::number(random() % 3);
        if (random() % 2)
            text += '.' + QString::number(random() % 3);
        text += QLatin1String(suffixes[random() % 8]);
        texts << text;
    }
    const QStringList judged = pythonJudges(
        QStringLiteral(
            "import re, sys\n"
            "p = re.compile(r'\\A(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:[ .](RC|BETA|DEBUG)(\\d+))?\\Z')\n"
            "for line in sys.stdin.read().split('\\n')[:-1]:\n"
            "    m = p.match(line)\n"
            "    ok = m is not None and any(int(g or 0) for g in m.groups()[:3])\n"
            "    print(1 if ok else 0)\n"),
        texts);
    if (judged.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(judged.size(), texts.size());
    PeerProbe probe;
    for (int i = 0; i < texts.size(); ++i) {
        QStringList errors;
        const bool ours =
            !probe.checkSoftwareVersion(texts[i], QLatin1String("version"), errors).isNull();
        EXPECT_EQ(ours, judged[i] == "1") << texts[i].toStdString();
        EXPECT_EQ(errors.isEmpty(), ours);
    }
}

TEST(IoMJsonPeerTest, Pcre2testAgreesOnValidators)
{
    const QString pcre2test = QStandardPaths::findExecutable(QStringLiteral("pcre2test"));
    if (pcre2test.isEmpty())
        GTEST_SKIP() << "pcre2test is not installed (pcre2-utils)";
    const QStringList patterns = {"[0-9]+",      "(",
                                  "a{2,1}",      "(?<n>a)\\k<n>",
                                  "\\p{Lu}+",    "[z-a]",
                                  "x**",         "(?i)ab",
                                  "a)",          "[[:alpha:]]",
                                  "a\\d",        "(?P<1>a)",
                                  "a{,3}",       "\\d{3}-\\d{4}",
                                  "(?<=a+)b",    "[^]]",
                                  "*a",          "é+",
                                  "\\x{110000}", "(a|b"};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile input(dir.filePath("patterns.txt"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    // Qt compiles in UTF mode; pcre2test does so with the utf modifier.
    for (const QString& pattern : patterns)
        input.write(("/" + pattern + "/utf\n\n").toUtf8());
    input.close();
    QProcess process;
    process.start(pcre2test, {input.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // Each pattern line is echoed; a refused one is followed by "Failed: ...".
    QList<bool> judged;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith('/'))
            continue;
        judged << !(i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("Failed:")));
    }
    ASSERT_EQ(judged.size(), patterns.size());
    PeerProbe probe;
    for (int i = 0; i < patterns.size(); ++i) {
        QStringList errors;
        EXPECT_EQ(probe.checkRegex(patterns[i], QLatin1String("validator"), errors), judged[i])
            << patterns[i].toStdString();
    }
}

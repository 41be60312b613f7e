// The translation tools must find every display text under its context and disambiguation, so
// that a translation file can name them: runs lupdate over the display-text sources.
#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using TranslationEntry = std::tuple<QString, QString, QString>; // context, source, comment

// The entries of a translation file; those with plural forms also go to numerus.
std::set<TranslationEntry> readTranslationFile(const QString& path,
                                               std::set<TranslationEntry>* numerus = nullptr)
{
    std::set<TranslationEntry> entries;
    bool plural = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context, source, comment;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() && !xml.isEndElement())
            continue;
        const QStringRef name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message")) {
                source.clear(), comment.clear();
                plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (name == QLatin1String("source"))
                source = xml.readElementText();
            else if (name == QLatin1String("comment"))
                comment = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entries.insert({context, source, comment});
            if (plural && numerus)
                numerus->insert({context, source, comment});
        }
    }
    return entries;
}

} // namespace

TEST(DisplayTextTranslations, DisplayTextSourcesListTheirContextsAndDisambiguations)
{
    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    if (lupdate.isEmpty())
        GTEST_SKIP() << "lupdate is not installed";
    const QDir root(QString::fromUtf8(zelkorTestDataDir()) + QStringLiteral("/../.."));
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString tsFile = output.filePath(QStringLiteral("display_texts.ts"));
    QProcess process;
    process.start(lupdate, {QStringLiteral("-silent"),
                            root.filePath(QStringLiteral("model/object_display_names.cpp")),
                            root.filePath(QStringLiteral("model/enumeration_names.cpp")),
                            root.filePath(QStringLiteral("model/tag_set.cpp")),
                            QStringLiteral("-ts"), tsFile});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const std::set<TranslationEntry> entries = readTranslationFile(tsFile);
    ASSERT_GT(entries.size(), 50u) << QFile::exists(tsFile);

    const struct
    {
        const char* context;
        const char* source;
        const char* comment;
    } expected[] = {
        {"QObject", "Group %1", ""},
        {"QObject", "Project Space", ""},
        {"QObject", "Off", ""},
        {"QObject", "Off (%1)", ""},
        {"QObject", "Custom %1", ""},
        {"QObject", "Unnamed Folder", ""},
        {"QObject", "Recordings", ""},
        {"QObject", "Page Switcher %1", ""},
        {"QObject", "pressed", ""},
        {"QObject", "Signal lost", ""},
        {"QObject", "Clicked", ""},
        {"QObject", "Controller API", ""},
        {"QObject", "Pixel Matrix", ""},
        {"QObject", "Linear", "Contour type"},
        {"QObject", "Perlin Noise", "Contour type"},
        {"QObject", "Sawtooth", "Contour repeat"},
        {"QObject", "None", "Contour repeat"},
        {"QObject", "On Release", "Text Change Behaviour"},
        {"QObject", "None", "Content Target Property name"},
        {"QObject", "Unknown", "Content Target Property name"},
        {"QObject", ", Repeat Count %1", ""},
        {"QObject", ", Angle %1, Repeat Style %2", ""},
        {"QObject", ", Repeat Style %1", ""},
        {"QObject", ", Seed %1", ""},
        {"QObject", ", X Scale %1, Y Scale %2, Depth %3, Seed %4", ""},
        {"QObject", "Bilinear", "Contour type"},
        {"QObject", "Triangle", "Contour repeat"},
        {"QObject", "Immediately", "Text Change Behaviour"},
        {"QObject", "Rotation", "Content Target Property name"},
        {"QObject", "Blur", "Content Target Property name"},
        {"QObject", "No signal", ""},
        {"QObject", "Signal found", ""},
        {"QObject", "Remote DALI %1", ""},
        {"QObject", "Remote DMX %1", ""},
        {"QObject", "Trigger Script %1", ""},
        {"QObject", "Unnamed preset", ""},
        {"QObject", "decrement", ""},
        {"TagSet::Type", "Custom", ""},
        {"TagSet::Type", "Daylight", ""},
        {"TagSet::Type", "Orlume Output", ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(entries.count({QString::fromLatin1(e.context), QString::fromLatin1(e.source),
                                 QString::fromLatin1(e.comment)}),
                  1u)
            << e.context << " / " << e.source << " / " << e.comment;
}

// The target-key, universe and capacity texts are found under "QObject" by the translation
// tools; the "(s)" phrases and the "You can only create" message carry plural forms.
TEST(DisplayTextTranslations, TargetKeyOutputAndCapacityTextsAreListed)
{
    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    if (lupdate.isEmpty())
        GTEST_SKIP() << "lupdate is not installed";
    const QDir root(QString::fromUtf8(zelkorTestDataDir()) + QStringLiteral("/../.."));
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString tsFile = output.filePath(QStringLiteral("target_and_output_texts.ts"));
    QProcess process;
    process.start(lupdate, {QStringLiteral("-silent"),
                            root.filePath(QStringLiteral("model/target_key_texts.cpp")),
                            root.filePath(QStringLiteral("output/universe_display_texts.cpp")),
                            root.filePath(QStringLiteral("operations/capacity_refusal_texts.cpp")),
                            QStringLiteral("-ts"), tsFile});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::set<TranslationEntry> numerus;
    const std::set<TranslationEntry> entries = readTranslationFile(tsFile, &numerus);

    const struct
    {
        const char* source;
        const char* comment;
        bool plural;
    } expected[] = {
        {"Scenes", "", false},
        {"Adjustments", "", false},
        {"All Fixtures", "", false},
        {"Simulation Audio", "", false},
        {"Audio", "", false},
        {"%1 audio", "", false},
        {"Unknown", "Patch point name", false},
        {"Unknown", "", false},
        {"None", "", false},
        {"%1 Net %2 Sub-Net %3 Universe %4", "", false},
        {"No power supply assigned", "", false},
        {"%1 (port %2)", "", false},
        {"No remote device assigned", "", false},
        {"%1 (%2 port %3)", "", false},
        {"%1 universe %2", "", false},
        {"There is insufficient capacity to create %1.", "", false},
        {"You cannot create any more %1 in this project.", "", false},
        {"You can only create %1 more %2 in this project.", "", true},
        {"the fixture(s)", "", true},
        {"fixture(s)", "", true},
        {"the remote devices(s)", "", true},
        {"the power supplies", "", true},
        {"eDMX pass-through bus(es)", "", true},
    };
    for (const auto& e : expected) {
        const TranslationEntry entry{QStringLiteral("QObject"), QString::fromLatin1(e.source),
                                     QString::fromLatin1(e.comment)};
        EXPECT_EQ(entries.count(entry), 1u) << e.source << " / " << e.comment;
        EXPECT_EQ(numerus.count(entry), e.plural ? 1u : 0u) << e.source;
    }
}

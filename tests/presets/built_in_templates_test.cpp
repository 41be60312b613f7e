#include "preset_test_support.h"
#include "protocols/python_script.h"

#include "programming/presets/media_preset_template.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using PresetTemplates::builtInTemplates;

TEST(BuiltInTemplates, TheTableHoldsFiftyOneClassesInNameOrder)
{
    const auto& table = builtInTemplates();
    ASSERT_EQ(table.size(), 51u);
    std::set<QUuid> uuids;
    for (std::size_t row = 0; row < table.size(); ++row) {
        SCOPED_TRACE(table[row].className);
        if (row > 0)
            EXPECT_LT(std::strcmp(table[row - 1].className, table[row].className), 0);
        EXPECT_TRUE(QByteArray(table[row].className).endsWith("PresetTemplate"));
        const QUuid& uuid = PresetTemplates::builtInTemplateUuid(int(row));
        EXPECT_FALSE(uuid.isNull());
        EXPECT_TRUE(uuids.insert(uuid).second);
        // Not of the static-scene form, so no built-in is taken for a scene.
        EXPECT_EQ(presetNumberFromUuid(uuid), -1);
        EXPECT_EQ(PresetTemplates::builtInTemplateRow(table[row].className), int(row));
        EXPECT_TRUE(PresetTemplates::isBuiltInTemplateUuid(uuid));
    }
    const struct
    {
        int row;
        const char* className;
        const char* name;
        TimelineElType type;
    } samples[] = {
        {0, "AcidSymmetryPresetTemplate", "Acid Symmetry", Chase2DPresetType},
        {11, "ColourSequencePresetTemplate", "Colour Sequence", ChasePresetType},
        {24, "NebulaPresetTemplate", "Nebula", FlickerPresetType},
        {27, "OutbreakPresetTemplate", "Outbreak", FirefliesPresetType},
        {40, "SingleColourPresetTemplate", "Single Colour", ColourPresetType},
        {48, "WhitePresetTemplate", "White", WhitePresetType},
        {50, "YinYangPresetTemplate", "Yin Yang", Wave2DPresetType},
    };
    for (const auto& c : samples) {
        EXPECT_STREQ(table[std::size_t(c.row)].className, c.className);
        EXPECT_EQ(PresetTemplates::builtInTemplateName(c.row), c.name);
        EXPECT_EQ(table[std::size_t(c.row)].elementType, c.type);
    }
    EXPECT_EQ(PresetTemplates::builtInTemplateRow("MediaPresetTemplate"), -1);
    EXPECT_TRUE(PresetTemplates::builtInTemplateUuid(51).isNull());
    EXPECT_TRUE(PresetTemplates::builtInTemplateName(-1).isEmpty());
    EXPECT_FALSE(PresetTemplates::isBuiltInTemplateUuid(QUuid()));
}

// Python's uuid module reads the 51 texts to the same sixteen bytes.
TEST(BuiltInTemplates, TheUuidTextsParseAsPythonParsesThem)
{
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QStringList arguments{"-c", "import sys, uuid\n"
                                "for text in sys.argv[1:]:\n"
                                "    print(uuid.UUID(text).hex)\n"};
    for (const auto& entry : builtInTemplates())
        arguments << QString::fromLatin1(entry.uuid);
    QProcess python;
    python.start(systemPython(), arguments);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 51);
    for (int row = 0; row < 51; ++row)
        EXPECT_EQ(PresetTemplates::builtInTemplateUuid(row).toRfc4122().toHex(),
                  lines[row].trimmed())
            << builtInTemplates()[std::size_t(row)].className;
}

QString translatedWipeName()
{
    return PresetTemplates::builtInTemplateName(
        PresetTemplates::builtInTemplateRow("WipePresetTemplate"));
}

// Texts translated through a catalogue compiled by lrelease: the template names in the
// context of their class, labels and items in "PresetTemplates".
TEST(BuiltInTemplates, TranslationsFollowTheirContexts)
{
    if (QStandardPaths::findExecutable("lrelease").isEmpty())
        GTEST_SKIP() << "lrelease is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("presets_fr.ts");
    QFile ts(source);
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context><name>WipePresetTemplate</name>
<message><source>Wipe</source><translation>Balayage</translation></message>
</context>
<context><name>PresetTemplates</name>
<message><source>Repeat count</source><translation>Nombre de répétitions</translation></message>
<message><source>Bounce</source><translation>Rebond</translation></message>
<message><source>Wave</source><translation>Onde</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString compiled = dir.filePath("presets_fr.qm");
    QProcess lrelease;
    lrelease.start("lrelease", {"-silent", source, "-qm", compiled});
    ASSERT_TRUE(lrelease.waitForFinished(60000));
    ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();

    PresetTest::TestLibrary library;
    const QUuid wipe = PresetTemplates::builtInTemplateUuid(49);
    library.addPresetTemplate(PresetTemplates::Library::Entry(
        wipe,
        std::make_unique<PresetTemplates::ConcreteFactory<PresetTest::WaveTemplate, QString (&)()>>(
            translatedWipeName, wipe)));
    EXPECT_EQ(library.entries()[0].name(), "Wipe");

    QTranslator translator;
    ASSERT_TRUE(translator.load(compiled));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString name = library.entries()[0].name();
    const QString label = PresetTemplates::presetPropertyKindName(14);
    const QStringList tags = library.entries()[0].tags();
    MediaMetaDataProvider provider;
    const MediaPresetTemplate media(library, QUuid::createUuid(), 1, provider);
    const auto& items = std::get<PresetTemplates::DiscreteProperty>(media.getProperties()[0]).items;
    const QString bounce = QCoreApplication::translate("PresetTemplates", items[2].text);
    // The same text in another context stays untranslated.
    const QString otherContext = QCoreApplication::translate("AcidSymmetryPresetTemplate", "Wipe");
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(name, "Balayage");
    EXPECT_EQ(label, QString::fromUtf8("Nombre de répétitions"));
    EXPECT_EQ(tags, (QStringList{"Onde", "Abstract"}));
    EXPECT_EQ(bounce, "Rebond");
    EXPECT_EQ(otherContext, "Wipe");
    EXPECT_EQ(library.entries()[0].name(), "Wipe");
}

} // namespace

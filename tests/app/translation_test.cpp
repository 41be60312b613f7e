// The translator choice: the command-line tag, then the language preference, then the system
// locale, then British English; re-chosen when the preference or the system locale changes.
// The translations are made here (lrelease, rcc) and registered under ":/i18n" for each test;
// the same resource file serves as a theme override file.
#include "program_source_folders.h"

#include "app_run.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "zelkor_aws/multipart_upload_handle.h"
#include "zelkor_aws/single_part_upload_handle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// File tag -> translation of "Save Project".
const std::vector<std::pair<QString, QString>> translations = {
    {QStringLiteral("en_US"), QStringLiteral("Save Project (US)")},
    {QStringLiteral("en_GB"), QStringLiteral("Save Project (GB)")},
    {QStringLiteral("de"), QStringLiteral("Projekt speichern")},
};

bool run(const QString& program, const QStringList& arguments, QString& errors)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        errors +=
            program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

class TranslationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
        const QString rcc = QStandardPaths::findExecutable(QStringLiteral("rcc"));
        if (lrelease.isEmpty() || rcc.isEmpty())
            GTEST_SKIP() << "lrelease and rcc (Qt's tools) are needed to make translations";
        ASSERT_TRUE(m_folder.isValid());
        QString qrc = QStringLiteral("<RCC><qresource prefix=\"/i18n\">");
        QString errors;
        for (const auto& entry : translations) {
            const QString base = m_folder.filePath(QStringLiteral("lang.") + entry.first);
            QFile ts(base + QStringLiteral(".ts"));
            ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
            ts.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                    "<TS version=\"2.1\"><context><name>TovikApp</name>"
                                    "<message><source>Save Project</source>"
                                    "<translation>%1</translation></message></context></TS>\n")
                         .arg(entry.second)
                         .toUtf8());
            ts.close();
            ASSERT_TRUE(run(lrelease,
                            {QStringLiteral("-silent"), base + QStringLiteral(".ts"),
                             QStringLiteral("-qm"), base + QStringLiteral(".qm")},
                            errors))
                << errors.toStdString();
            qrc += QStringLiteral("<file>lang.%1.qm</file>").arg(entry.first);
        }
        qrc += QStringLiteral("</qresource></RCC>\n");
        QFile qrcFile(m_folder.filePath(QStringLiteral("i18n.qrc")));
        ASSERT_TRUE(qrcFile.open(QIODevice::WriteOnly));
        qrcFile.write(qrc.toUtf8());
        qrcFile.close();
        m_rcc = m_folder.filePath(QStringLiteral("i18n.rcc"));
        ASSERT_TRUE(
            run(rcc, {QStringLiteral("-binary"), qrcFile.fileName(), QStringLiteral("-o"), m_rcc},
                errors))
            << errors.toStdString();
        ASSERT_TRUE(QResource::registerResource(m_rcc));
        m_registered = true;
        m_locale = QLocale();
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        if (m_registered)
            QResource::unregisterResource(m_rcc);
    }

    QTemporaryDir m_folder;
    QString m_rcc;
    bool m_registered = false;
    QLocale m_locale;
};

TEST_F(TranslationTest, TheCommandLineTagChoosesItsFile)
{
    AppRun app({QStringLiteral("--lang"), QStringLiteral("en-US")});
    ASSERT_TRUE(app.waitForLaunch());
    EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Save Project (US)"));
}

TEST_F(TranslationTest, ATagWithoutFileFallsBackToTheSystemLocaleThenBritishEnglish)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        AppRun app({QStringLiteral("--lang"), QStringLiteral("fr-FR")});
        ASSERT_TRUE(app.waitForLaunch());
        EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Projekt speichern"));
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    AppRun app({QStringLiteral("--lang"), QStringLiteral("fr-FR")});
    ASSERT_TRUE(app.waitForLaunch());
    EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Save Project (GB)"));
}

TEST_F(TranslationTest, ThePreferenceAndALocaleChangeReinstallTheTranslator)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    AppRun app({});
    ASSERT_TRUE(app.waitForLaunch());
    TovikPreferences& preferences = app.app->engine()->preferences();
    const QVariant saved = preferences.value(TovikPreferences::Language);
    preferences.setValue(TovikPreferences::Language, QStringLiteral("en-US"));
    EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Save Project (US)"));
    preferences.setValue(TovikPreferences::Language, QString());
    EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Save Project (GB)"));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(app.app.get(), &change);
    EXPECT_EQ(app.app->text(ZelkorApp::SaveProjectText), QStringLiteral("Projekt speichern"));
    preferences.setValue(TovikPreferences::Language, saved);
}

} // namespace

namespace {

// The theme override file is a developer's tool: without developer mode it is not registered.
TEST_F(TranslationTest, TheThemeOverrideNeedsDeveloperMode)
{
    AppRun app({QStringLiteral("--theme_rcc"), m_rcc});
    ASSERT_TRUE(app.waitForLaunch());
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/lang.de.qm")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/theme/i18n/lang.de.qm")));
}

} // namespace

namespace {

// Where the build puts the program's translation files.
QString builtTranslationFolder()
{
    return QFileInfo(AppRun::programPath()).dir().absoluteFilePath(QStringLiteral("i18n"));
}

// Loads one of the program's built translation files ("lang.en_GB", ...).
bool loadBuilt(QTranslator& translator, const QString& file)
{
    return translator.load(file, builtTranslationFolder(), QString(), QStringLiteral(".qm"));
}

// The translation files the build makes for the program (bundled there under ":/i18n"): British
// English is the source language and changes nothing, US English spells the American way.
TEST(TovikAppTranslations, TheBuiltFilesLoadAndUsEnglishSpellsTheAmericanWay)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    QTranslator british;
    ASSERT_TRUE(loadBuilt(british, QStringLiteral("lang.en_GB")));
    EXPECT_TRUE(british.translate("ColourPickerDialog", "Colour Picker").isEmpty());

    QTranslator american;
    ASSERT_TRUE(loadBuilt(american, QStringLiteral("lang.en_US")));
    const std::vector<std::tuple<const char*, const char*, const char*, QString>> table = {
        {"ColourPickerDialog", "Colour Picker", nullptr, QStringLiteral("Color Picker")},
        {"QObject", "Database not initialised", nullptr,
         QStringLiteral("Database not initialized")},
        {"FixtureLibrary", "Fixture file has an unrecognised extension", nullptr,
         QStringLiteral("Fixture file has an unrecognized extension")},
        {"ColourSequencePresetTemplate", "Colour Sequence", nullptr,
         QStringLiteral("Color Sequence")},
        {"SecurityInitialisationPage", "%1 is uninitialised.", nullptr,
         QStringLiteral("%1 is uninitialized.")},
        {"ConfigureNodeChecklistPage", "The security has been initialised.", nullptr,
         QStringLiteral("The security has been initialized.")},
        {"PrepareControllerHelperModule", "Initialising security...", nullptr,
         QStringLiteral("Initializing security...")},
        // A text without British spelling is left to the source.
        {"TovikCommandLineArguments", "Enable developer mode.", nullptr, QString()},
    };
    for (const auto& row : table)
        EXPECT_EQ(american.translate(std::get<0>(row), std::get<1>(row), std::get<2>(row)),
                  std::get<3>(row))
            << std::get<1>(row);
}

// A cancelled cloud upload reads "Canceled" in US English: the upload classes translate under
// their own names, the contexts that the translation file gives their texts.
TEST(TovikAppTranslations, ACancelledUploadReadsAsUsEnglish)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTranslator american;
    ASSERT_TRUE(loadBuilt(american, QStringLiteral("lang.en_US")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&american));
    EXPECT_EQ(ZelkorS3::SinglePartUploadHandle::tr("Cancelled"), QStringLiteral("Canceled"));
    EXPECT_EQ(ZelkorS3::MultipartUploadHandle::tr("Cancelled"), QStringLiteral("Canceled"));
}

// Counts read in English in both files: one universe, two universes, never "universe(s)", and
// the controller's user accounts, the devices online on the Network tab and the RDM devices
// discovered likewise, with no "Tessaro Control(s)" when none is online; and the location page
// speaks of daylight saving time.
TEST(TovikAppTranslations, CountsAndTheLocationPageReadAsEnglish)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    struct Row
    {
        const char* context;
        const char* source;
        int count;
        QString shown;
    };
    const std::vector<Row> table = {
        {"SelectProtocolHelperPage", "%n universe(s)", 1, QStringLiteral("%n universe")},
        {"SelectProtocolHelperPage", "%n universe(s)", 2, QStringLiteral("%n universes")},
        {"SelectProtocolHelperPage", "%n universe(s)", 0, QStringLiteral("%n universes")},
        {"ConfigureControllerMenuPage", "%n user account(s)", 1, QStringLiteral("%n user account")},
        {"ConfigureControllerMenuPage", "%n user account(s)", 2,
         QStringLiteral("%n user accounts")},
        {"NodeUserEditor", "%1 already has the maximum number of %n user account(s).", 16,
         QStringLiteral("%1 already has the maximum number of %n user accounts.")},
        {"DownloadProjectControllerPage", "No %1(s) online.", -1, QStringLiteral("No %1s online.")},
        {"DeviceItemDelegate", "%n device(s) online", 2, QStringLiteral("%n devices online")},
        {"GroupPropertyModel", "Select the fixtures in the group(s)", 1,
         QStringLiteral("Select the fixtures in the group")},
        {"RdmDiscoveredDevicesPage", "%n device(s) discovered.", 1,
         QStringLiteral("%n device discovered.")},
        {"RdmDiscoveryDeviceInterface", "%n device(s) discovered.", 3,
         QStringLiteral("%n devices discovered.")},
        {"SetLocationHelperMenuPage",
         "The location is used to calculate sunrise, sunset and daylight savings.", -1,
         QStringLiteral(
             "The location is used to calculate sunrise, sunset and daylight saving time.")},
    };
    for (const char* file : {"lang.en_GB", "lang.en_US"}) {
        QTranslator translator;
        ASSERT_TRUE(loadBuilt(translator, QString::fromLatin1(file)));
        for (const Row& row : table)
            EXPECT_EQ(translator.translate(row.context, row.source, nullptr, row.count), row.shown)
                << file << ": " << row.source << " with " << row.count;
    }
}

// The length units' texts are spelt the American way; British English names them its own way,
// and US English leaves them to the source.
TEST(TovikAppTranslations, BritishEnglishNamesTheLengthUnitsInMetres)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    QTranslator british;
    ASSERT_TRUE(loadBuilt(british, QStringLiteral("lang.en_GB")));
    QTranslator american;
    ASSERT_TRUE(loadBuilt(american, QStringLiteral("lang.en_US")));
    const std::vector<std::pair<const char*, QString>> units = {
        {"Millimeters", QStringLiteral("Millimetres")},
        {"Centimeters", QStringLiteral("Centimetres")},
        {"Meters", QStringLiteral("Metres")},
    };
    for (const auto& [source, british_text] : units) {
        EXPECT_EQ(british.translate("Zelkor::LengthUnit", source), british_text) << source;
        EXPECT_TRUE(american.translate("Zelkor::LengthUnit", source).isEmpty()) << source;
    }
}

// A text of the program's sources as Qt's own extractor finds it.
struct SourceText
{
    QByteArray context;
    QByteArray source;
    bool counted = false;
};

// Reads every translatable text of the program's sources with lupdate (false where it cannot).
bool extractSourceTexts(std::vector<SourceText>& texts, QString& errors)
{
    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    if (lupdate.isEmpty()) {
        errors = QStringLiteral("lupdate (Qt's tools) is needed to read the texts from the sources");
        return false;
    }
    const QDir root(QStringLiteral(APP_TESTS_SOURCE_DIR "/../.."));
    // The include folders let the extractor see the classes' namespaces, which are part of
    // their translation contexts.
    QStringList arguments = {QStringLiteral("-silent"),
                             QStringLiteral("-locations"),
                             QStringLiteral("none"),
                             QStringLiteral("-I"),
                             root.absolutePath(),
                             QStringLiteral("-I"),
                             root.absoluteFilePath(QStringLiteral("src"))};
    arguments << programSourceFolders(root);
    // The shipped touch themes' QML is the program's own text too: a station shows it.
    arguments << root.absoluteFilePath(QStringLiteral("resources/touch_themes"));
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return false;
    const QString extracted = temporary.filePath(QStringLiteral("all.ts"));
    arguments << QStringLiteral("-ts") << extracted;
    if (!run(lupdate, arguments, errors))
        return false;

    QFile file(extracted);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    QString context;
    bool counted = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QLatin1String("message")) {
            counted = reader.attributes().value(QStringLiteral("numerus")) == QLatin1String("yes");
        } else if (reader.name() == QLatin1String("source")) {
            texts.push_back({context.toUtf8(), reader.readElementText().toUtf8(), counted});
        }
    }
    errors = reader.errorString();
    // A broken run would find next to nothing.
    return !reader.hasError() && texts.size() > 1000;
}

// Every counted text of the program reads as English in both files: one channel, two channels,
// never "channel(s)" or "is/are". The texts are read from the sources, so a counted text added
// later without its English forms fails here, the capacity refusals' counts included.
TEST(TovikAppTranslations, EveryCountedTextReadsAsEnglish)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    std::vector<SourceText> texts;
    QString errors;
    ASSERT_TRUE(extractSourceTexts(texts, errors)) << errors.toStdString();
    std::size_t counted = 0;
    for (const char* name : {"lang.en_GB", "lang.en_US"}) {
        QTranslator translator;
        ASSERT_TRUE(loadBuilt(translator, QString::fromLatin1(name)));
        for (const SourceText& text : texts) {
            if (!text.counted)
                continue;
            ++counted;
            const QString one = translator.translate(text.context, text.source, nullptr, 1);
            const QString two = translator.translate(text.context, text.source, nullptr, 2);
            const auto unfinished = [](const QString& shown) {
                return shown.isEmpty() || shown.contains(QLatin1String("(s)")) ||
                       shown.contains(QLatin1String("(es)")) ||
                       shown.contains(QLatin1String("is/are")) ||
                       shown.contains(QLatin1String("/these"));
            };
            EXPECT_FALSE(unfinished(one))
                << name << ": " << text.context.constData() << ": " << text.source.constData()
                << " for one";
            EXPECT_FALSE(unfinished(two))
                << name << ": " << text.context.constData() << ": " << text.source.constData()
                << " for two";
            // A sentence whose count only says which form its noun takes reads alike for both.
            const QString source = QString::fromUtf8(text.source);
            if (source.contains(QLatin1String("%n")) || source.contains(QLatin1String("(s)")) ||
                source.contains(QLatin1String("(es)")))
                EXPECT_NE(one, two) << name << ": " << text.context.constData() << ": "
                                    << text.source.constData();
        }
    }
    EXPECT_GT(counted, 80u);
}

// Expects every text of the sources that the pattern finds (but those kept as they are) to show
// through the built translation file without it; answers how many texts were checked.
std::size_t expectEveryTextSpelledWithout(const char* file, const QRegularExpression& foreign,
                                          const QStringList& kept)
{
    std::vector<SourceText> texts;
    QString errors;
    EXPECT_TRUE(extractSourceTexts(texts, errors)) << errors.toStdString();
    QTranslator translator;
    EXPECT_TRUE(loadBuilt(translator, QString::fromLatin1(file)));
    std::size_t checked = 0;
    for (const SourceText& text : texts) {
        const QString source = QString::fromUtf8(text.source);
        if (kept.contains(source) || !foreign.match(source).hasMatch())
            continue;
        ++checked;
        const QString shown =
            translator.translate(text.context, text.source, nullptr, text.counted ? 2 : -1);
        EXPECT_FALSE(shown.isEmpty() || foreign.match(shown).hasMatch())
            << file << ": " << text.context.constData() << ": " << text.source.constData()
            << " shows as " << shown.toStdString();
    }
    return checked;
}

// US English spells every text of the program the American way, not only some of them: no
// "Colour" beside "Color", and a rotation runs "Counterclockwise".
TEST(TovikAppTranslations, UsEnglishSpellsEveryTextTheAmericanWay)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    const QRegularExpression british(
        QStringLiteral("colour|behaviour|initialis|recognis|randomis|organis|licence|customis|"
                       "programme|cancelled|centre|\\bgrey|favour|neighbour|analys|catalogue|"
                       "anticlockwise"),
        QRegularExpression::CaseInsensitiveOption);
    EXPECT_GT(expectEveryTextSpelledWithout("lang.en_US", british, {}), 100u);
}

// British English spells every text the British way where its source is American: "Align centre",
// as the length units' "Metres". "Help Center" is the name of the program's help and keeps it.
TEST(TovikAppTranslations, BritishEnglishSpellsEveryTextTheBritishWay)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    const QRegularExpression american(
        QStringLiteral("\\bcolor|behavior|\\bcenter|initializ|recogniz|randomiz|organiz|"
                       "customiz|analyz|\\bgray|\\bfavor|\\b(milli|centi)?meters?\\b|canceled"),
        QRegularExpression::CaseInsensitiveOption);
    EXPECT_GE(expectEveryTextSpelledWithout("lang.en_GB", american,
                                            {QStringLiteral("Help Center")}),
              5u);
}

} // namespace

// The media import's capacity refusal counts the free clips in English in both files: "1 more
// piece", "2 more pieces", never "piece(s)".
TEST(TovikAppTranslations, TheMediaCapacityRefusalCountsThePiecesInEnglish)
{
    if (!QFileInfo::exists(builtTranslationFolder()))
        GTEST_SKIP() << "the program's translations are not built";
    const char* const source = "You can only add %n more piece(s) of media in this project.";
    for (const char* file : {"lang.en_GB", "lang.en_US"}) {
        QTranslator translator;
        ASSERT_TRUE(loadBuilt(translator, QString::fromLatin1(file)));
        EXPECT_EQ(translator.translate("QObject", source, nullptr, 1),
                  QStringLiteral("You can only add %n more piece of media in this project."))
            << file;
        EXPECT_EQ(translator.translate("QObject", source, nullptr, 2),
                  QStringLiteral("You can only add %n more pieces of media in this project."))
            << file;
    }
}

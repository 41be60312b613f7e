// Whole packages read as the package loader reads them: "package.json" behind its file prefix,
// then the configuration file it names under its declared API version. Each fixture folder holds
// the messages expected, one a line, in "messages.txt".
#include "io_modules/io_m_configuration_parser.h"
#include "io_modules/io_m_package_parser.h"

#include "iomodule_json_fuzz_entries.h"

#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct LoadedPackage
{
    IoMPackage package;
    IoMConfiguration configuration;
    QStringList errors;
};

LoadedPackage loadFixture(const QString& name)
{
    const QDir dir(testDataPath(QStringLiteral("io_modules/packages/") + name));
    LoadedPackage loaded;
    IoMPackageParser packageParser;
    packageParser.errorPrefix = QStringLiteral("package.json: ");
    packageParser.parse(QJsonDocument::fromJson(readAll(dir.filePath("package.json"))).object(),
                        loaded.package, loaded.errors);
    IoMConfigurationParser configurationParser(loaded.package.ioModuleApiVersion);
    configurationParser.errorPrefix = loaded.package.config + QStringLiteral(": ");
    configurationParser.parse(
        QJsonDocument::fromJson(readAll(dir.filePath(loaded.package.config))).object(),
        loaded.configuration, loaded.errors);
    return loaded;
}

int runFuzzEntry(const QByteArray& bytes)
{
    return fuzzIoModuleJson(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            std::size_t(bytes.size()));
}

} // namespace

TEST(IoMPackageFixtureTest, MessagesMatchTheGoldenFiles)
{
    const QDir packages(testDataPath(QStringLiteral("io_modules/packages")));
    const QStringList names = packages.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        const LoadedPackage loaded = loadFixture(name);
        const QString golden =
            QString::fromUtf8(readAll(packages.filePath(name + "/messages.txt")));
        EXPECT_EQ(loaded.errors, golden.split('\n', Qt::SkipEmptyParts)) << name.toStdString();
    }
}

TEST(IoMPackageFixtureTest, ValidPackageFillsTheRecords)
{
    const LoadedPackage loaded = loadFixture(QStringLiteral("valid_27"));
    ASSERT_TRUE(loaded.errors.isEmpty());
    const IoMConfiguration& conf = loaded.configuration;
    ASSERT_EQ(conf.instanceProperties().size(), 7u);
    const auto* spin = conf.instanceProperties()[0].editor.paramsOf<IoMSpinboxParams>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->base, 16);
    EXPECT_EQ(spin->specialValueText, "none");
    const auto* mode = conf.instanceProperties()[3].editor.paramsOf<IoMDropdownParams>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->defaultIndex, 1);
    EXPECT_EQ(mode->items[1].value, QVariant(QStringLiteral("s")));
    const auto* channels =
        conf.instanceProperties()[6].editor.paramsOf<IoMMultipleDropdownParams>();
    ASSERT_NE(channels, nullptr);
    EXPECT_TRUE(channels->allowAny);
    EXPECT_EQ(channels->defaults.size(), 2u);
    EXPECT_TRUE(channels->defaults.test(1));
    EXPECT_EQ(conf.moduleProperties()[1].type, IoMPropertyTemplate::UniverseKey);
    EXPECT_TRUE(conf.templates().at(17)[0].properties[0].variablesEnabled);
    EXPECT_FALSE(conf.templates().at(18)[0].properties[0].variablesEnabled);
    EXPECT_EQ(conf.instanceStatusVariables()[1].label(), "errors");
    EXPECT_TRUE(conf.triggersCanMatchAnyInstance());
    EXPECT_EQ(loaded.package.sources.size(), 2u);
    EXPECT_EQ(loaded.package.author.url, QUrl("https://example.org"));
}

TEST(IoMPackageFixtureTest, FuzzEntryRunsTheCorpusAndItsMutations)
{
    QStringList files;
    const QDir corpus(testDataPath(QStringLiteral("io_modules/fuzz_corpus")));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name))
        files << corpus.filePath(name);
    const QDir packages(testDataPath(QStringLiteral("io_modules/packages")));
    for (const QString& name : packages.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& file : QDir(packages.filePath(name)).entryList({"*.json"}, QDir::Files))
            files << packages.filePath(name + '/' + file);
    ASSERT_GE(files.size(), 10);
    std::uint32_t random = 169;
    const auto next = [&random] {
        random = random * 1103515245u + 12345u;
        return random >> 8;
    };
    for (const QString& path : files) {
        const QByteArray bytes = readAll(path);
        ASSERT_FALSE(bytes.isEmpty()) << path.toStdString();
        EXPECT_EQ(runFuzzEntry(bytes), 0) << path.toStdString();
        for (int round = 0; round < 50; ++round) {
            QByteArray mutated = bytes;
            for (int flips = 1 + int(next() % 3); flips > 0; --flips)
                mutated[int(next() % std::uint32_t(mutated.size()))] = "{}[],:\"0a- "[next() % 12];
            EXPECT_EQ(runFuzzEntry(mutated), 0) << path.toStdString() << " round " << round;
        }
    }
}

// The template store: file names, the start-up load into the library, saves that fail.
#include "fixture_template_test_support.h"

#include "fixture_library/fixture_template_store.h"

#include <QDir>
#include <QFileInfo>

using namespace TemplateTest;

namespace {

class FixtureTemplateStoreTest : public FixtureTemplateTest
{
protected:
    QString folder() const { return folders.path(QStringLiteral("user/Fixture Templates")); }

    FixtureTemplateParameters panel(const QString& name) const
    {
        FixtureTemplateParameters parameters;
        parameters.sourceKey = LibraryTest::rgbKey;
        parameters.name = name;
        parameters.uuid = QUuid::createUuid();
        parameters.array.setSize(3, 2);
        parameters.patchMode = FixtureTemplateParameters::PointCountGiven;
        parameters.elementsPerPoint = 6;
        parameters.pointCount = 1;
        return parameters;
    }

    QString save(const FixtureTemplateParameters& parameters, const QString& path = QString(),
                 QString* error = nullptr) const
    {
        return saveFixtureTemplate(library.get(), parameters, path, folder(), error);
    }

    static QString fileName(const QString& path) { return QFileInfo(path).fileName(); }
};

TEST_F(FixtureTemplateStoreTest, TheFolderIsInsideTheUserLibrary)
{
    EXPECT_EQ(fixtureTemplatesFolder(QStringLiteral("/home/u/Documents/Veloran Controls/Tessaro")),
              QStringLiteral("/home/u/Documents/Veloran Controls/Tessaro/Fixture Templates"));
}

TEST_F(FixtureTemplateStoreTest, NewFilesTakeTheFirstFreeName)
{
    EXPECT_EQ(fileName(save(panel(QStringLiteral("Strip")))), QStringLiteral("Strip.xml"));
    EXPECT_EQ(fileName(save(panel(QStringLiteral("Strip")))), QStringLiteral("Strip_1.xml"));
    EXPECT_EQ(fileName(save(panel(QStringLiteral("Strip")))), QStringLiteral("Strip_2.xml"));
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/Strip.xml")));
    EXPECT_EQ(fileName(save(panel(QStringLiteral("Strip")))), QStringLiteral("Strip.xml"));
    // A name never leaves the folder.
    const QString path = save(panel(QStringLiteral("../up/Strip")));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder()).absolutePath());
}

TEST_F(FixtureTemplateStoreTest, SavedTemplatesLoadBack)
{
    const FixtureTemplateParameters original = panel(QStringLiteral("Panel"));
    const QString path = save(original);
    ASSERT_FALSE(path.isEmpty());
    const FixtureTemplateParameters back = loadFixtureTemplate(path, library.get());
    EXPECT_EQ(back.uuid, original.uuid);
    EXPECT_EQ(back.name, original.name);
    EXPECT_EQ(back.array, original.array);
    EXPECT_EQ(back.sourceKey, original.sourceKey);

    // Written in place over the same path.
    FixtureTemplateParameters renamed = original;
    renamed.name = QStringLiteral("Renamed");
    EXPECT_EQ(save(renamed, path), path);
    EXPECT_EQ(loadFixtureTemplate(path, library.get()).name, QStringLiteral("Renamed"));
}

TEST_F(FixtureTemplateStoreTest, BadCornersAndDirectionsAreRefusedBeforeWriting)
{
    for (const std::uint32_t order : {0u, 5u}) {
        FixtureTemplateParameters parameters = panel(QStringLiteral("Bad"));
        parameters.array.setStartCorner(order == 0 ? 9 : 0);
        parameters.array.setOrder(order);
        QString error;
        EXPECT_TRUE(save(parameters, QString(), &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/Bad.xml")));
    }
    // An existing file is left as it was.
    const QString path = save(panel(QStringLiteral("Kept")));
    const QByteArray before = TestFiles::readFile(path);
    FixtureTemplateParameters parameters = panel(QStringLiteral("Kept"));
    parameters.array.setStartCorner(4);
    EXPECT_TRUE(save(parameters, path).isEmpty());
    EXPECT_EQ(TestFiles::readFile(path), before);
}

TEST_F(FixtureTemplateStoreTest, SavesThatCannotWriteAnswerAnEmptyPath)
{
    // The folder's place is taken by a file.
    const QString blocked = folders.write(QStringLiteral("blocked"), "file");
    QString error;
    EXPECT_TRUE(
        saveFixtureTemplate(library.get(), panel(QStringLiteral("P")), QString(), blocked, &error)
            .isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The file's folder does not exist.
    EXPECT_TRUE(save(panel(QStringLiteral("P")), folders.path(QStringLiteral("none/P.xml")), &error)
                    .isEmpty());
    EXPECT_EQ(error, QStringLiteral("Error: cannot open destination file"));
}

TEST_F(FixtureTemplateStoreTest, AFileThatCannotBeOpenedGivesTheDefaultRecord)
{
    const FixtureTemplateParameters record =
        loadFixtureTemplate(folders.path(QStringLiteral("missing.xml")), library.get());
    EXPECT_FALSE(record.sourceKey.isValid());
    EXPECT_TRUE(record.uuid.isNull());
    EXPECT_EQ(record.elementWidth, 0u);
    EXPECT_EQ(record.array.columns(), 0u);
    EXPECT_EQ(record.array.cellCount(), 0u);
    EXPECT_EQ(record.spacing, FixtureTemplateParameters::unset);
    EXPECT_EQ(record.patchMode, 1u);
    EXPECT_EQ(record.pointCount, 1u);
    FixtureTemplateBuilder builder;
    EXPECT_FALSE(loadFixtureTemplateInto(folders.path(QStringLiteral("missing.xml")), library.get(),
                                         builder));
}

TEST_F(FixtureTemplateStoreTest, LoadingHandsEveryTemplateToTheLibrary)
{
    loadFixtureTemplates(*library, folder());
    const FixtureTemplateParameters b = panel(QStringLiteral("B"));
    const FixtureTemplateParameters a = panel(QStringLiteral("a"));
    ASSERT_FALSE(save(b).isEmpty());
    ASSERT_FALSE(save(a).isEmpty());
    loadFixtureTemplates(*library, folder());
    // In case-insensitive name order: a first, so it takes the first free model id.
    const FixtureModel* first = library->findFixtureModelByUuid(a.uuid);
    const FixtureModel* second = library->findFixtureModelByUuid(b.uuid);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->spec().key, FixtureModelKey(800, 0, 0));
    EXPECT_EQ(second->spec().key, FixtureModelKey(800, 1, 0));
}

TEST_F(FixtureTemplateStoreTest, ATemplateWithoutUuidIsRewrittenInPlace)
{
    const QString path = folder() + QStringLiteral("/Old.xml");
    TestFiles::writeFile(path, "<?xml version=\"1.0\"?>\n"
                               "<FixtureTemplate name=\"Old\" sourceKey=\"fmk:0/13/0\">\n"
                               "<ArrayParameters><Dimensions width=\"2\" height=\"1\"/>"
                               "</ArrayParameters></FixtureTemplate>\n");
    loadFixtureTemplates(*library, folder());
    const QString text = QString::fromUtf8(TestFiles::readFile(path));
    EXPECT_TRUE(text.contains(QStringLiteral("<?StreamVersion 3?>")));
    const FixtureTemplateParameters back = loadFixtureTemplate(path, library.get());
    ASSERT_FALSE(back.uuid.isNull());
    const FixtureModel* model = library->findFixtureModelByUuid(back.uuid);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->elements().size(), 2u);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 1);
}

// A malformed file keeps its content: only files read whole are rewritten.
TEST_F(FixtureTemplateStoreTest, AMalformedTemplateIsNotOverwritten)
{
    const QByteArray truncated =
        "<?xml version=\"1.0\"?>\n<FixtureTemplate name=\"Cut\" sourceKey=\"fmk:0/13/0\">\n<Arr";
    const QString broken = TestFiles::writeFile(folder() + QStringLiteral("/Cut.xml"), truncated);
    const QString notXml =
        TestFiles::writeFile(folder() + QStringLiteral("/Notes.xml"), "plain text");
    loadFixtureTemplates(*library, folder());
    EXPECT_EQ(TestFiles::readFile(broken), truncated);
    EXPECT_EQ(TestFiles::readFile(notXml), QByteArray("plain text"));
}

TEST_F(FixtureTemplateStoreTest, AMissingFolderLoadsNothing)
{
    const std::size_t before = library->entries().size();
    loadFixtureTemplates(*library, folders.path(QStringLiteral("nowhere")));
    loadFixtureTemplates(*library, QString());
    EXPECT_EQ(library->entries().size(), before);
}

} // namespace

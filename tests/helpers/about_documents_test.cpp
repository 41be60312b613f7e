#include "helpers/about_documents.h"

#include "appengine/announcement_database.h"
#include "project/application_resources.h"
#include "widgets/util/product_constants.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// A made-up bundle: <root>/app/MacOS is the application folder, <root>/app/Resources its resources.
class AboutDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        appFolder = temp.path() + QStringLiteral("/app/MacOS");
        resources = temp.path() + QStringLiteral("/app/Resources");
        ASSERT_TRUE(QDir().mkpath(appFolder));
        ASSERT_TRUE(QDir().mkpath(resources + QStringLiteral("/new_features")));
        setApplicationFolder(appFolder);
    }
    void TearDown() override { setApplicationFolder(QString()); }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(resources + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir temp;
    QString appFolder;
    QString resources;
};

} // namespace

TEST_F(AboutDocumentsTest, AboutDocumentsWithoutFilesAreUnavailableAndAnnounceNothing)
{
    AnnouncementDatabase announcements;
    AboutDocuments documents(announcements);
    EXPECT_FALSE(documents.releaseNotes().isAvailable());
    EXPECT_FALSE(documents.whatsNew().isAvailable());
    EXPECT_EQ(announcements.count(), 0);
    EXPECT_EQ(documents.whatsNew().title(), QStringLiteral("What's new in 2.0"));
    EXPECT_EQ(documents.releaseNotes().title(), QStringLiteral("Release notes"));
}

TEST_F(AboutDocumentsTest, AboutDocumentsReadTheFilesUpToTheFirstNul)
{
    write(QStringLiteral("readme.html"), QByteArray("<p>Notes caf\xc3\xa9</p>\0hidden", 25));
    write(QStringLiteral("new_features/new_features.html"), "<p>New</p>");
    AnnouncementDatabase announcements;
    AboutDocuments documents(announcements);
    ASSERT_TRUE(documents.releaseNotes().isAvailable());
    ASSERT_TRUE(documents.whatsNew().isAvailable());
    EXPECT_EQ(announcements.count(), 1);
    EXPECT_EQ(documents.releaseNotes().document()->toPlainText(), QStringLiteral("Notes caf\u00e9"));
    EXPECT_EQ(documents.whatsNew().document()->toPlainText(), QStringLiteral("New"));
}

// The build copies the project's own release notes and what's-new page beside the program (the
// "Resources" folder next to its "app" folder), where the lookup finds them.
TEST(AboutDocumentsOfTheBuild, AboutHelperDocumentsAreFoundBesideTheProgramAndNameTheProduct)
{
    setApplicationFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app"));
    AnnouncementDatabase announcements;
    AboutDocuments documents(announcements);
    setApplicationFolder(QString());
    ASSERT_TRUE(documents.releaseNotes().isAvailable());
    ASSERT_TRUE(documents.whatsNew().isAvailable());
    const QString notes = documents.releaseNotes().document()->toPlainText();
    const QString whatsNew = documents.whatsNew().document()->toPlainText();
    EXPECT_TRUE(notes.contains(ProductConstants::applicationName));
    EXPECT_TRUE(whatsNew.contains(QStringLiteral("What's new in 2.0")));
    for (const QString& text : {notes, whatsNew})
        EXPECT_FALSE(text.contains(QStringLiteral("Tovik")));
}

#include "helpers/about_documents.h"

#include "appengine/announcement_database.h"
#include "widgets/util/product_constants.h"

#include "support/application_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// A made-up installed layout whose data folder holds the "new_features" folder.
class AboutDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(resources + QStringLiteral("/new_features")));
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(resources + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    MadeUpApplicationLayout layout;
    const QString resources = layout.dataFolder();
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
    EXPECT_EQ(documents.releaseNotes().document()->toPlainText(),
              QStringLiteral("Notes caf\u00e9"));
    EXPECT_EQ(documents.whatsNew().document()->toPlainText(), QStringLiteral("New"));
}

// The build copies the project's own release notes and what's-new page into the data folder
// beside the program (out/share/tessaro next to out/app), where the lookup finds them.
TEST(AboutDocumentsOfTheBuild, AboutHelperDocumentsAreFoundBesideTheProgramAndNameTheProduct)
{
    ApplicationPlatform::setApplicationFolder(builtProgramFolder());
    AnnouncementDatabase announcements;
    AboutDocuments documents(announcements);
    ApplicationPlatform::setApplicationFolder(QString());
    ASSERT_TRUE(documents.releaseNotes().isAvailable());
    ASSERT_TRUE(documents.whatsNew().isAvailable());
    const QString notes = documents.releaseNotes().document()->toPlainText();
    const QString whatsNew = documents.whatsNew().document()->toPlainText();
    EXPECT_TRUE(notes.contains(ProductConstants::applicationName));
    EXPECT_TRUE(whatsNew.contains(QStringLiteral("What's new in 2.0")));
    for (const QString& text : {notes, whatsNew})
        EXPECT_FALSE(text.contains(QStringLiteral("Tovik")));
}

// The file dialogs' locations, open and folder forms, the save dialog's name cleaning and
// overwrite question, and the file comparison (against sha1sum where it is installed).
#include "zelkor_widgets/file_dialogs.h"

#include "support/settings_sandbox.h"
#include "zelkor_core/versioned_settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace file_dialog_locations_test {

// Answers the file dialogs from fields and the message boxes by clicking a named button.
class AnsweringDialogs : public FileDialogs
{
public:
    QString answer;
    QStringList answers;
    QString shownStart;
    // Text of the button to click; empty closes the box without a click.
    QString click;
    QString boxTitle;
    QString boxText;
    QString boxInformativeText;
    QStringList boxButtons;

protected:
    QString askSaveFileName(QWidget*, const QString&, const QString& start, const QString&) override
    {
        shownStart = start;
        return answer;
    }
    QString askOpenFileName(QWidget*, const QString&, const QString& start, const QString&,
                            QString*) override
    {
        shownStart = start;
        return answer;
    }
    QStringList askOpenFileNames(QWidget*, const QString&, const QString& start, const QString&,
                                 QString*) override
    {
        shownStart = start;
        return answers;
    }
    QString askExistingFolder(QWidget*, const QString&, const QString& start) override
    {
        shownStart = start;
        return answer;
    }
    void execMessageBox(QMessageBox& box) override
    {
        boxTitle = box.windowTitle();
        boxText = box.text();
        boxInformativeText = box.informativeText();
        boxButtons.clear();
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : box.buttons()) {
            const QString text = box.standardButton(button) == QMessageBox::Cancel
                                     ? QStringLiteral("Cancel")
                                     : button->text();
            boxButtons << text;
            if (text == click)
                target = button;
        }
        if (target)
            target->click();
    }
};

class FileDialogLocationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        clearDefaultSettings();
        location.settingsKey = QStringLiteral("Files/LastExport");
    }
    void TearDown() override { QStandardPaths::setTestModeEnabled(false); }
    QString remembered() const
    {
        return VersionedSettings::instance()
            ->value(location.settingsKey, QString(), true)
            .toString();
    }
    void rememberPath(const QString& path)
    {
        VersionedSettings::instance()->setValue(location.settingsKey, path);
    }
    QString makeFile(const QString& name, const QByteArray& content = QByteArray())
    {
        const QString path = dir.path() + '/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QString save(const QString& answer, int flags = 0)
    {
        dialogs.answer = answer;
        return dialogs.getSaveFilePath(nullptr, QStringLiteral("Export"),
                                       QStringLiteral("Show files"), QStringLiteral("show"),
                                       QString(), location, flags, &result);
    }
    QTemporaryDir dir;
    FileDialogLocation location;
    AnsweringDialogs dialogs;
    int result = -1;
};

TEST_F(FileDialogLocationsTest, AMissingSubfolderIsCreatedWhenNothingIsRemembered)
{
    location.standardLocation = QStandardPaths::GenericDataLocation;
    const QString top = QStringLiteral("kit-dialogs-") + QUuid::createUuid().toString(QUuid::Id128);
    location.subfolder = top + QStringLiteral("/Exports");
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             '/' + top + QStringLiteral("/Exports");
    ASSERT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(FileDialogs::initialFolder(location, true), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // The save dialog starts there with the default name.
    dialogs.getSaveFilePath(nullptr, QString(), QString(), QStringLiteral("show"),
                            QStringLiteral("Night.show"), location, 0, &result);
    EXPECT_EQ(dialogs.shownStart, expected + QStringLiteral("/Night.show"));
    EXPECT_EQ(result, FileDialogs::Cancelled);
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + '/' + top)
        .removeRecursively();
}

TEST_F(FileDialogLocationsTest, RememberedPathsAndTheirFallbacks)
{
    const QString existing = makeFile(QStringLiteral("kept.show"));
    const QString gone = dir.path() + QStringLiteral("/gone.show");
    struct Case
    {
        QString stored;
        bool folderOnly;
        QString expected;
    };
    const Case cases[] = {
        {existing, false, existing},    {existing, true, dir.path()},
        {gone, false, dir.path()},      {gone, true, dir.path()},
        {dir.path(), true, dir.path()}, {dir.path(), false, dir.path()},
    };
    for (const Case& c : cases) {
        rememberPath(c.stored);
        EXPECT_EQ(FileDialogs::initialFolder(location, c.folderOnly), c.expected)
            << c.stored.toStdString() << " " << c.folderOnly;
    }
    // A deleted remembered file makes the open dialog start in its folder.
    rememberPath(gone);
    dialogs.getOpenFilePath(nullptr, location, QString(), QString(), QString());
    EXPECT_EQ(dialogs.shownStart, dir.path());
}

TEST_F(FileDialogLocationsTest, AMissingFolderGivesWayToItsNearestExistingParent)
{
    // A home without a Videos folder: the media dialog starts in the home folder itself, not in
    // it with "Videos" for the file name; and the folder is not made.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toLocal8Bit());
    FileDialogLocation media{QStringLiteral("File/LastMedia"), QStandardPaths::MoviesLocation,
                             QString()};
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    dialogs.answers.clear();
    dialogs.getOpenFilePaths(nullptr, media, QString(), QString(), QString());
    qputenv("HOME", home);
    EXPECT_EQ(movies, dir.path() + QStringLiteral("/Videos"));
    EXPECT_FALSE(QFileInfo::exists(movies));
    EXPECT_EQ(dialogs.shownStart, dir.path());

    // A remembered file whose folder was removed, two levels deep.
    rememberPath(dir.path() + QStringLiteral("/shows/old/clip.mp4"));
    EXPECT_EQ(FileDialogs::initialFolder(location, false), dir.path());
    EXPECT_EQ(FileDialogs::initialFolder(location, true), dir.path());
    dialogs.getOpenFilePaths(nullptr, location, QString(), QString(), QString());
    EXPECT_EQ(dialogs.shownStart, dir.path());
}

TEST_F(FileDialogLocationsTest, OpenFormsRememberWhatWasChosen)
{
    dialogs.answers =
        QStringList{dir.path() + QStringLiteral("/b.show"), dir.path() + QStringLiteral("/a.show")};
    EXPECT_EQ(
        dialogs.getOpenFilePaths(nullptr, location, QStringLiteral("/given"), QString(), QString()),
        dialogs.answers);
    EXPECT_EQ(dialogs.shownStart, QStringLiteral("/given"));
    EXPECT_EQ(remembered(), dir.path() + QStringLiteral("/b.show"));
    // Cancelling keeps the remembered path.
    dialogs.answers.clear();
    EXPECT_TRUE(
        dialogs.getOpenFilePaths(nullptr, location, QString(), QString(), QString()).isEmpty());
    EXPECT_EQ(remembered(), dir.path() + QStringLiteral("/b.show"));
    // The folder dialog remembers the parent of the chosen folder.
    const QString chosen = dir.path() + QStringLiteral("/media");
    QDir().mkpath(chosen);
    dialogs.answer = chosen;
    EXPECT_EQ(dialogs.getExistingFolderPath(nullptr, location, QString(), QString()), chosen);
    EXPECT_EQ(remembered(), dir.path());
    dialogs.answer.clear();
    dialogs.getExistingFolderPath(nullptr, location, QString(), QString());
    EXPECT_EQ(dialogs.shownStart, dir.path());
}

TEST_F(FileDialogLocationsTest, ChosenNamesAreCleanedAndGetTheSuffix)
{
    struct Case
    {
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"a:b", "a_b.show"},
        {"x.show", "x.show"},
        {"x.SHOW", "x.SHOW.show"},
        {".hidden", "hidden.show"},
        {"q\\?|*^<>:\"z", "q_________z.show"},
        {"plain", "plain.show"},
    };
    for (const Case& c : cases) {
        const QString path = save(dir.path() + '/' + QString::fromUtf8(c.chosen));
        EXPECT_EQ(path, dir.path() + '/' + QString::fromUtf8(c.expected)) << c.chosen;
        EXPECT_EQ(result, FileDialogs::Accepted) << c.chosen;
        EXPECT_EQ(remembered(), path) << c.chosen;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.chosen;
    }
}

TEST_F(FileDialogLocationsTest, DeclinedOverwriteIsReportedAndStillRemembered)
{
    const QString existing = makeFile(QStringLiteral("old.show"), "content");
    dialogs.click = QStringLiteral("Cancel");
    EXPECT_TRUE(save(existing, FileDialogs::ConfirmOverwrite).isNull());
    EXPECT_EQ(result, FileDialogs::OverwriteDeclined);
    EXPECT_EQ(remembered(), existing);
    EXPECT_EQ(dialogs.boxTitle, QStringLiteral("Overwrite"));
    EXPECT_EQ(dialogs.boxText, existing + QStringLiteral(" already exists."));
    EXPECT_EQ(dialogs.boxInformativeText, QStringLiteral("Do you want to overwrite it?"));
    // Without the flag the existing file is simply accepted and left alone.
    EXPECT_EQ(save(existing), existing);
    EXPECT_EQ(result, FileDialogs::Accepted);
    // Agreeing with the remove flag deletes it.
    dialogs.click = QStringLiteral("Overwrite");
    EXPECT_EQ(save(existing, FileDialogs::ConfirmOverwrite | FileDialogs::RemoveExisting),
              existing);
    EXPECT_FALSE(QFileInfo::exists(existing));
}

TEST_F(FileDialogLocationsTest, FailedRemovalIsShownAndReported)
{
    // A folder by the chosen name cannot be removed as a file.
    const QString blocked = dir.path() + QStringLiteral("/blocked.show");
    QDir().mkpath(blocked);
    dialogs.click = QStringLiteral("Overwrite");
    EXPECT_TRUE(
        save(blocked, FileDialogs::ConfirmOverwrite | FileDialogs::RemoveExisting).isNull());
    EXPECT_EQ(result, FileDialogs::RemoveFailed);
    EXPECT_EQ(dialogs.boxTitle, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.boxText, QStringLiteral("Failed to remove ") + blocked);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(FileDialogLocationsTest, OverwriteQuestionAnswers)
{
    struct Case
    {
        bool offerSkip;
        const char* click;
        FileDialogs::OverwriteAnswer expected;
    };
    const Case cases[] = {
        {false, "Overwrite", FileDialogs::Overwrite},
        {false, "Cancel", FileDialogs::Cancel},
        {false, "", FileDialogs::Cancel},
        {true, "Skip", FileDialogs::Skip},
        {true, "Overwrite", FileDialogs::Overwrite},
        {true, "", FileDialogs::Cancel},
    };
    for (const Case& c : cases) {
        dialogs.click = QString::fromLatin1(c.click);
        EXPECT_EQ(dialogs.askOverwrite(QStringLiteral("/p/f.show"), c.offerSkip, nullptr),
                  c.expected)
            << c.click;
        EXPECT_EQ(dialogs.boxButtons.contains(QStringLiteral("Skip")), c.offerSkip);
        EXPECT_TRUE(dialogs.boxButtons.contains(QStringLiteral("Overwrite")));
        EXPECT_TRUE(dialogs.boxButtons.contains(QStringLiteral("Cancel")));
    }
}

TEST_F(FileDialogLocationsTest, SameContentFollowsTheSha1Digest)
{
    const QString a = makeFile(QStringLiteral("a.bin"), "lighting cue list\n");
    const QString b = makeFile(QStringLiteral("b.bin"), "lighting cue list\n");
    const QString c = makeFile(QStringLiteral("c.bin"), "lighting cue lisT\n");
    const QString empty1 = makeFile(QStringLiteral("e1.bin"));
    const QString empty2 = makeFile(QStringLiteral("e2.bin"));
    const QString missing = dir.path() + QStringLiteral("/missing.bin");

    EXPECT_TRUE(FileDialogs::filesHaveSameContent(missing, missing));
    EXPECT_FALSE(FileDialogs::filesHaveSameContent(a, missing));
    EXPECT_FALSE(FileDialogs::filesHaveSameContent(QString(), a));

    const QStringList files = {a, b, c, empty1, empty2};
    QProcess sha1sum;
    sha1sum.start(QStringLiteral("sha1sum"), files);
    if (!sha1sum.waitForStarted(5000))
        GTEST_SKIP() << "sha1sum is not installed";
    ASSERT_TRUE(sha1sum.waitForFinished(10000));
    QStringList digests;
    for (const QString& line :
         QString::fromLatin1(sha1sum.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        digests << line.section(' ', 0, 0);
    ASSERT_EQ(digests.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        for (int j = 0; j < files.size(); ++j) {
            EXPECT_EQ(FileDialogs::filesHaveSameContent(files[i], files[j]),
                      digests[i] == digests[j])
                << i << " " << j;
        }
    }
}

} // namespace file_dialog_locations_test

// The file path widget: texts, reporting of changes, validity per mode and how the browse
// dialog is prepared and answered.
#include "zelkor_widgets/input/file_path_widget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace file_path_widget_test {

// Answers the browse dialog and records how it was prepared.
class AnsweredPathWidget : public FilePathWidget
{
public:
    bool accept = true;
    QStringList chosen;
    QString shownTitle;
    QString shownDirectory;
    QStringList shownSelection;
    QStringList shownFilters;
    QFileDialog::FileMode shownMode = QFileDialog::AnyFile;
    bool shownDirsOnly = false;
    int dialogs = 0;

protected:
    bool execDialog(QFileDialog& dialog, QStringList& selected) override
    {
        ++dialogs;
        shownTitle = dialog.windowTitle();
        shownDirectory = dialog.directory().absolutePath();
        shownSelection = dialog.selectedFiles();
        shownFilters = dialog.nameFilters();
        shownMode = dialog.fileMode();
        shownDirsOnly = dialog.testOption(QFileDialog::ShowDirsOnly);
        selected = chosen;
        return accept;
    }
};

class FilePathWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = dir.path() + QStringLiteral("/show.cfg");
        QFile(file).open(QIODevice::WriteOnly);
        folder = dir.path() + QStringLiteral("/media");
        QDir().mkpath(folder);
        paths.ensurePolished();
    }
    QLineEdit* edit() { return paths.findChild<QLineEdit*>(); }
    QTemporaryDir dir;
    QString file;
    QString folder;
    AnsweredPathWidget paths;
};

TEST_F(FilePathWidgetTest, TextsFollowTheMode)
{
    EXPECT_EQ(edit()->placeholderText(), QStringLiteral("Select a file..."));
    EXPECT_EQ(paths.browseAction()->toolTip(), QStringLiteral("Browse..."));
    EXPECT_TRUE(edit()->isClearButtonEnabled());
    EXPECT_FALSE(paths.browseAction()->icon().isNull());
    paths.setMode(FilePathWidget::Folder);
    EXPECT_EQ(edit()->placeholderText(), QStringLiteral("Select a folder..."));
    paths.setMode(FilePathWidget::AnyFile);
    EXPECT_EQ(edit()->placeholderText(), QStringLiteral("Select a file..."));
}

TEST_F(FilePathWidgetTest, TypingReportsEveryChange)
{
    QWidget window;
    paths.setParent(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(&paths, &FilePathWidget::filePathChanged);
    QTest::keyClicks(edit(), QStringLiteral("/tmp"));
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("/tmp"));
    paths.setParent(nullptr);
}

TEST_F(FilePathWidgetTest, ModeChangeReReportsTheUnchangedPath)
{
    paths.setFilePath(file);
    QSignalSpy changed(&paths, &FilePathWidget::filePathChanged);
    paths.setMode(FilePathWidget::Folder);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), file);
    paths.setMode(FilePathWidget::Folder);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FilePathWidgetTest, ValidityPerMode)
{
    struct Case
    {
        FilePathWidget::Mode mode;
        QString path;
        bool valid;
    };
    const QString nowhere = dir.path() + QStringLiteral("/not-there.cfg");
    const Case cases[] = {
        {FilePathWidget::ExistingFile, file, true},
        {FilePathWidget::ExistingFile, folder, false},
        {FilePathWidget::ExistingFile, nowhere, false},
        {FilePathWidget::Folder, folder, true},
        {FilePathWidget::Folder, file, false},
        {FilePathWidget::AnyFile, nowhere, true},
        {FilePathWidget::AnyFile, QString(), false},
        {FilePathWidget::ExistingFile, QString(), false},
    };
    for (const Case& c : cases) {
        paths.setMode(c.mode);
        paths.setFilePath(c.path);
        EXPECT_EQ(paths.isValid(), c.valid) << c.mode << " " << c.path.toStdString();
    }
}

TEST_F(FilePathWidgetTest, ChoosingInTheDialogReportsOnceAndTheSamePathNever)
{
    paths.setCaption(QStringLiteral("Choose a show file"));
    paths.setNameFilters({QStringLiteral("Show files (*.cfg)")});
    QSignalSpy changed(&paths, &FilePathWidget::filePathChanged);
    paths.chosen = QStringList{file};
    paths.browseAction()->trigger();
    EXPECT_EQ(paths.dialogs, 1);
    EXPECT_EQ(paths.shownTitle, QStringLiteral("Choose a show file"));
    EXPECT_EQ(paths.shownFilters, QStringList{QStringLiteral("Show files (*.cfg)")});
    EXPECT_EQ(paths.shownMode, QFileDialog::ExistingFile);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(paths.filePath(), file);
    paths.browse();
    EXPECT_EQ(changed.count(), 1);
    // A cancelled dialog changes nothing.
    paths.accept = false;
    paths.chosen = QStringList{folder};
    paths.browse();
    EXPECT_EQ(paths.filePath(), file);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FilePathWidgetTest, TheDialogStartsAtTheDefaultOrAtTheShownFile)
{
    paths.setDefaultPath(folder);
    paths.accept = false;
    paths.browse();
    EXPECT_EQ(paths.shownDirectory, folder);
    paths.setFilePath(file);
    paths.browse();
    EXPECT_EQ(paths.shownDirectory, dir.path());
    EXPECT_EQ(paths.shownSelection, QStringList{file});
    paths.setMode(FilePathWidget::Folder);
    paths.browse();
    EXPECT_EQ(paths.shownMode, QFileDialog::Directory);
    EXPECT_TRUE(paths.shownDirsOnly);
}

// Closes the page that holds the widget while the dialog is open, as a page torn down by some
// other event of the dialog's event loop would.
class ClosingPathWidget : public FilePathWidget
{
public:
    using FilePathWidget::FilePathWidget;
    QWidget* page = nullptr;

protected:
    bool execDialog(QFileDialog&, QStringList& selected) override
    {
        delete page;
        selected = QStringList{QStringLiteral("/tmp/chosen.cfg")};
        return true;
    }
};

TEST(FilePathWidgetLifetimeTest, AWidgetDeletedWhileItsDialogIsOpenIsLeftAlone)
{
    QPointer<QWidget> page = new QWidget;
    auto* paths = new ClosingPathWidget(page);
    paths->page = page;
    QPointer<FilePathWidget> watched = paths;
    paths->browse();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(watched.isNull());
}

} // namespace file_path_widget_test

#include "zelkor_widgets/file_dialogs.h"

#include "support/settings_sandbox.h"
#include "zelkor_core/versioned_settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers the dialogs from a script and records what they were shown.
class ScriptedDialogs : public FileDialogs
{
public:
    QString answer;
    bool overwrite = true;
    QString shownStart;
    QString shownFilter;
    QString askedOverwrite;
    QString reportedRemove;

protected:
    QString askSaveFileName(QWidget*, const QString&, const QString& start,
                            const QString& filter) override
    {
        shownStart = start;
        shownFilter = filter;
        return answer;
    }
    QString askOpenFileName(QWidget*, const QString&, const QString& start, const QString& filter,
                            QString*) override
    {
        shownStart = start;
        shownFilter = filter;
        return answer;
    }
    bool confirmOverwrite(QWidget*, const QString& path) override
    {
        askedOverwrite = path;
        return overwrite;
    }
    void reportRemoveFailure(QWidget*, const QString& path) override { reportedRemove = path; }
};

class FileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { clearDefaultSettings(); }
    QString save(int flags, const QString& proposed = QString())
    {
        return dialogs.getSaveFilePath(
            nullptr, QStringLiteral("Caption"), QStringLiteral("Tessaro projects"),
            QStringLiteral("quib"), proposed, QStringLiteral("File/LastProject"), flags, &outcome);
    }
    QString remembered() const
    {
        return VersionedSettings::instance()
            ->value(QStringLiteral("File/LastProject"), QString(), true)
            .toString();
    }
    // Makes an empty project file and lets the dialog answer with it.
    QString answerWithExistingFile()
    {
        const QString existing = dir.path() + QStringLiteral("/p.quib");
        QFile(existing).open(QIODevice::WriteOnly);
        dialogs.answer = existing;
        return existing;
    }
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    int outcome = -1;
};

TEST_F(FileDialogsTest, CancelGivesEmptyPathAndOutcome2)
{
    EXPECT_TRUE(save(3).isEmpty());
    EXPECT_EQ(outcome, AppUserInterface::Cancelled);
    EXPECT_EQ(dialogs.shownFilter, QStringLiteral("Tessaro projects (*.quib)"));
    EXPECT_TRUE(remembered().isEmpty());
}

TEST_F(FileDialogsTest, CleansTheNameAddsTheSuffixAndRemembersThePath)
{
    dialogs.answer = dir.path() + QStringLiteral("/a:b?c");
    const QString path = save(3);
    EXPECT_EQ(path, dir.path() + QStringLiteral("/a_b_c.quib"));
    EXPECT_EQ(outcome, AppUserInterface::Accepted);
    EXPECT_EQ(remembered(), path);
    // The next dialog starts in the remembered folder with the proposed name.
    dialogs.answer.clear();
    save(3, QStringLiteral("Plan.bck_1.0.0.quib"));
    EXPECT_EQ(dialogs.shownStart, dir.path() + QStringLiteral("/Plan.bck_1.0.0.quib"));
}

TEST_F(FileDialogsTest, StartPathRules)
{
    const QString folder = dir.path();
    EXPECT_EQ(FileDialogs::saveStartPath(folder, QStringLiteral("x.quib")),
              folder + QStringLiteral("/x.quib"));
    EXPECT_EQ(
        FileDialogs::saveStartPath(folder + QStringLiteral("/old.quib"), QStringLiteral("x.quib")),
        folder + QStringLiteral("/x.quib"));
    EXPECT_EQ(FileDialogs::saveStartPath(folder + QStringLiteral("/old.quib"), QString()),
              folder + QStringLiteral("/old.quib"));
    // Without a remembered path the dialog starts at nothing remembered.
    EXPECT_EQ(FileDialogs::saveStartPath(QString(), QStringLiteral("/p/x.quib")), QString());
}

TEST_F(FileDialogsTest, ExistingFileAsksAndDeclineGivesOutcome3)
{
    const QString existing = answerWithExistingFile();
    dialogs.overwrite = false;
    EXPECT_TRUE(save(1).isEmpty());
    EXPECT_EQ(outcome, AppUserInterface::OverwriteDeclined);
    EXPECT_EQ(dialogs.askedOverwrite, existing);
}

TEST_F(FileDialogsTest, AskOnlyKeepsTheExistingFile)
{
    const QString existing = answerWithExistingFile();
    EXPECT_EQ(save(1), existing);
    EXPECT_EQ(outcome, AppUserInterface::Accepted);
    EXPECT_TRUE(QFile::exists(existing));
}

TEST_F(FileDialogsTest, RemoveFlagRemovesOrReportsOutcome1)
{
    const QString existing = answerWithExistingFile();
    EXPECT_EQ(save(3), existing);
    EXPECT_FALSE(QFile::exists(existing));
    // A folder of that name cannot be removed as a file.
    QDir().mkpath(existing);
    EXPECT_TRUE(save(3).isEmpty());
    EXPECT_EQ(outcome, AppUserInterface::RemoveFailed);
    EXPECT_EQ(dialogs.reportedRemove, existing);
}

TEST_F(FileDialogsTest, RemoveFlagAloneRemovesWithoutAsking)
{
    const QString existing = answerWithExistingFile();
    dialogs.overwrite = false;
    EXPECT_EQ(save(AppUserInterface::RemoveExisting), existing);
    EXPECT_EQ(outcome, AppUserInterface::Accepted);
    EXPECT_TRUE(dialogs.askedOverwrite.isEmpty());
    EXPECT_FALSE(QFile::exists(existing));
}

TEST_F(FileDialogsTest, OpenStartsAtTheRememberedPathAndRemembersTheChoice)
{
    // The remembered file still exists, so the dialog preselects it.
    const QString rememberedFile = dir.path() + QStringLiteral("/x.quib");
    QFile(rememberedFile).open(QIODevice::WriteOnly);
    VersionedSettings::instance()->setValue(QStringLiteral("File/LastProject"), rememberedFile);
    dialogs.answer = QStringLiteral("/chosen/y.quib");
    EXPECT_EQ(dialogs.getOpenFilePath(nullptr, QStringLiteral("File/LastProject"), QString(),
                                      QStringLiteral("Open"), QStringLiteral("F (*.quib)")),
              QStringLiteral("/chosen/y.quib"));
    EXPECT_EQ(dialogs.shownStart, rememberedFile);
    EXPECT_EQ(remembered(), QStringLiteral("/chosen/y.quib"));
    dialogs.answer.clear();
    dialogs.getOpenFilePath(nullptr, QStringLiteral("File/LastProject"), QStringLiteral("/start"),
                            QString(), QString());
    EXPECT_EQ(dialogs.shownStart, QStringLiteral("/start"));
    EXPECT_EQ(remembered(), QStringLiteral("/chosen/y.quib"));
}

} // namespace

namespace {

// Shows the overwrite question and notes the buttons that show icons, then closes it.
class OverwriteQuestionLook : public FileDialogs
{
public:
    bool offered = false;
    QStringList texts;
    QStringList withIcons;

protected:
    void execMessageBox(QMessageBox& box) override
    {
        box.show();
        offered =
            box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, &box) != 0;
        for (QAbstractButton* button : box.buttons()) {
            texts << button->text();
            if (!button->icon().isNull())
                withIcons << button->text();
        }
        box.hide();
    }
};

} // namespace

// On a bare X server Qt's platform gives a box's standard buttons icons; the overwrite question's
// Cancel shows its text alone, as Overwrite and Skip beside it do.
TEST(FileDialogsButtonsX11, TheOverwriteQuestionShowsItsButtonsWithoutIcons)
{
    OverwriteQuestionLook dialogs;
    EXPECT_EQ(dialogs.askOverwrite(QStringLiteral("/tmp/p.quib"), true, nullptr),
              FileDialogs::Cancel);
    EXPECT_EQ(dialogs.texts.size(), 3) << dialogs.texts.join(QStringLiteral(", ")).toStdString();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_TRUE(dialogs.offered) << "the platform offers icons here, which the box leaves off";
    EXPECT_TRUE(dialogs.withIcons.isEmpty())
        << dialogs.withIcons.join(QStringLiteral(", ")).toStdString();
}

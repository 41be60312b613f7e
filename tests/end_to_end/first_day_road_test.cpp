// What a new user meets on the first day in the program as main builds it: the first save of a
// new project offers the name typed in the new-project helper as the file name.
#include "program_road.h"

#include "helpers/new_project_helper.h"

#include "widgets/tovik_gui.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// A new project made with the new-project helper, its name typed on the profile page.
void typeProjectName(AppRun& run, const QString& name)
{
    run.helperUser.answer = [name](NewProjectHelper& helper) {
        QApplication::setActiveWindow(&helper);
        auto* page = static_cast<QWidget*>(helper.page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        if (!lines.isEmpty() && !name.isEmpty()) {
            QTest::mouseClick(lines.front(), Qt::LeftButton);
            QTest::keyClicks(lines.front(), name);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
}

struct ProposedName
{
    const char* test;
    const char* typed;
    const char* proposed;
};

class FirstSaveRoad : public ::testing::TestWithParam<ProposedName>
{
};

TEST_P(FirstSaveRoad, TheSaveDialogOffersTheProjectsName)
{
    const ProposedName& names = GetParam();
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    typeProjectName(run, QString::fromUtf8(names.typed));
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(*run.app->engine());

    // The main menu's Save Project on a project never saved asks where to save it.
    QAction* save = ZelkorApp::action(ZelkorApp::SaveAction);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString proposed = QString::fromUtf8(names.proposed);
    const QString path =
        folder.filePath(proposed.isEmpty() ? QStringLiteral("Chosen.tsproj") : proposed);
    run.ui->savePath = path;
    save->trigger();
    ASSERT_EQ(run.ui->saveRequests.size(), 1u);
    EXPECT_EQ(run.ui->saveRequests.front().proposedPath, proposed);
    EXPECT_EQ(run.ui->saveRequests.front().settingsKey, QStringLiteral("File/LastProject"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // Saved once, Save Project as New offers the saved file.
    run.ui->savePath.clear();
    QAction* saveAs = ZelkorApp::action(ZelkorApp::SaveAsNewAction);
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_EQ(run.ui->saveRequests.size(), 2u);
    EXPECT_EQ(run.ui->saveRequests.back().proposedPath, path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstSaveRoad,
    ::testing::Values(ProposedName{"Typed", "Atrium", "Atrium.tsproj"},
                      // Characters no file name may hold become "_": the name stays one file.
                      ProposedName{"Separators", "Hall A/B: east", "Hall A_B_ east.tsproj"},
                      ProposedName{"WithSuffix", "Lobby.tsproj", "Lobby.tsproj"},
                      // No name typed: nothing to offer.
                      ProposedName{"Unnamed", "", ""}),
    [](const ::testing::TestParamInfo<ProposedName>& info) {
        return std::string(info.param.test);
    });

} // namespace

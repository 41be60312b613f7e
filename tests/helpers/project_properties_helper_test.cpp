// The project-properties helper: its pages and buttons, the menu's values, the profile's
// "Set Project Profile" step only on a change, Return and Escape on the menu, and Close folding
// what was committed into one undo step.
#include "project_properties_helper_test.h"

#include "helpers/browse_for_ssl_certificate_page.h"
#include "helpers/project_locale_edit_page.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties_helper.h"
#include "helpers/project_properties_menu_page.h"
#include "helpers/web_interface_properties_editor.h"
#include "helpers/web_interface_properties_page.h"

#include "property_models/project_profile_property_model.h"
#include "widgets/card_button.h"
#include "widgets/switch_control.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace HelperPagesTest {
namespace {

class ProjectPropertiesTest : public ProjectPropertiesHelperTest
{
protected:
    void TearDown() override
    {
        helper.reset();
        ProjectPropertiesHelperTest::TearDown();
    }

    // Opened as exec would, so that the helper's undo scope is open; without a modal loop.
    void openHelper()
    {
        helper = std::make_unique<ProjectPropertiesHelper>(
            *engine, new WebInterfacePropertiesEditor(folder.path(), nullptr), window.get());
        helper->open();
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper->window()));
        ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    }

    void choose(ProjectPropertiesMenuPage::Option option)
    {
        QTest::mouseClick(helper->menuPage()->optionButton(QVariant::fromValue(option)),
                          Qt::LeftButton);
    }

    void setProfile(const QString& name, const QString& author, const QString& notes)
    {
        ProjectProfile profile;
        profile.userName = name;
        profile.author = author;
        profile.notes = notes;
        helper->profileModel()->setProfile(profile);
    }

    QTemporaryDir folder;
    std::unique_ptr<ProjectPropertiesHelper> helper;
};

TEST_F(ProjectPropertiesTest, ProjectPropertiesPagesMasksAndTexts)
{
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Project Properties"));
    const HelperNavigationMask commit = HelperNavigation::Finish | HelperNavigation::Cancel;
    const std::pair<HelperPageId, HelperNavigationMask> masks[] = {
        {0, HelperNavigation::Finish}, {1, commit}, {2, commit}, {3, commit}, {4, commit}};
    for (const auto& [id, mask] : masks) {
        ASSERT_TRUE(helper->hasPage(id));
        EXPECT_EQ(helper->page(id)->buttonMask(), mask) << id;
    }
    EXPECT_EQ(helper->page(1), helper->profilePage());
    EXPECT_EQ(helper->page(2), helper->localePage());
    EXPECT_EQ(helper->page(3), helper->webInterfacePage());
    EXPECT_EQ(helper->page(4), helper->certificatePage());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Close"));
    EXPECT_FALSE(helper->cancelButton()->isVisible());

    const std::pair<ProjectPropertiesMenuPage::Option, const char*> cards[] = {
        {ProjectPropertiesMenuPage::Profile, "Profile"},
        {ProjectPropertiesMenuPage::Locale, "Locale"},
        {ProjectPropertiesMenuPage::WebInterface, "Web Interface"}};
    for (const auto& [option, caption] : cards) {
        CardButton* card = helper->menuPage()->optionButton(QVariant::fromValue(option));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->text(), QString::fromLatin1(caption));
    }
    choose(ProjectPropertiesMenuPage::Profile);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_TRUE(helper->cancelButton()->isVisible());
    EXPECT_EQ(QMetaType::type("ProjectPropertiesMenuPage::Option"),
              qMetaTypeId<ProjectPropertiesMenuPage::Option>());
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesMenuValuesOpenTheirPages)
{
    openHelper();
    const std::vector<std::pair<QVariant, int>> cases = {
        {QVariant::fromValue(ProjectPropertiesMenuPage::Profile), 1},
        {QVariant::fromValue(ProjectPropertiesMenuPage::Locale), 2},
        {QVariant::fromValue(ProjectPropertiesMenuPage::WebInterface), 3},
        {QVariant(0), 1},
        {QVariant(2), 3},
        {QVariant(3), -1},
        {QVariant(-1), -1},
        {QVariant(QStringLiteral("not a number")), 1},
    };
    for (const auto& [value, target] : cases) {
        emit helper->menuPage()->activated(value);
        if (target < 0) {
            EXPECT_EQ(helper->getCurrentPage(), helper->menuPage())
                << value.toString().toStdString();
            continue;
        }
        EXPECT_EQ(helper->getCurrentPage(), helper->page(target)) << value.toString().toStdString();
        helper->cancelButton()->click();
        ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    }
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesProfileCommitPushesOnlyOnAChange)
{
    openHelper();
    QUndoStack& scope = helper->undoManager()->undoStack();
    choose(ProjectPropertiesMenuPage::Profile);
    helper->finishButton()->click();
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_EQ(scope.count(), 0);

    choose(ProjectPropertiesMenuPage::Profile);
    setProfile(QStringLiteral("Gallery\nEast"), QStringLiteral("Ana\nLee"),
               QStringLiteral("first\nsecond"));
    helper->finishButton()->click();
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    ASSERT_EQ(scope.count(), 1);
    EXPECT_EQ(scope.text(0), QStringLiteral("Set Project Profile"));
    const ProjectProfile stored = storedProperties().getProjectProfile();
    EXPECT_EQ(stored.userName, QStringLiteral("Gallery East"));
    EXPECT_EQ(stored.author, QStringLiteral("Ana Lee"));
    EXPECT_EQ(stored.notes, QStringLiteral("first\nsecond"));

    // The same texts again: nothing new.
    choose(ProjectPropertiesMenuPage::Profile);
    helper->finishButton()->click();
    EXPECT_EQ(scope.count(), 1);
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesProfileCancelRestoresTheStoredProfile)
{
    editStoredProperties([](ProjectProperties& properties) {
        ProjectProfile profile;
        profile.userName = QStringLiteral("Foyer");
        properties.setProfile(profile);
    });
    openHelper();
    EXPECT_EQ(helper->profileModel()->profile().userName, QStringLiteral("Foyer"));
    choose(ProjectPropertiesMenuPage::Profile);
    setProfile(QStringLiteral("Typed"), QString(), QString());
    helper->cancelButton()->click();
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_EQ(helper->profileModel()->profile().userName, QStringLiteral("Foyer"));
    EXPECT_EQ(storedProperties().getProjectProfile().userName, QStringLiteral("Foyer"));
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesCertificatePageReturnsToTheWebInterfacePage)
{
    openHelper();
    choose(ProjectPropertiesMenuPage::WebInterface);
    for (QPushButton* (ProjectPropertiesHelper::*button)() const :
         {&ProjectPropertiesHelper::cancelButton, &ProjectPropertiesHelper::finishButton}) {
        helper->certificateEditor()
            ->action(WebInterfacePropertiesEditor::SetCertificateAction)
            ->trigger();
        ASSERT_EQ(helper->getCurrentPage(), helper->certificatePage());
        helper->certificatePage()->setFilePath(folder.path());
        if (button == &ProjectPropertiesHelper::finishButton) {
            // A folder cannot be imported: the button waits for a file.
            EXPECT_FALSE(helper->finishButton()->isEnabled());
            helper->cancelButton()->click();
            continue;
        }
        (helper.get()->*button)()->click();
        EXPECT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
    }
    EXPECT_EQ(helper->getCurrentPage(), helper->webInterfacePage());
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesReturnOnTheMenuClosesAndEscapeDoesNothing)
{
    openHelper();
    QTest::keyClick(helper.get(), Qt::Key_Escape);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    QTest::keyClick(helper.get(), Qt::Key_Return);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), QDialog::Accepted);
}

TEST_F(ProjectPropertiesTest, ProjectPropertiesCloseFoldsTheCommitsIntoOneStep)
{
    const int before = projectStack().count();
    openHelper();
    choose(ProjectPropertiesMenuPage::Profile);
    setProfile(QStringLiteral("Atrium"), QStringLiteral("Sam"), QString());
    helper->finishButton()->click();
    choose(ProjectPropertiesMenuPage::Locale);
    SwitchControl* clock = helper->localePage()->clockSwitch();
    const bool twelveHour = clock->isChecked();
    clock->setChecked(!twelveHour);
    helper->finishButton()->click();
    ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_EQ(helper->undoManager()->undoStack().count(), 2);

    helper->finishButton()->click();
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(projectStack().count(), before + 1);
    EXPECT_EQ(projectStack().text(before), QStringLiteral("Project Properties"));
    EXPECT_EQ(storedProperties().getProjectProfile().userName, QStringLiteral("Atrium"));

    projectStack().undo();
    EXPECT_NE(storedProperties().getProjectProfile().userName, QStringLiteral("Atrium"));
}

} // namespace
} // namespace HelperPagesTest

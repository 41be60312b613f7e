// The profile and locale pages inside a helper laid out as the project-properties helper lays
// them out: a start page (0), the profile page (1) and the locale page (2), whose Commit pushes
// the page's command and returns to the start page, and whose Cancel returns to it too.
#include "project_properties_helper_test.h"

#include "helpers/project_locale_edit_page.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_profile_properties_widget.h"
#include "helpers/project_properties_commands.h"

#include "property_models/locale_property_model.h"
#include "property_models/project_profile_property_model.h"
#include "widgets/switch_control.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace HelperPagesTest {
namespace {

class PropertiesPagesHelper : public HelperWidget
{
public:
    PropertiesPagesHelper(TovikAppEngine& engine, QWidget* parent)
        : HelperWidget(parent), profileModel(new ProjectProfilePropertyModel(this))
    {
        startPage = new HelperPage(this);
        startPage->setButtonMask(HelperNavigation::Finish);
        addPage(0, startPage);

        profileModel->setProfile(ProjectProfilePropertyModel::storedProfile());
        profilePage = new ProjectProfilePropertiesPage(this, profileModel);
        profilePage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        profilePage->setFinishHandler([this, &engine] {
            pushProjectProfileCommand(engine, *profileModel);
            goBackToPage(0);
            return false;
        });
        profilePage->setCancelHandler([this] {
            profileModel->setProfile(ProjectProfilePropertyModel::storedProfile());
            goBackToPage(0);
            return false;
        });
        addPage(1, profilePage);

        localePage = new ProjectLocaleEditPage(this, engine);
        localePage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
        localePage->setFinishHandler([this] {
            localePage->commit();
            goBackToPage(0);
            return false;
        });
        localePage->setCancelHandler([this] {
            goBackToPage(0);
            return false;
        });
        addPage(2, localePage);
    }

    void retranslate() override
    {
        profilePage->setFinishButtonText(QStringLiteral("Commit"));
        HelperWidget::retranslate();
    }

    ProjectProfilePropertyModel* profileModel;
    HelperPage* startPage;
    ProjectProfilePropertiesPage* profilePage;
    ProjectLocaleEditPage* localePage;
};

class PropertiesPagesTest : public ProjectPropertiesHelperTest
{
protected:
    void SetUp() override
    {
        ProjectPropertiesHelperTest::SetUp();
        editStoredProperties([](ProjectProperties& properties) {
            properties.setProfile({QStringLiteral("Atrium"), QStringLiteral("Mara"),
                                   QStringLiteral("first line\nsecond line")});
        });
    }

    void TearDown() override
    {
        helper.reset();
        ProjectPropertiesHelperTest::TearDown();
    }

    void open(HelperPageId page)
    {
        helper = std::make_unique<PropertiesPagesHelper>(*engine, window.get());
        helper->show();
        // The helper may be a window of its own over the main window: keys and focus go to it.
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper->window()));
        ASSERT_TRUE(helper->showPage(page));
        ASSERT_EQ(helper->getCurrentPage(), helper->page(page));
    }

    ProjectProfilePropertiesWidget* profileWidget() const
    {
        return helper->profilePage->profileWidget();
    }

    void replaceText(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void commit() { QTest::mouseClick(helper->finishButton(), Qt::LeftButton); }

    std::unique_ptr<PropertiesPagesHelper> helper;
};

TEST_F(PropertiesPagesTest, ProfilePageShowsTheStoredProfileUnderItsTexts)
{
    open(1);
    EXPECT_EQ(profileWidget()->nameEdit()->text(), QStringLiteral("Atrium"));
    EXPECT_EQ(profileWidget()->authorEdit()->text(), QStringLiteral("Mara"));
    EXPECT_EQ(profileWidget()->notesEdit()->toPlainText(),
              QStringLiteral("first line\nsecond line"));
    QStringList labels;
    for (QLabel* label : profileWidget()->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("What is the project called?")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Who is the author?")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Add any notes here")));
    bool titled = false;
    for (QLabel* label : helper->profilePage->findChildren<QLabel*>())
        titled = titled || label->text() == QStringLiteral("Describe the project");
    EXPECT_TRUE(titled);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
}

TEST_F(PropertiesPagesTest, ProfilePageCommitUnchangedLeavesNoUndoStepAndReturns)
{
    open(1);
    commit();
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
    EXPECT_TRUE(helper->isVisible());
}

TEST_F(PropertiesPagesTest, ProfilePageReturnAndEnterEndTheFieldButDoNotCommit)
{
    open(1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const QString name =
            key == Qt::Key_Return ? QStringLiteral("Foyer") : QStringLiteral("Hall");
        replaceText(profileWidget()->nameEdit(), name);
        QTest::keyClick(profileWidget()->nameEdit(), key);
        EXPECT_EQ(helper->profileModel->profile().userName, name);
        EXPECT_EQ(projectStack().count(), 0);
        EXPECT_EQ(helper->getCurrentPage(), helper->profilePage);
        EXPECT_TRUE(helper->isVisible());
    }
    replaceText(profileWidget()->authorEdit(), QStringLiteral("Ines"));
    QTest::keyClick(profileWidget()->authorEdit(), Qt::Key_Return);
    EXPECT_EQ(helper->profileModel->profile().author, QStringLiteral("Ines"));
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedProperties().getUserName(), QStringLiteral("Atrium"));
}

TEST_F(PropertiesPagesTest, ProfilePageNotesReachTheModelWhenTheEditorLosesFocus)
{
    open(1);
    QTextEdit* notes = profileWidget()->notesEdit();
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    notes->moveCursor(QTextCursor::End);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "third line");
    EXPECT_EQ(helper->profileModel->profile().notes, QStringLiteral("first line\nsecond line"));
    QTest::mouseClick(profileWidget()->nameEdit(), Qt::LeftButton);
    EXPECT_EQ(helper->profileModel->profile().notes,
              QStringLiteral("first line\nsecond line\nthird line"));

    commit();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Set Project Profile"));
    EXPECT_EQ(storedProperties().getProjectProfile().notes,
              QStringLiteral("first line\nsecond line\nthird line"));
}

// Tab runs name, author, notes and then on out of the page: the notes keep no tab of it and
// reach the model as the editor loses focus.
TEST_F(PropertiesPagesTest, ProfilePageTabLeavesTheNotesForTheHelperButtons)
{
    open(1);
    profileWidget()->nameEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(profileWidget()->nameEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), profileWidget()->authorEdit());
    QTest::keyClick(profileWidget()->authorEdit(), Qt::Key_Tab);
    QTextEdit* notes = profileWidget()->notesEdit();
    ASSERT_EQ(QApplication::focusWidget(), notes);
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, " more");
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), helper->finishButton());
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("first line\nsecond line more"));
    EXPECT_EQ(helper->profileModel->profile().notes,
              QStringLiteral("first line\nsecond line more"));
}

TEST_F(PropertiesPagesTest, ProfilePageLineFeedsInNameAndAuthorAreStoredAsBlanks)
{
    open(1);
    // Texts with line feeds reach the line edits from the clipboard or a loaded model.
    helper->profileModel->setProfile(
        {QStringLiteral("North\nWing"), QStringLiteral("A\nB"), QStringLiteral("x\ny")});
    commit();
    ASSERT_EQ(projectStack().count(), 1);
    const ProjectProfile stored = storedProperties().getProjectProfile();
    EXPECT_EQ(stored.userName, QStringLiteral("North Wing"));
    EXPECT_EQ(stored.author, QStringLiteral("A B"));
    EXPECT_EQ(stored.notes, QStringLiteral("x\ny"));

    // The model now holds the stored form; committing it again changes nothing.
    EXPECT_EQ(helper->profileModel->profile().userName, QStringLiteral("North Wing"));
    ASSERT_TRUE(helper->showPage(1));
    commit();
    EXPECT_EQ(projectStack().count(), 1);
}

TEST_F(PropertiesPagesTest, ProfilePageCommitIsOneUndoStepThatUndoRestores)
{
    open(1);
    replaceText(profileWidget()->nameEdit(), QStringLiteral("Gallery"));
    replaceText(profileWidget()->authorEdit(), QStringLiteral("Ines"));
    commit();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(storedProperties().getUserName(), QStringLiteral("Gallery"));
    EXPECT_EQ(storedProperties().getAuthor(), QStringLiteral("Ines"));

    undoManager().undoAction()->trigger();
    EXPECT_EQ(storedProperties().getUserName(), QStringLiteral("Atrium"));
    EXPECT_EQ(storedProperties().getAuthor(), QStringLiteral("Mara"));
    undoManager().redoAction()->trigger();
    EXPECT_EQ(storedProperties().getUserName(), QStringLiteral("Gallery"));
}

TEST_F(PropertiesPagesTest, ProfilePageCancelRestoresTheStoredProfileNextTime)
{
    open(1);
    replaceText(profileWidget()->nameEdit(), QStringLiteral("Scratch"));
    QTest::keyClick(profileWidget()->nameEdit(), Qt::Key_Return);
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
    ASSERT_TRUE(helper->showPage(1));
    EXPECT_EQ(profileWidget()->nameEdit()->text(), QStringLiteral("Atrium"));
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(PropertiesPagesTest, ProfilePageStoresBadNamesAsTyped)
{
    struct Case
    {
        QString name;
        QString stored;
    };
    const QString control = QString(QChar(7)) + QStringLiteral("bell") + QChar(27) + QChar(9);
    const std::vector<Case> cases = {
        {QString(10000, QLatin1Char('n')), QString(10000, QLatin1Char('n'))},
        {control, control},
        {QString(), QString()},
        {QStringLiteral("two\nlines\n"), QStringLiteral("two lines ")},
    };
    open(1);
    for (const Case& c : cases) {
        helper->profileModel->setName(c.name);
        commit();
        EXPECT_EQ(storedProperties().getUserName(), c.stored);
        ASSERT_TRUE(helper->showPage(1));
    }
    EXPECT_EQ(projectStack().count(), int(cases.size()));
}

TEST_F(PropertiesPagesTest, LocalePageShowsTheStoredLocaleUnderItsTexts)
{
    editStoredProperties([](ProjectProperties& properties) {
        LocaleData locale;
        locale.use12HourClock = true;
        locale.dateFormat = QStringLiteral("MM/dd/yyyy");
        properties.setLocaleData(locale);
    });
    open(2);
    EXPECT_EQ(helper->localePage->dateFormatBox()->currentIndex(), 1);
    EXPECT_TRUE(helper->localePage->clockSwitch()->isChecked());
    EXPECT_EQ(helper->localePage->dateFormatBox()->count(), 2);
    EXPECT_EQ(helper->localePage->dateFormatBox()->itemText(0), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(helper->localePage->dateFormatBox()->itemText(1), QStringLiteral("MM/dd/yyyy"));
    QStringList texts;
    for (QLabel* label : helper->localePage->findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"Date and time formats", "Date and time formats affect all connected touch devices.",
          "Choose the date format", "Use 12 hour clock?"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
}

TEST_F(PropertiesPagesTest, LocalePageCommitUnchangedLeavesNoUndoStep)
{
    open(2);
    commit();
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
}

TEST_F(PropertiesPagesTest, LocalePageTogglingTheSwitchTwicePushesNothing)
{
    open(2);
    SwitchControl* clock = helper->localePage->clockSwitch();
    QTest::mouseClick(clock, Qt::LeftButton);
    EXPECT_TRUE(helper->localePage->model()->value(0).toBool());
    QTest::mouseClick(clock, Qt::LeftButton);
    EXPECT_FALSE(helper->localePage->model()->value(0).toBool());
    commit();
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_FALSE(storedProperties().getLocaleData().use12HourClock);
}

TEST_F(PropertiesPagesTest, LocalePageStoredPatternOutsideTheTwoShowsNoItemAndIsKept)
{
    editStoredProperties([](ProjectProperties& properties) {
        LocaleData locale;
        locale.dateFormat = QStringLiteral("yyyy-MM-dd");
        properties.setLocaleData(locale);
    });
    open(2);
    EXPECT_EQ(helper->localePage->dateFormatBox()->currentIndex(), -1);
    commit();
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedProperties().getLocaleData().dateFormat, QStringLiteral("yyyy-MM-dd"));

    // Only the clock changed: the stored pattern travels with it unchanged.
    ASSERT_TRUE(helper->showPage(2));
    QTest::mouseClick(helper->localePage->clockSwitch(), Qt::LeftButton);
    commit();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_TRUE(storedProperties().getLocaleData().use12HourClock);
    EXPECT_EQ(storedProperties().getLocaleData().dateFormat, QStringLiteral("yyyy-MM-dd"));
}

TEST_F(PropertiesPagesTest, LocalePageChangeIsOneSetLocaleStepThatUndoRestores)
{
    open(2);
    QComboBox* format = helper->localePage->dateFormatBox();
    QTest::mouseClick(format, Qt::LeftButton);
    QTest::keyClick(format->view(), Qt::Key_Down);
    QTest::keyClick(format->view(), Qt::Key_Return);
    ASSERT_EQ(format->currentIndex(), 1);
    EXPECT_EQ(helper->localePage->model()->value(1).toString(), QStringLiteral("MM/dd/yyyy"));
    QTest::mouseClick(helper->localePage->clockSwitch(), Qt::LeftButton);
    commit();

    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Set Locale"));
    EXPECT_EQ(storedProperties().getLocaleData().dateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_TRUE(storedProperties().getLocaleData().use12HourClock);

    undoManager().undoAction()->trigger();
    EXPECT_EQ(storedProperties().getLocaleData().dateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(storedProperties().getLocaleData().use12HourClock);
}

TEST_F(PropertiesPagesTest, LocalePageStartsFromTheStoredLocaleOnEveryVisit)
{
    open(2);
    QTest::mouseClick(helper->localePage->clockSwitch(), Qt::LeftButton);
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(helper->getCurrentPage(), helper->startPage);
    editStoredProperties([](ProjectProperties& properties) {
        LocaleData locale;
        locale.dateFormat = QStringLiteral("MM/dd/yyyy");
        properties.setLocaleData(locale);
    });
    ASSERT_TRUE(helper->showPage(2));
    EXPECT_FALSE(helper->localePage->clockSwitch()->isChecked());
    EXPECT_EQ(helper->localePage->dateFormatBox()->currentIndex(), 1);
}

TEST_F(PropertiesPagesTest, ProfilePageWithoutAPropertiesObjectShowsEmptyFields)
{
    removeStoredProperties();
    open(1);
    EXPECT_TRUE(profileWidget()->nameEdit()->text().isEmpty());
    EXPECT_TRUE(profileWidget()->authorEdit()->text().isEmpty());
    EXPECT_TRUE(profileWidget()->notesEdit()->toPlainText().isEmpty());
    replaceText(profileWidget()->nameEdit(), QStringLiteral("Foyer"));
    commit();
    // There is no object to hold the name: nothing is stored and no step is left.
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
}

TEST_F(PropertiesPagesTest, LocalePageWithoutAPropertiesObjectShowsTheDefaults)
{
    removeStoredProperties();
    open(2);
    EXPECT_EQ(helper->localePage->dateFormatBox()->currentIndex(), 0);
    EXPECT_FALSE(helper->localePage->clockSwitch()->isChecked());
    QTest::mouseClick(helper->localePage->clockSwitch(), Qt::LeftButton);
    commit();
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(PropertiesPagesTest, ProfilePageOtherKeysTravelOnToTheHelper)
{
    open(1);
    replaceText(profileWidget()->nameEdit(), QStringLiteral("Scratch"));
    // Escape is not the page's: the helper takes it as Cancel, which returns to the start page.
    QTest::keyClick(profileWidget()->nameEdit(), Qt::Key_Escape);
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->profileModel->profile().userName, QStringLiteral("Atrium"));
    EXPECT_EQ(projectStack().count(), 0);
    // The cancelled typing is gone the next time the page shows.
    ASSERT_TRUE(helper->showPage(1));
    EXPECT_EQ(profileWidget()->nameEdit()->text(), QStringLiteral("Atrium"));
}

TEST_F(PropertiesPagesTest, ProfilePageCancelWithEscapeDropsUnfinishedNotes)
{
    open(1);
    QTextEdit* notes = profileWidget()->notesEdit();
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QTest::keyClicks(notes, "scratch ");
    QTest::keyClick(notes, Qt::Key_Escape);
    ASSERT_EQ(helper->getCurrentPage(), helper->startPage);
    EXPECT_EQ(helper->profileModel->profile().notes, QStringLiteral("first line\nsecond line"));
    ASSERT_TRUE(helper->showPage(1));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("first line\nsecond line"));
}

TEST_F(PropertiesPagesTest, ProfilePageFocusStartsOnTheNameAndTabsToAuthorThenNotes)
{
    open(1);
    helper->profilePage->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), profileWidget()->nameEdit());
    QTest::keyClick(profileWidget()->nameEdit(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), profileWidget()->authorEdit());
    QTest::keyClick(profileWidget()->authorEdit(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), profileWidget()->notesEdit());
}

TEST_F(PropertiesPagesTest, ProfilePageRichLookingNotesAreShownFormattedAndStoredAsPlainText)
{
    editStoredProperties([](ProjectProperties& properties) {
        properties.setProfile(
            {QStringLiteral("Atrium"), QStringLiteral("Mara"), QStringLiteral("<b>Bold</b> plan")});
    });
    open(1);
    QTextEdit* notes = profileWidget()->notesEdit();
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Bold plan"));
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QTest::mouseClick(profileWidget()->nameEdit(), Qt::LeftButton);
    EXPECT_EQ(helper->profileModel->profile().notes, QStringLiteral("Bold plan"));
    commit();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(storedProperties().getProjectProfile().notes, QStringLiteral("Bold plan"));
}

TEST_F(PropertiesPagesTest, LocalePageMatchesTheStoredPatternExactly)
{
    struct Case
    {
        QString pattern;
        int index;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("dd/MM/yyyy"), 0},
        {QStringLiteral("MM/dd/yyyy"), 1},
        {QStringLiteral("dd/mm/yyyy"), -1},
        {QStringLiteral("DD/MM/YYYY"), -1},
        {QStringLiteral("dd/MM/yyyy "), -1},
        {QStringLiteral("MM/dd/yy"), -1},
        {QString(), -1},
    };
    open(2);
    commit();
    ASSERT_EQ(helper->getCurrentPage(), helper->startPage);
    for (const Case& c : cases) {
        editStoredProperties([&](ProjectProperties& properties) {
            LocaleData locale;
            locale.dateFormat = c.pattern;
            properties.setLocaleData(locale);
        });
        ASSERT_TRUE(helper->showPage(2));
        EXPECT_EQ(helper->localePage->dateFormatBox()->currentIndex(), c.index)
            << c.pattern.toStdString();
        EXPECT_EQ(helper->localePage->model()->value(1).toString(), c.pattern);
        commit();
        EXPECT_EQ(projectStack().count(), 0) << c.pattern.toStdString();
        EXPECT_EQ(storedProperties().getLocaleData().dateFormat, c.pattern);
    }
}

TEST_F(PropertiesPagesTest, LocalePageFocusGoesToTheDateFormat)
{
    open(2);
    helper->localePage->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), helper->localePage->dateFormatBox());
}

TEST_F(PropertiesPagesTest, ProfilePageWithoutAPropertiesObjectShowsEmptyTextsAndStoresNothing)
{
    removeStoredProperties();
    open(1);
    EXPECT_TRUE(profileWidget()->nameEdit()->text().isEmpty());
    EXPECT_TRUE(profileWidget()->authorEdit()->text().isEmpty());
    EXPECT_TRUE(profileWidget()->notesEdit()->toPlainText().isEmpty());
    replaceText(profileWidget()->nameEdit(), QStringLiteral("Foyer"));
    commit();
    EXPECT_EQ(helper->getCurrentPage(), helper->startPage);
    EXPECT_EQ(projectStack().count(), 0);
}

} // namespace
} // namespace HelperPagesTest

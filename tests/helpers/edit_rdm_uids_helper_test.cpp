// The Edit RDM UIDs helper on an activated engine with a real project and two fixtures: texts
// typed into its dialog (accepted and refused), duplicates, deleting, the list following undo,
// Cancel's question and Finish's one undo step.
#include "appengine/engine_project_test.h"

#include "helpers/edit_rdm_uids_helper.h"
#include "helpers/edit_rdm_uids_page.h"

#include "models/fixture_rdm_uids_model.h"

#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"

#include "archive/array_id_for_type.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_wait.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace EditRdmUidsTests {
namespace {

class EditRdmUidsTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        fixture = addFixture(1);
        other = addFixture(2);
        helper = std::make_unique<EditRdmUidsHelper>(*engine, fixture, nullptr);
        helper->resize(900, 700);
        helper->open();
        QApplication::processEvents();
        page = helper->uidsPage();
    }
    void TearDown() override
    {
        if (helper && helper->isVisible()) {
            answer(QStringLiteral("Discard"));
            helper->reject();
        }
        helper.reset();
        EngineTest::EngineProjectTest::TearDown();
    }
    void registerServices() override { registerUndoEngineServices(); }

    Archive::ObjectId addFixture(std::uint32_t number)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(project->databaseId());
        auto object = Archive::ObjectPtr<Fixture>::create();
        UserObjectId userId;
        userId.setNumber(number);
        object->setUserId(userId);
        Archive::addObject(getArrayIdForType<Fixture>(), id, object);
        UsageTracker::addFixture(*Archive::ConstObjectPtr<Fixture>::findCurrent(id));
        transaction.commit();
        return id;
    }
    static std::vector<std::uint64_t> uids(Archive::ObjectId id)
    {
        const auto found = Archive::ConstObjectPtr<Fixture>::find(id);
        return found ? found->rdmUids() : std::vector<std::uint64_t>();
    }
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            texts << page->model()->index(row, 0).data().toString();
        return texts;
    }
    // Types the text into the dialog and presses Return; whether the dialog closed.
    bool typeIntoDialog(const QString& text)
    {
        QTimer::singleShot(0, [this, text] {
            auto* edit = page->dialog()->findChild<QLineEdit*>();
            if (!edit)
                return;
            edit->clear();
            edit->insert(text);
            QTest::keyClick(edit, Qt::Key_Return);
            if (page->dialog()->isVisible()) {
                lastSelected = edit->selectedText();
                lastError = false;
                for (const QLabel* label : page->dialog()->findChildren<QLabel*>())
                    lastError =
                        lastError || (label->isVisible() &&
                                      label->text() == QStringLiteral("The UID is not valid."));
                page->dialog()->reject();
                closedByAccept = false;
            } else {
                closedByAccept = true;
            }
        });
        page->listWidget()->action(ObjectViewWidget::Add)->trigger();
        return closedByAccept;
    }
    void answer(const QString& button)
    {
        auto* poll = new QTimer(helper.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, button, this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* overlay : top->findChildren<TovikMessageOverlayDialog*>())
                    if (overlay->isVisible()) {
                        poll->stop();
                        for (const QLabel* label : overlay->findChildren<QLabel*>())
                            overlayTexts << label->text();
                        for (QPushButton* b : overlay->findChildren<QPushButton*>())
                            if (b->text() == button) {
                                QTest::mouseClick(b, Qt::LeftButton);
                                return;
                            }
                        overlay->reject();
                        return;
                    }
        });
        poll->start();
    }

    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
    Archive::ObjectId other = Archive::INVALID_OBJECT;
    std::unique_ptr<EditRdmUidsHelper> helper;
    EditRdmUidsPage* page = nullptr;
    bool closedByAccept = false;
    bool lastError = false;
    QString lastSelected;
    QStringList overlayTexts;
};

TEST_F(EditRdmUidsTest, TextsOfTheHelperPageAndDialog)
{
    EXPECT_EQ(helper->title(), QStringLiteral("Edit RDM UIDs"));
    bool titled = false;
    for (const QLabel* label : page->header()->findChildren<QLabel*>())
        titled = titled || label->text().startsWith(QStringLiteral("Edit the RDM UIDs for "));
    EXPECT_TRUE(titled);
    EXPECT_EQ(page->dialog()->titleText(), QStringLiteral("Enter the UID of your device"));
    EXPECT_EQ(page->dialog()->labelText(), QStringLiteral("UID"));
    EXPECT_EQ(page->dialog()->errorText(), QStringLiteral("The UID is not valid."));
    EXPECT_EQ(page->dialog()->placeholderText(), QStringLiteral("Manufacturer:Device(:Subdevice)"));
    EXPECT_TRUE(page->dialog()->descriptionText().isEmpty());
    EXPECT_EQ(int(page->buttonMask()), 12);
    EXPECT_FALSE(page->listWidget()->action(ObjectViewWidget::Delete)->isEnabled());
}

TEST_F(EditRdmUidsTest, TypedUidsAreAddedOrRefused)
{
    struct Case
    {
        const char* text;
        bool accepted;
        std::uint64_t uid; // sub-device << 48, manufacturer << 32, device
    };
    const Case cases[] = {
        {"0050:00001234", true, 0x0000005000001234ull},
        {"0050:00001235:512", true, 0x0200005000001235ull},
        {"0050:00001236:0", true, 0x0000005000001236ull},
        {"ABCD:0000FFFF", true, 0x0000ABCD0000FFFFull},
        {"0050:00001234:513", false, 0},
        {"ffff:ffffffff", false, 0},
        {"FFFF:FFFFFFFF:3", false, 0},
        {"0050:ffffffff", false, 0},
        {"0050:fffffffe", true, 0x00000050FFFFFFFEull},
        {"050:00001234", false, 0},
        {"0050:1234", false, 0},
        {" 0050:00001234", false, 0},
        {"0050:00001234 ", false, 0},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9:00001234", false, 0},
    };
    std::vector<std::uint64_t> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(typeIntoDialog(QString::fromUtf8(c.text)), c.accepted) << c.text;
        if (c.accepted) {
            expected.push_back(c.uid);
        } else {
            EXPECT_TRUE(lastError) << c.text;
            EXPECT_EQ(lastSelected, QString::fromUtf8(c.text)) << c.text;
        }
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::uint64_t> stored = uids(fixture);
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected);
    EXPECT_TRUE(shown().contains(QStringLiteral("abcd:0000ffff")));

    // A thousand characters: refused, nothing changes.
    page->addUidFromText(QString(1000, QLatin1Char('0')));
    EXPECT_EQ(uids(fixture).size(), expected.size());
}

TEST_F(EditRdmUidsTest, DuplicatesChangeNothingAndDeleteTakesTheSelectedUid)
{
    page->addUidFromText(QStringLiteral("0050:00001234"));
    page->addUidFromText(QStringLiteral("0050:00001234"));
    ASSERT_EQ(uids(fixture).size(), 1u);
    // Another fixture cannot take a UID this one carries.
    auto taken = std::make_unique<AddRdmUidToFixtureCommand>(other, 0x0000005000001234ull);
    EXPECT_FALSE(engineUndoManager(*engine)->push(taken));
    EXPECT_TRUE(uids(other).empty());

    page->addUidFromText(QStringLiteral("0050:00000001"));
    ASSERT_EQ(page->model()->rowCount(), 2);
    page->deleteSelected();
    EXPECT_EQ(uids(fixture).size(), 2u);
    QAbstractItemView* view = page->listWidget()->view();
    view->selectionModel()->select(page->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(page->listWidget()->action(ObjectViewWidget::Delete)->isEnabled());
    const QString first = shown().first();
    page->listWidget()->action(ObjectViewWidget::Delete)->trigger();
    EXPECT_EQ(uids(fixture).size(), 1u);
    EXPECT_FALSE(shown().contains(first));

    // The list follows undo.
    helper->undoManager();
    page->undoManager()->undoStack().undo();
    EXPECT_TRUE(eventsUntil([&] { return shown().contains(first); }));
}

TEST_F(EditRdmUidsTest, CancelAfterAnAddAsksAndFinishMakesOneStep)
{
    page->addUidFromText(QStringLiteral("0050:00001234"));
    answer(QStringLiteral("Cancel"));
    helper->reject();
    EXPECT_TRUE(helper->isVisible());
    EXPECT_TRUE(overlayTexts.contains(QStringLiteral("Discard all changes made?")));
    page->addUidFromText(QStringLiteral("0050:00001235"));
    QUndoStack& project = engineUndoManager(*engine)->projectStack();
    const int steps = project.count();
    helper->accept();
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(project.count(), steps + 1);
    EXPECT_EQ(project.undoText(), QStringLiteral("Edit RDM UIDs"));
    EXPECT_EQ(uids(fixture).size(), 2u);
    project.undo();
    EXPECT_TRUE(uids(fixture).empty());
}

TEST_F(EditRdmUidsTest, CancelWithoutChangesClosesAtOnce)
{
    answer(QStringLiteral("Cancel"));
    helper->reject();
    EXPECT_FALSE(helper->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(overlayTexts.isEmpty());
}

} // namespace
} // namespace EditRdmUidsTests

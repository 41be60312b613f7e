// The information, tree and progress pages: header lines that show only with a text, the tree
// page's click report and hidden header, and the progress page's start, completion and cancel
// protocol over repeated enterings.
#include "widgets/tovik_progress_bar.h"
#include "widgets/util/helper/helper_info_page.h"
#include "widgets/util/helper/helper_progress_page.h"
#include "widgets/util/helper/helper_tree_page.h"
#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace helper_info_tree_progress_pages_test {

// The header's labels in creation order: 0 the title, 1 the description.
QLabel* headerLine(const QWidget& page, int line)
{
    return page.findChildren<QLabel*>().value(line);
}

bool lineShown(const QWidget& page, int line)
{
    QLabel* label = headerLine(page, line);
    return label && !label->isHidden();
}

TEST(HelperInfoPageTest, EmptyDescriptionShowsTheTitleOnly)
{
    HelperInfoPage page(nullptr);
    EXPECT_FALSE(lineShown(page, 0));
    page.setTitle(QStringLiteral("Welcome"));
    page.setDescription(QString());
    EXPECT_TRUE(lineShown(page, 0));
    EXPECT_FALSE(lineShown(page, 1));
    page.setDescription(QStringLiteral("More"));
    EXPECT_TRUE(lineShown(page, 1));
    EXPECT_EQ(page.layout()->contentsMargins(), QMargins());
}

TEST(HelperTreePageTest, ClickActivatesTheDataOfTheRoleAndTheHeaderIsHidden)
{
    QWidget window;
    window.resize(300, 400);
    auto* page = new HelperTreePage(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    QStandardItemModel model;
    for (int row = 0; row < 3; ++row) {
        auto* item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setData(QStringLiteral("value %1").arg(row), Qt::UserRole + 3);
        item->appendRow(new QStandardItem(QStringLiteral("child")));
        model.appendRow(item);
    }
    page->setModel(&model);
    page->dataRole = Qt::UserRole + 3;
    page->expandAll();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(page->view()->isHeaderHidden());
    EXPECT_EQ(page->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(page->view()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(page->focusProxy(), page->view());
    EXPECT_TRUE(page->view()->isExpanded(model.index(2, 0)));

    QSignalSpy clicked(page, &HelperTreePage::clicked);
    QSignalSpy activated(page, &HelperTreePage::activated);
    const QRect third = page->view()->visualRect(model.index(2, 0));
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<QModelIndex>().row(), 2);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<QVariant>(), QVariant(QStringLiteral("value 2")));
}

TEST(HelperTreePageTest, SecondModelKeepsOneSelectionConnection)
{
    HelperTreePage page(nullptr);
    page.setSelectionMode(QAbstractItemView::SingleSelection);
    QStandardItemModel first(2, 1);
    QStandardItemModel second(3, 1);
    page.setModel(&first);
    QPointer<QItemSelectionModel> oldSelection = page.view()->selectionModel();
    page.setModel(&second);
    EXPECT_TRUE(oldSelection.isNull());
    QSignalSpy selected(&page, &HelperTreePage::selectionChanged);
    page.view()->selectionModel()->select(second.index(1, 0), QItemSelectionModel::Select);
    EXPECT_EQ(selected.count(), 1);
}

// A progress page whose work is set by each test; the events it needs are passed by hand.
class ProgressPageTest : public ::testing::Test
{
protected:
    void passEvents(int passes = 1)
    {
        for (int i = 0; i < passes; ++i)
            QCoreApplication::processEvents();
    }

    HelperProgressPage page{nullptr};
    QSignalSpy completed{&page, &AbstractHelperProgressPage::complete};
};

TEST_F(ProgressPageTest, WithoutWorkCompletesAfterOneEventPass)
{
    page.enter();
    EXPECT_EQ(completed.count(), 0);
    passEvents();
    EXPECT_EQ(completed.count(), 1);
    passEvents(3);
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(ProgressPageTest, WorkReportsProgressAndTexts)
{
    EXPECT_TRUE(headerLine(page, 0)->isHidden());
    EXPECT_TRUE(headerLine(page, 1)->isHidden());
    bool titleShownDuringWork = false;
    page.work = [this, &titleShownDuringWork](ProgressHandler& handler) {
        handler.setText(QStringLiteral("Searching"));
        handler.setDetail(QStringLiteral("Node 1"));
        handler.beginStage(4);
        handler.setValue(2);
        titleShownDuringWork = !headerLine(page, 0)->isHidden();
        EXPECT_EQ(page.progressBar()->value() * 2, page.progressBar()->maximum());
        handler.endStage();
    };
    page.enter();
    passEvents();
    EXPECT_TRUE(titleShownDuringWork);
    EXPECT_EQ(headerLine(page, 0)->text(), QStringLiteral("Searching"));
    EXPECT_EQ(headerLine(page, 1)->text(), QStringLiteral("Node 1"));
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(ProgressPageTest, LeavingMidWorkGivesNoCompletionAndEnteringRestartsAtZero)
{
    int runs = 0;
    page.work = [this, &runs](ProgressHandler& handler) {
        ++runs;
        page.setProgress(5, 10);
        if (runs == 1) {
            // The user leaves while the work waits; a second entering is queued meanwhile.
            EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
            page.enter();
            EXPECT_EQ(page.progressBar()->value(), 0);
            QCoreApplication::processEvents();
            EXPECT_TRUE(handler.isCancelled());
        }
    };
    page.enter();
    passEvents();
    EXPECT_EQ(runs, 2);
    // Only the second run completes.
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(ProgressPageTest, LeavingBeforeTheQueuedStartRunsNothing)
{
    int runs = 0;
    page.work = [&runs](ProgressHandler&) { ++runs; };
    page.enter();
    EXPECT_TRUE(page.leave(HelperLeaveReason::Cancel));
    passEvents(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(ProgressPageTest, WorkThatCancelsGivesNoCompletion)
{
    page.work = [](ProgressHandler& handler) { handler.cancel(); };
    page.enter();
    passEvents();
    EXPECT_EQ(completed.count(), 0);
    // A later entering runs with the flag cleared.
    page.work = nullptr;
    page.leave(HelperLeaveReason::Next);
    page.enter();
    passEvents();
    EXPECT_EQ(completed.count(), 1);
}

} // namespace helper_info_tree_progress_pages_test

// The object view: the empty page, the root rule, the separator and the action signals.
#include "widgets/object_view_widget.h"
#include "widgets/tovik_header_label.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace object_view_widget_test {

class ObjectViewWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.reset(ObjectViewWidget::createListView(nullptr));
        pages = widget->findChild<QStackedWidget*>();
        ASSERT_NE(pages, nullptr);
    }

    bool showsView() const { return pages->currentWidget() == widget->view(); }

    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            model.appendRow(new QStandardItem(QString("Row %1").arg(i)));
    }

    QStandardItemModel model;
    std::unique_ptr<ObjectViewWidget> widget;
    QStackedWidget* pages = nullptr;
};

TEST_F(ObjectViewWidgetTest, ActionsAtConstruction)
{
    struct Case
    {
        int kind;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {{ObjectViewWidget::Add, true, true},
                          {ObjectViewWidget::Delete, false, false},
                          {ObjectViewWidget::Edit, false, false},
                          {ObjectViewWidget::Settings, false, true}};
    // A hidden action reports itself disabled; "enabled" is its state once shown.
    for (const Case& c : cases) {
        QAction* action = widget->action(c.kind);
        ASSERT_NE(action, nullptr) << c.kind;
        EXPECT_EQ(action->isVisible(), c.visible) << c.kind;
        action->setVisible(true);
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.kind;
    }
    EXPECT_EQ(widget->action(4), nullptr);
    EXPECT_EQ(widget->action(-1), nullptr);
    EXPECT_EQ(widget->view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(widget->focusProxy(), widget->view());
}

TEST_F(ObjectViewWidgetTest, ButtonTextsComeFromTheActionInterface)
{
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_EQ(widget->action(ObjectViewWidget::Add)->text(), "Add");
    EXPECT_EQ(widget->action(ObjectViewWidget::Edit)->text(), "Edit");
    EXPECT_EQ(widget->action(ObjectViewWidget::Delete)->text(), "Delete");
    EXPECT_EQ(widget->action(ObjectViewWidget::Settings)->text(), "Settings");

    struct Renaming : ObjectViewActionInterface
    {
        void retranslateAddAction(QAction* action) override { action->setText("New tag"); }
        void retranslateEditAction(QAction* action) override { action->setText("Rename"); }
        void retranslateDeleteAction(QAction* action) override { action->setText("Remove"); }
        void retranslateSettingsAction(QAction* action) override { action->setText("Options"); }
    } renaming;
    std::unique_ptr<ObjectViewWidget> renamed(ObjectViewWidget::createListView(&renaming));
    renamed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(renamed.get()));
    EXPECT_EQ(renamed->action(ObjectViewWidget::Add)->text(), "New tag");
    EXPECT_EQ(renamed->action(ObjectViewWidget::Edit)->text(), "Rename");
    EXPECT_EQ(renamed->action(ObjectViewWidget::Delete)->text(), "Remove");
    EXPECT_EQ(renamed->action(ObjectViewWidget::Settings)->text(), "Options");
}

TEST_F(ObjectViewWidgetTest, EmptyPageFollowsTheRows)
{
    EXPECT_FALSE(showsView());
    widget->setModel(&model);
    EXPECT_FALSE(showsView());
    addRows(2);
    EXPECT_TRUE(showsView());
    model.removeRow(0);
    EXPECT_TRUE(showsView());
    model.removeRow(0);
    EXPECT_FALSE(showsView());
    addRows(1);
    EXPECT_TRUE(showsView());
    model.clear();
    EXPECT_FALSE(showsView());
}

TEST_F(ObjectViewWidgetTest, ViewWithAModelShowsItsRowsFromTheStart)
{
    addRows(1);
    auto view = std::make_unique<QListView>();
    view->setModel(&model);
    std::unique_ptr<ObjectViewWidget> framed(ObjectViewWidget::create(std::move(view), nullptr));
    auto* framedPages = framed->findChild<QStackedWidget*>();
    EXPECT_EQ(framedPages->currentWidget(), framed->view());
    model.removeRow(0);
    EXPECT_NE(framedPages->currentWidget(), framed->view());
}

TEST_F(ObjectViewWidgetTest, RootOfAnotherModelCountsAsInvalid)
{
    auto* parent = new QStandardItem("Parent");
    parent->appendRow(new QStandardItem("Child"));
    model.appendRow(parent);
    model.appendRow(new QStandardItem("Sibling"));
    widget->setModel(&model);
    widget->setRootIndex(model.index(0, 0));
    EXPECT_EQ(widget->rootIndex(), model.index(0, 0));

    QStandardItemModel other;
    other.appendRow(new QStandardItem("Elsewhere"));
    widget->setRootIndex(other.index(0, 0));
    EXPECT_FALSE(widget->rootIndex().isValid());
    EXPECT_TRUE(showsView());

    // A leaf as root has nothing under it.
    widget->setRootIndex(model.index(1, 0));
    EXPECT_FALSE(showsView());
}

TEST_F(ObjectViewWidgetTest, NullModelDisconnectsAndShowsTheEmptyPage)
{
    addRows(1);
    widget->setModel(&model);
    ASSERT_TRUE(showsView());
    widget->setModel(nullptr);
    EXPECT_FALSE(showsView());
    EXPECT_EQ(widget->view()->model(), nullptr);
    // The old model no longer drives the page.
    addRows(1);
    EXPECT_FALSE(showsView());
    EXPECT_TRUE(widget->selectedIndexes().isEmpty());
}

TEST_F(ObjectViewWidgetTest, ADeletedModelLeavesTheEmptyPage)
{
    auto doomed = std::make_unique<QStandardItemModel>();
    doomed->appendRow(new QStandardItem("Row"));
    widget->setModel(doomed.get());
    ASSERT_TRUE(showsView());
    doomed.reset();
    EXPECT_EQ(widget->view()->model(), nullptr);
    EXPECT_FALSE(showsView());
    // A later model is followed as usual.
    widget->setModel(&model);
    addRows(1);
    EXPECT_TRUE(showsView());
}

TEST_F(ObjectViewWidgetTest, AModelOwnedByTheWidgetGoesWithIt)
{
    std::unique_ptr<ObjectViewWidget> owner(ObjectViewWidget::createListView(nullptr));
    auto* owned = new QStandardItemModel(owner.get());
    owned->appendRow(new QStandardItem("Row"));
    owner->setModel(owned);
    QPointer<QStandardItemModel> watch(owned);
    owner.reset();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ObjectViewWidgetTest, SeparatorNeedsSettingsAndOneOtherAction)
{
    auto* toolBar = widget->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QAction* separator = nullptr;
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator())
            separator = action;
    }
    ASSERT_NE(separator, nullptr);
    EXPECT_FALSE(separator->isVisible());

    QAction* add = widget->action(ObjectViewWidget::Add);
    QAction* edit = widget->action(ObjectViewWidget::Edit);
    QAction* settings = widget->action(ObjectViewWidget::Settings);
    settings->setVisible(true);
    EXPECT_TRUE(separator->isVisible());
    add->setVisible(false);
    EXPECT_FALSE(separator->isVisible());
    edit->setVisible(true);
    EXPECT_TRUE(separator->isVisible());
    edit->setVisible(false);
    EXPECT_FALSE(separator->isVisible());
    add->setVisible(true);
    EXPECT_TRUE(separator->isVisible());
    settings->setVisible(false);
    EXPECT_FALSE(separator->isVisible());

    // Tool bar order: title, spacer, add, edit, delete, separator, settings.
    const QList<QAction*> actions = toolBar->actions();
    ASSERT_EQ(actions.size(), 7);
    EXPECT_EQ(actions[2], add);
    EXPECT_EQ(actions[3], edit);
    EXPECT_EQ(actions[4], widget->action(ObjectViewWidget::Delete));
    EXPECT_EQ(actions[5], separator);
    EXPECT_EQ(actions[6], settings);
}

TEST_F(ObjectViewWidgetTest, TitleWrapsWhereTheBarIsTooNarrowAndTheButtonsStayOnIt)
{
    auto* toolBar = widget->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    auto* title = qobject_cast<QLabel*>(toolBar->widgetForAction(toolBar->actions().at(0)));
    ASSERT_NE(title, nullptr);
    QAction* edit = widget->action(ObjectViewWidget::Edit);
    QAction* remove = widget->action(ObjectViewWidget::Delete);
    edit->setVisible(true);
    remove->setVisible(true);
    const QString longTitle = "A schedule will be automatically created based on these rules:";
    // Room for the long title on one line, but not for it and the three buttons.
    widget->resize(title->fontMetrics().horizontalAdvance(longTitle) + 20, 300);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));

    struct Case
    {
        QString text;
        bool wraps;
    };
    const Case cases[] = {{"Tags:", false}, {longTitle, true}, {"Tags:", false}};
    for (const Case& c : cases) {
        widget->setTitle(c.text);
        for (int turn = 0; turn < 5; ++turn)
            QApplication::processEvents();
        for (QAction* action : {widget->action(ObjectViewWidget::Add), edit, remove}) {
            QWidget* button = toolBar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << c.text.toStdString();
            EXPECT_LE(button->geometry().right(), toolBar->contentsRect().right())
                << c.text.toStdString();
        }
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << c.text.toStdString();
        EXPECT_EQ(title->heightForWidth(title->width()) > title->heightForWidth(100000), c.wraps)
            << c.text.toStdString();
    }
}

TEST_F(ObjectViewWidgetTest, ButtonsEmitTheSelection)
{
    addRows(3);
    widget->setModel(&model);
    QSignalSpy added(widget.get(), &ObjectViewWidget::addNewItem);
    QSignalSpy edited(widget.get(), &ObjectViewWidget::editItems);
    widget->view()->selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    widget->action(ObjectViewWidget::Add)->trigger();
    EXPECT_EQ(added.count(), 1);
    widget->action(ObjectViewWidget::Edit)->setEnabled(true);
    widget->action(ObjectViewWidget::Edit)->trigger();
    ASSERT_EQ(edited.count(), 1);
    const auto selection = edited.at(0).at(0).value<QModelIndexList>();
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection[0], model.index(1, 0));
    widget->clearSelection();
    EXPECT_TRUE(widget->selectedIndexes().isEmpty());
}

TEST_F(ObjectViewWidgetTest, TabReachesTheAddButtonOfAnEmptyListAndSpaceAdds)
{
    // A button before the list, as a helper's Back comes before its page.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    widget->setParent(&window);
    layout->addWidget(widget.get());
    widget->setModel(&model);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* add =
        widget->findChild<QToolBar*>()->widgetForAction(widget->action(ObjectViewWidget::Add));
    ASSERT_NE(add, nullptr);

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), add);
    QSignalSpy added(widget.get(), &ObjectViewWidget::addNewItem);
    QTest::keyClick(add, Qt::Key_Space);
    EXPECT_EQ(added.count(), 1);

    // With rows the list takes Tab's turn again.
    addRows(1);
    before->setFocus(Qt::TabFocusReason);
    for (int tab = 0; tab < 3 && QApplication::focusWidget() != widget->view(); ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget->view());
    widget->setParent(nullptr);
}

TEST_F(ObjectViewWidgetTest, TheFocusOfAnEmptyListGoesToAdd)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    widget->setParent(&window);
    layout->addWidget(widget.get());
    layout->addWidget(new QPushButton(QStringLiteral("After")));
    widget->setModel(&model);
    addRows(1);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* add =
        widget->findChild<QToolBar*>()->widgetForAction(widget->action(ObjectViewWidget::Add));
    QSignalSpy added(widget.get(), &ObjectViewWidget::addNewItem);

    // The last row goes while the list has the focus: Space then adds the next first row.
    widget->view()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), widget->view());
    model.removeRow(0);
    EXPECT_EQ(QApplication::focusWidget(), add);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(added.count(), 1);

    // A page that gives the empty list the focus gives it to Add; with rows, to the list.
    before->setFocus(Qt::TabFocusReason);
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), add);
    addRows(1);
    before->setFocus(Qt::TabFocusReason);
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), widget->view());
    widget->setParent(nullptr);
}

TEST_F(ObjectViewWidgetTest, TabGoesFromAFilledListToItsButtonsAndBack)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"));
    layout->addWidget(before);
    widget->setParent(&window);
    layout->addWidget(widget.get());
    auto* after = new QPushButton(QStringLiteral("After"));
    layout->addWidget(after);
    widget->action(ObjectViewWidget::Settings)->setVisible(true);
    widget->setModel(&model);
    addRows(1);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* bar = widget->findChild<QToolBar*>();
    QWidget* add = bar->widgetForAction(widget->action(ObjectViewWidget::Add));
    QWidget* settings = bar->widgetForAction(widget->action(ObjectViewWidget::Settings));

    before->setFocus(Qt::TabFocusReason);
    const QWidget* forward[] = {widget->view(), add, settings, after};
    for (const QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    const QWidget* backward[] = {settings, add, widget->view(), before};
    for (const QWidget* expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    widget->setParent(nullptr);
}

TEST_F(ObjectViewWidgetTest, DeleteKeysActOnlyWhileTheActionIsEnabledAndShown)
{
    addRows(3);
    widget->setModel(&model);
    widget->show();
    QApplication::setActiveWindow(widget.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    widget->view()->setFocus();
    widget->view()->selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select);
    QSignalSpy deleted(widget.get(), &ObjectViewWidget::deleteItems);
    QAction* remove = widget->action(ObjectViewWidget::Delete);

    struct Case
    {
        bool visible;
        bool enabled;
        int emitted;
    };
    const Case cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        remove->setVisible(c.visible);
        remove->setEnabled(c.enabled);
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            deleted.clear();
            QTest::keyClick(widget->view(), key);
            EXPECT_EQ(deleted.count(), c.emitted) << c.visible << c.enabled << key;
            if (deleted.count() == 1) {
                const auto selection = deleted.at(0).at(0).value<QModelIndexList>();
                ASSERT_EQ(selection.size(), 1);
                EXPECT_EQ(selection[0], model.index(2, 0));
            }
        }
    }
}

TEST_F(ObjectViewWidgetTest, EmptyHeaderShowsOnlyTextsThatWereSet)
{
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    // The header has no meta-object of its own: find it by its C++ type.
    TovikHeaderLabel* header = nullptr;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (auto* found = dynamic_cast<TovikHeaderLabel*>(child))
            header = found;
    }
    ASSERT_NE(header, nullptr);
    const auto labels = header->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_FALSE(labels[0]->isVisible());
    EXPECT_FALSE(labels[1]->isVisible());
    widget->setEmptyTitle("No tags");
    EXPECT_TRUE(labels[0]->isVisible());
    EXPECT_FALSE(labels[1]->isVisible());
    widget->setEmptyDescription("Add a tag to group fixtures.");
    EXPECT_TRUE(labels[1]->isVisible());
}

TEST(ObjectViewWidgetDeathTest, MissingViewStopsTheProgram)
{
    EXPECT_DEATH(ObjectViewWidget::create(nullptr, nullptr), "Assert: 'view' is FALSE");
    EXPECT_DEATH(ObjectViewWidget(nullptr, nullptr), "Assert: 'view' is FALSE");
}

} // namespace object_view_widget_test

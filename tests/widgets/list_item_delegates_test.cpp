// The card delegates in a real list view: a check row toggles on a left press and on Space or
// Select (partial becomes checked, a right press does nothing) and the view still gets the
// event; the reported width ignores the text; an index widget hides the texts; an in-place
// rename with real keys, and a focused editor that keeps the user's text.
#include "widgets/checked_item_delegate.h"
#include "widgets/colour_list_metatype.h"
#include "widgets/group_membership_item_delegate.h"
#include "widgets/space_child_item_delegate.h"
#include "widgets/tovik_item_delegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStandardItem* checkRow(const QString& text, Qt::CheckState state, bool enabled = true)
{
    auto* item = new QStandardItem(text);
    item->setCheckable(true);
    item->setCheckState(state);
    item->setEnabled(enabled);
    return item;
}

class ListDelegatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.appendRow(checkRow(QStringLiteral("Fixtures"), Qt::Unchecked));
        model.appendRow(checkRow(QStringLiteral("Stations"), Qt::PartiallyChecked));
        model.appendRow(checkRow(QStringLiteral("Scenes"), Qt::Checked, false));
        model.appendRow(new QStandardItem(QStringLiteral("Plain")));
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    Qt::CheckState stateOf(int row) const { return model.item(row)->checkState(); }

    QPoint centreOf(int row) const { return view.visualRect(model.index(row, 0)).center(); }

    QStandardItemModel model;
    QListView view;
};

TEST_F(ListDelegatesTest, ACheckRowTogglesOnLeftPressesAndKeysAndTheViewStillSelects)
{
    auto* delegate = new CheckedItemDelegate(&view);
    view.setItemDelegate(delegate);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    EXPECT_EQ(stateOf(0), Qt::Checked);
    EXPECT_EQ(view.currentIndex().row(), 0) << "the view handled the press too";
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(0));
    EXPECT_EQ(stateOf(0), Qt::Checked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    EXPECT_EQ(stateOf(0), Qt::Unchecked);

    // Partial becomes checked.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1));
    EXPECT_EQ(stateOf(1), Qt::Checked);
    // A disabled row and a row without a box stay as they are.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(2));
    EXPECT_EQ(stateOf(2), Qt::Checked);

    // Space and Select toggle; another key does not.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(model.index(0, 0));
    option.state |= QStyle::State_Enabled;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent select(QEvent::KeyPress, Qt::Key_Select, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(delegate->editorEvent(&space, &model, option, model.index(0, 0)));
    EXPECT_EQ(stateOf(0), Qt::Checked);
    EXPECT_FALSE(delegate->editorEvent(&select, &model, option, model.index(0, 0)));
    EXPECT_EQ(stateOf(0), Qt::Unchecked);
    EXPECT_FALSE(delegate->editorEvent(&other, &model, option, model.index(0, 0)));
    EXPECT_EQ(stateOf(0), Qt::Unchecked);
    // A press outside the row's rectangle changes nothing.
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(option.rect.right() + 50, 1),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    delegate->editorEvent(&outside, &model, option, model.index(0, 0));
    EXPECT_EQ(stateOf(0), Qt::Unchecked);
}

TEST_F(ListDelegatesTest, CheckRowsShowTheirMarkAndPlainRowsKeepTheirCard)
{
    CheckedItemDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 200, 44);
    const CardStyle checked = delegate.createItem(option, model.index(1, 0).sibling(2, 0));
    EXPECT_TRUE(checked.options & CardStyle::ShowDecoration);
    EXPECT_TRUE(checked.state & QStyle::State_On);
    const CardStyle partial = delegate.createItem(option, model.index(1, 0));
    EXPECT_TRUE(partial.state & QStyle::State_NoChange);
    const CardStyle unchecked = delegate.createItem(option, model.index(0, 0));
    EXPECT_FALSE(unchecked.state & QStyle::State_On);
    const CardStyle plain = delegate.createItem(option, model.index(3, 0));
    EXPECT_TRUE(plain.icon.isNull());
}

TEST_F(ListDelegatesTest, TheWidthIgnoresTheTextAndAnIndexWidgetHidesTheTexts)
{
    CheckedItemDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    model.item(3)->setText(QString(500, QLatin1Char('W')));
    EXPECT_EQ(delegate.sizeHint(option, model.index(3, 0)).width(), 100);
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).width(), 100);

    // The standard delegate keeps the base width inside a view too, unless given its own.
    option.widget = &view;
    view.resize(480, 300);
    TovikItemDelegate standard;
    EXPECT_EQ(standard.sizeHint(option, model.index(3, 0)).width(), 100);
    standard.cardWidth = 200;
    EXPECT_EQ(standard.sizeHint(option, model.index(3, 0)).width(), 200);
    EXPECT_EQ(standard.sizeHint(option, model.index(0, 0)).width(), 200);

    view.setIndexWidget(model.index(0, 0), new QLabel(QStringLiteral("over")));
    EXPECT_TRUE(delegate.createItem(option, model.index(0, 0)).state & QStyle::State_Editing);
    EXPECT_FALSE(delegate.createItem(option, model.index(1, 0)).state & QStyle::State_Editing);
}

TEST_F(ListDelegatesTest, ARenameWithRealKeysAndAFocusedEditorKeepsTheUsersText)
{
    auto* delegate = new TovikItemDelegate(&view);
    view.setItemDelegate(delegate);
    view.setEditTriggers(QAbstractItemView::EditKeyPressed);
    view.setCurrentIndex(model.index(3, 0));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasFrame());
    const QRect row = view.visualRect(model.index(3, 0));
    EXPECT_GT(editor->geometry().left(), row.left());
    EXPECT_LE(editor->geometry().right(), row.right());
    EXPECT_EQ(editor->text(), QStringLiteral("Plain"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("Plain"));

    QTest::keyClicks(editor, QStringLiteral("Hall"));
    // The model changes under the focused editor: the typing stays.
    model.item(3)->setText(QStringLiteral("Other"));
    EXPECT_EQ(editor->text(), QStringLiteral("Hall"));

    // An unfocused, all-selected editor takes the new text and stays all selected.
    QLineEdit unfocused;
    unfocused.setText(QStringLiteral("Old"));
    unfocused.selectAll();
    delegate->setEditorData(&unfocused, model.index(3, 0));
    EXPECT_EQ(unfocused.text(), QStringLiteral("Other"));
    EXPECT_EQ(unfocused.selectedText(), QStringLiteral("Other"));

    QTest::keyClick(editor, Qt::Key_Return);
    // The commit is queued.
    QApplication::processEvents();
    EXPECT_EQ(model.item(3)->text(), QStringLiteral("Hall"));
}

TEST_F(ListDelegatesTest, AMembershipBoxTogglesOnAClickAndTheDelegateEndsTheEvent)
{
    auto* delegate = new GroupMembershipItemDelegate(&view);
    view.setItemDelegate(delegate);
    model.item(0)->setData(QColor(Qt::red), Qt::UserRole);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    EXPECT_EQ(stateOf(0), Qt::Checked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(1));
    EXPECT_EQ(stateOf(1), Qt::Checked) << "partial becomes checked";
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, centreOf(1));
    EXPECT_EQ(stateOf(1), Qt::Checked);

    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, 200, 34);
    option.state |= QStyle::State_Enabled;
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(delegate->editorEvent(&other, &model, option, model.index(0, 0)))
        << "every event ends at the box";
    EXPECT_EQ(stateOf(0), Qt::Checked);
    const CardStyle card = delegate->createItem(option, model.index(0, 0));
    EXPECT_EQ(card.leftTagBrush.color(), QColor(Qt::red));
    EXPECT_FALSE(card.icon.isNull());
    const int side = view.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    EXPECT_EQ(card.iconSize, QSize(side, side));
}

// A space row painted into an image: the indent of its depth and one bar per ancestor colour.
TEST(SpaceChildItemDelegate, IndentsByDepthAndDrawsBarsOnlyWithBothRoles)
{
    constexpr int depthRole = Qt::UserRole + 1;
    constexpr int barsRole = Qt::UserRole + 2;
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Lobby"));
    item->setData(3, depthRole);
    item->setData(QVariant::fromValue(std::vector<QColor>{Qt::red, Qt::blue}), barsRole);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);

    SpaceChildItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    option.state = QStyle::State_Enabled;
    EXPECT_EQ(delegate.createItem(option, index).rect.left(), 0);
    delegate.setDepthRole(depthRole);
    EXPECT_EQ(delegate.createItem(option, index).rect.left(), 20) << "depth 3: 20 px";
    item->setData(1, depthRole);
    EXPECT_EQ(delegate.createItem(option, index).rect.left(), 0) << "depth 1: none";
    item->setData(QStringLiteral("deep"), depthRole);
    EXPECT_EQ(delegate.createItem(option, index).rect.left(), 0) << "not a number: none";
    item->setData(3, depthRole);

    const auto paintRow = [&](const SpaceChildItemDelegate& painting) {
        QImage image(200, 44, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painting.paint(&painter, option, index);
        return image;
    };
    SpaceChildItemDelegate barsOnly;
    barsOnly.setColourBarsRole(barsRole);
    EXPECT_NE(paintRow(barsOnly).pixelColor(5, 22), QColor(Qt::red)) << "no depth role, no bars";

    delegate.setColourBarsRole(barsRole);
    const QImage image = paintRow(delegate);
    EXPECT_EQ(image.pixelColor(5, 22), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 0), QColor(Qt::red)) << "full height";
    EXPECT_EQ(image.pixelColor(15, 22), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(9, 22), QColor(Qt::red)) << "4 px wide";
}

} // namespace

// The search field: placeholder, Escape that clears before it passes, Up and Down as signals,
// select-all on focus, the application's undo shortcut and the icon margin.
#include "zelkor_widgets/input/search_field.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace search_field_test {

TEST(SearchField, PlaceholderClearButtonAndIconMargin)
{
    SearchField field;
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Search"));
    EXPECT_TRUE(field.isClearButtonEnabled());
    // The own 16 px magnifier sits left of the text.
    const int f = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    EXPECT_EQ(field.textMargins().left(), f + 16 + 3);
    EXPECT_GE(field.minimumSizeHint().height(), 16 + 2 * f);
}

TEST(SearchField, EscapeClearsFirstThenReachesTheDialog)
{
    QDialog dialog;
    auto* field = new SearchField(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("lamp"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SearchField, EscapeOverrideIsTakenOnlyWithText)
{
    SearchField field;
    QKeyEvent empty(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    empty.ignore();
    QApplication::sendEvent(&field, &empty);
    EXPECT_FALSE(empty.isAccepted());
    field.setText(QStringLiteral("x"));
    QKeyEvent withText(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    withText.ignore();
    QApplication::sendEvent(&field, &withText);
    EXPECT_TRUE(withText.isAccepted());
}

TEST(SearchField, UpAndDownSignalWithoutMovingTheCursor)
{
    SearchField field;
    field.show();
    field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("spot"));
    field.setCursorPosition(2);
    QSignalSpy up(&field, &SearchField::upPressed);
    QSignalSpy down(&field, &SearchField::downPressed);
    QTest::keyClick(&field, Qt::Key_Up);
    QTest::keyClick(&field, Qt::Key_Down);
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
    EXPECT_EQ(field.cursorPosition(), 2);
    EXPECT_EQ(field.text(), QStringLiteral("spot"));
}

TEST(SearchField, UndoKeyRunsTheApplicationShortcut)
{
    QWidget window;
    auto* field = new SearchField(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    QAction undo(&window);
    undo.setShortcut(QKeySequence::Undo);
    window.addAction(&undo);
    QSignalSpy triggered(&undo, &QAction::triggered);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("bar"));
    QTest::keySequence(field, QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("bar"));
}

TEST(SearchField, TabIntoTheFieldSelectsTheWholeText)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new SearchField(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(field);
    field->setText(QStringLiteral("wash"));
    field->deselect();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("wash"));
}

// QLineEdit selects all by itself only for Tab, Backtab and shortcut focus; the field does it
// for every reason, as when the searchable combo box's popup opens.
class SearchFieldFocus : public ::testing::TestWithParam<Qt::FocusReason>
{
};

TEST_P(SearchFieldFocus, GainingTheFocusSelectsTheWholeText)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new SearchField(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(field);
    field->setText(QStringLiteral("wash"));
    field->deselect();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    before->setFocus();
    field->setFocus(GetParam());
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("wash"));
}

INSTANTIATE_TEST_SUITE_P(Reasons, SearchFieldFocus,
                         ::testing::Values(Qt::OtherFocusReason, Qt::PopupFocusReason,
                                           Qt::ActiveWindowFocusReason, Qt::MouseFocusReason));

struct OverrideCase
{
    const char* text;
    QKeySequence::StandardKey standardKey; // UnknownKey: use key below
    int key;
    bool taken;
};

class SearchFieldOverride : public ::testing::TestWithParam<OverrideCase>
{
};

TEST_P(SearchFieldOverride, TakesOnlyItsOwnKeys)
{
    const OverrideCase c = GetParam();
    SearchField field;
    field.setText(QString::fromLatin1(c.text));
    int key = c.key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c.standardKey != QKeySequence::UnknownKey) {
        const int combined = QKeySequence(c.standardKey)[0];
        key = combined & ~Qt::KeyboardModifierMask;
        modifiers = Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask);
    }
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    override.ignore();
    QApplication::sendEvent(&field, &override);
    EXPECT_EQ(override.isAccepted(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SearchFieldOverride,
    ::testing::Values(OverrideCase{"", QKeySequence::UnknownKey, Qt::Key_Up, true},
                      OverrideCase{"", QKeySequence::UnknownKey, Qt::Key_Down, true},
                      OverrideCase{"spot", QKeySequence::UnknownKey, Qt::Key_Up, true},
                      OverrideCase{"spot", QKeySequence::UnknownKey, Qt::Key_Escape, true},
                      OverrideCase{"", QKeySequence::UnknownKey, Qt::Key_Escape, false},
                      // The line edit would take these for its own undo and redo.
                      OverrideCase{"spot", QKeySequence::Undo, 0, false},
                      OverrideCase{"spot", QKeySequence::Redo, 0, false}));

TEST(SearchField, LanguageChangeTranslatesThePlaceholder)
{
    SearchField field;
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/kit_test_de.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Suchen"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Search"));
}

} // namespace search_field_test

// The validated input dialog run as a user runs it: typed text, Return and Escape, the OK button,
// the error label's rule (nothing before the first refusal, then every keystroke), reuse after a
// reject, and the texts of a subclass.
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_style.h"
#include "widgets/validated_input_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace validated_input_dialog_test {

// Three upper-case letters, the whole text.
class CodeDialog : public ValidatedInputDialog
{
public:
    explicit CodeDialog(QWidget* parent) : ValidatedInputDialog(parent)
    {
        setValidator(QRegularExpression("^[A-Z]{3}$"));
    }
    QString titleText() const override { return "Venue code"; }
    QString errorText() const override { return "Three capitals"; }
};

class ValidatedInputDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    static void later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    static QLineEdit* edit(QWidget* dialog) { return dialog->findChild<QLineEdit*>(); }

    static QLabel* errorLabel(QWidget* dialog, const QString& text)
    {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }

    QWidget window;
};

TEST_F(ValidatedInputDialogTest, WithoutExpressionEmptyTextIsAccepted)
{
    ValidatedInputDialog dialog(&window);
    later([&] { QTest::keyClick(edit(&dialog), Qt::Key_Return); });
    const QVariant result = dialog.exec();
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(result.userType(), int(QMetaType::QString));
    EXPECT_TRUE(result.toString().isEmpty());
}

TEST_F(ValidatedInputDialogTest, RefusalShowsTheErrorAndItFollowsKeystrokes)
{
    CodeDialog dialog(&window);
    dialog.show();
    QLineEdit* line = edit(&dialog);
    QLabel* error = errorLabel(&dialog, "Three capitals");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(line->hasFocus());

    QTest::keyClicks(line, "ab");
    EXPECT_FALSE(error->isVisible());
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(line->hasFocus());
    EXPECT_EQ(line->selectedText(), "ab");

    line->clear();
    QTest::keyClicks(line, "AB");
    EXPECT_TRUE(error->isVisible());
    QTest::keyClicks(line, "C");
    EXPECT_FALSE(error->isVisible());
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_TRUE(error->isVisible());
    QTest::keyClicks(line, "D");
    EXPECT_FALSE(error->isVisible());

    QVariant result;
    QObject::connect(&dialog, &TovikOverlayDialog::finished,
                     [&](const QVariant& value) { result = value; });
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(result, QVariant("ABD"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(line->text().isEmpty());
}

TEST_F(ValidatedInputDialogTest, RejectAfterRefusalIsInvalidAndTheNextRunStartsClean)
{
    CodeDialog dialog(&window);
    later([&] {
        QTest::keyClicks(edit(&dialog), "x");
        QTest::keyClick(edit(&dialog), Qt::Key_Return);
        QTest::keyClick(edit(&dialog), Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.exec().isValid());

    QLabel* error = errorLabel(&dialog, "Three capitals");
    ASSERT_NE(error, nullptr);
    later([&] {
        EXPECT_TRUE(edit(&dialog)->text().isEmpty());
        EXPECT_FALSE(error->isVisible());
        QTest::keyClicks(edit(&dialog), "q");
        EXPECT_FALSE(error->isVisible());
        QTest::keyClick(edit(&dialog), Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.exec().isValid());
}

TEST_F(ValidatedInputDialogTest, AListenerMayDeleteTheDialogWhenItFinishes)
{
    // A promise that owns the dialog deletes it from the finished signal, inside the accept.
    auto* dialog = new CodeDialog(&window);
    QPointer<CodeDialog> guard(dialog);
    QVariant answer;
    QObject::connect(dialog, &TovikOverlayDialog::finished, [&](const QVariant& value) {
        answer = value;
        delete guard.data();
    });
    dialog->show();
    QTest::keyClicks(edit(dialog), "ABC");
    QTest::keyClick(edit(dialog), Qt::Key_Return);
    EXPECT_EQ(answer, QVariant("ABC"));
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ValidatedInputDialogTest, UnanchoredExpressionAcceptsAContainedMatch)
{
    ValidatedInputDialog dialog(&window);
    dialog.setValidator(QRegularExpression("[0-9]+"));
    EXPECT_TRUE(dialog.isValid("rack 12 left"));
    EXPECT_FALSE(dialog.isValid("rack"));
    later([&] {
        QTest::keyClicks(edit(&dialog), "bar 7");
        QTest::keyClick(edit(&dialog), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QVariant("bar 7"));
}

TEST_F(ValidatedInputDialogTest, SetValidatorUpdatesAShownErrorAtOnce)
{
    CodeDialog dialog(&window);
    dialog.show();
    QLabel* error = errorLabel(&dialog, "Three capitals");
    ASSERT_NE(error, nullptr);
    QTest::keyClicks(edit(&dialog), "12");
    dialog.setValidator(QRegularExpression("^[a-z]+$"));
    EXPECT_FALSE(error->isVisible());
    QTest::keyClick(edit(&dialog), Qt::Key_Return);
    EXPECT_TRUE(error->isVisible());
    dialog.setValidator(QRegularExpression("^[0-9]+$"));
    EXPECT_FALSE(error->isVisible());
    dialog.setValidator(QRegularExpression("^[a-z]+$"));
    EXPECT_TRUE(error->isVisible());
    dialog.reset();
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(dialog.text().isEmpty());
}

TEST_F(ValidatedInputDialogTest, ErrorColourAndTextsOfTheSubclass)
{
    CodeDialog dialog(&window);
    dialog.show();
    QLabel* error = errorLabel(&dialog, "Three capitals");
    ASSERT_NE(error, nullptr);
    // The application style's Negative colour; without that style, the palette's text colour.
    const auto* tovik = qobject_cast<const TovikStyle*>(QApplication::style());
    const QColor negative = tovik ? tovik->colour(QPalette::Active, TovikStyle::Negative)
                                  : QApplication::palette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(error->palette().color(QPalette::Active, QPalette::WindowText), negative);
    EXPECT_EQ(error->palette().color(QPalette::Disabled, QPalette::WindowText), negative);
    EXPECT_NE(errorLabel(&dialog, "Venue code"), nullptr);
    EXPECT_TRUE(edit(&dialog)->placeholderText().isEmpty());
}

// On a bare X server Qt's platform gives standard dialog buttons icons; OK and Cancel show their
// texts alone, as the program's other dialogs do.
TEST_F(ValidatedInputDialogTest, ButtonIconsX11OkAndCancelShowNoIcons)
{
    CodeDialog dialog(&window);
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_NE(
            box->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, box), 0)
            << "the platform offers icons here, which the dialog leaves off";
    ASSERT_EQ(box->buttons().size(), 2);
    for (QAbstractButton* button : box->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    dialog.reject();
}

// The overlay message's standard buttons, set at once or added one by one, show their texts alone
// there too.
TEST_F(ValidatedInputDialogTest, ButtonIconsX11TheOverlayMessageShowsNoIcons)
{
    TovikMessageOverlayDialog overlay(&window);
    overlay.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    overlay.addButton(QDialogButtonBox::Cancel);
    overlay.show();
    auto* box = overlay.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_NE(
            box->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, box), 0)
            << "the platform offers icons here, which the overlay leaves off";
    ASSERT_EQ(box->buttons().size(), 3);
    for (QAbstractButton* button : box->buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
    overlay.hide();
}

} // namespace validated_input_dialog_test

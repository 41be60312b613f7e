// Overlays over a shown window: covering and following the parent, the darkening colour, refused
// window closes, hidden popups; the dialogs' values from keys, buttons and exec; the progress
// overlay's states.
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_overlay_dialog.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/tovik_progress_overlay_widget.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tovik_overlay_test {

class OverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    // Presses a key where the user's key would go: the focus widget, else the given widget.
    static void pressKey(QWidget* fallback, Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : fallback, key);
    }

    // Runs action once the dialog's nested event loop is running.
    static void later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

    QWidget window;
};

class Overlay : public TovikOverlayWidget
{
public:
    using TovikOverlayWidget::frame;
    using TovikOverlayWidget::TovikOverlayWidget;
};

TEST_F(OverlayTest, GridCentresTheFrameAndFollowsTheParent)
{
    Overlay overlay(&window);
    auto* grid = qobject_cast<QGridLayout*>(overlay.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnStretch(0), 3);
    EXPECT_EQ(grid->columnStretch(1), 4);
    EXPECT_EQ(grid->columnStretch(2), 3);
    EXPECT_EQ(grid->rowStretch(0), 1);
    EXPECT_EQ(grid->rowStretch(1), 0);
    EXPECT_EQ(grid->rowStretch(2), 1);
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), overlay.frame());
    EXPECT_EQ(overlay.windowType(), Qt::SubWindow);

    overlay.show();
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 500, 400));
    window.resize(640, 300);
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 640, 300));
    EXPECT_TRUE(overlay.hasFocus());
}

TEST_F(OverlayTest, PaintsTranslucentBlack)
{
    Overlay overlay(&window);
    overlay.show();
    QImage image(overlay.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 0, 64));
}

TEST_F(OverlayTest, WindowStaysOpenWhileShownAndClosesAfterwards)
{
    Overlay overlay(&window);
    overlay.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    overlay.hide();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OverlayTest, WidgetOrTopLevelWindowStopsAtWindowsAndOverlays)
{
    auto* inner = new QWidget(&window);
    auto* leaf = new QWidget(inner);
    EXPECT_EQ(TovikOverlayWidget::widgetOrTopLevelWindow(leaf), &window);
    auto* overlay = new Overlay(inner);
    auto* onOverlay = new QWidget(overlay);
    EXPECT_EQ(TovikOverlayWidget::widgetOrTopLevelWindow(onOverlay), overlay);
    QWidget orphan;
    EXPECT_EQ(TovikOverlayWidget::widgetOrTopLevelWindow(&orphan), &orphan);
    EXPECT_EQ(TovikOverlayWidget::widgetOrTopLevelWindow(nullptr), nullptr);
}

TEST_F(OverlayTest, ShowingHidesPopupsOpenedFromBeneath)
{
    QMenu menu(&window);
    menu.addAction("Item");
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(menu.isVisible());
    QWidget elsewhere;
    QMenu otherMenu(&elsewhere);
    otherMenu.addAction("Other");
    otherMenu.popup(QPoint(300, 300));

    Overlay overlay(&window);
    ASSERT_TRUE(otherMenu.isVisible());
    overlay.show();
    EXPECT_FALSE(menu.isVisible());
    // A menu of another window stays.
    EXPECT_TRUE(otherMenu.isVisible());
    otherMenu.hide();
}

TEST_F(OverlayTest, WindowCloseRejectsTheDialog)
{
    TovikOverlayDialog dialog(&window);
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);
    dialog.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).value<QVariant>().isValid());
    EXPECT_FALSE(dialog.isVisible());
    // Hidden but alive, the dialog no longer holds the window open.
    EXPECT_TRUE(window.close());
}

TEST_F(OverlayTest, ExecReturnsTheValueGivenToDone)
{
    TovikOverlayDialog dialog(&window);
    QSignalSpy hidden(&dialog, &TovikOverlayDialog::hidden);
    later([&] { dialog.done(QVariant(42)); });
    EXPECT_EQ(dialog.exec(), QVariant(42));
    EXPECT_EQ(hidden.count(), 1);
    // A second run starts from an invalid result.
    later([&] { dialog.hide(); });
    EXPECT_FALSE(dialog.exec().isValid());
}

TEST_F(OverlayTest, ExecAnswersInvalidWhenTheDialogIsDestroyed)
{
    auto* dialog = new TovikOverlayDialog(&window);
    later([&] { dialog->done(QVariant(7)); });
    EXPECT_EQ(dialog->exec(), QVariant(7));
    later([&] { delete dialog; });
    EXPECT_FALSE(dialog->exec().isValid());
}

TEST_F(OverlayTest, ExecOverAHiddenParentReturnsAtOnce)
{
    QWidget hiddenParent;
    TovikOverlayDialog dialog(&hiddenParent);
    EXPECT_FALSE(dialog.exec().isValid());
}

TEST_F(OverlayTest, MinimisingTheWindowLeavesTheQuestionOpen)
{
    // The window system hides a minimised window's children; that is no answer to the dialog.
    auto* dialog = new TovikOverlayDialog(&window);
    QPointer<TovikOverlayDialog> guard(dialog);
    bool waitedThroughRestore = false;
    later([&] {
        window.setWindowState(Qt::WindowMinimized);
        later([&] {
            window.setWindowState(Qt::WindowNoState);
            later([&] {
                waitedThroughRestore = true;
                if (guard)
                    guard->done(QVariant(9));
            });
        });
    });
    const QVariant result = dialog->exec();
    QTest::qWait(20);
    EXPECT_TRUE(waitedThroughRestore);
    EXPECT_EQ(result, QVariant(9));
    delete dialog;
}

TEST_F(OverlayTest, OtherKeysTravelToTheParent)
{
    TovikOverlayDialog dialog(&window);
    dialog.show();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&dialog, &key);
    EXPECT_FALSE(key.isAccepted());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(OverlayTest, MessageDialogOkCancelAnswersReturnAndEscape)
{
    TovikMessageOverlayDialog dialog(&window);
    dialog.setTitle("Remove");
    dialog.setText("Remove the cue?");
    dialog.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const int standardType = QMetaType::type("QDialogButtonBox::StandardButton");
    ASSERT_NE(standardType, int(QMetaType::UnknownType));

    later([&] { pressKey(&dialog, Qt::Key_Return); });
    const QVariant ok = dialog.exec();
    EXPECT_EQ(ok.userType(), standardType);
    EXPECT_EQ(ok.value<QDialogButtonBox::StandardButton>(), QDialogButtonBox::Ok);

    later([&] { pressKey(&dialog, Qt::Key_Escape); });
    const QVariant cancel = dialog.exec();
    EXPECT_EQ(cancel.userType(), standardType);
    EXPECT_EQ(cancel.value<QDialogButtonBox::StandardButton>(), QDialogButtonBox::Cancel);
}

TEST_F(OverlayTest, TwoAcceptButtonsLeaveReturnWithoutEffect)
{
    TovikMessageOverlayDialog dialog(&window);
    dialog.addButton("Keep", QDialogButtonBox::AcceptRole, QVariant(1));
    dialog.addButton("Merge", QDialogButtonBox::AcceptRole, QVariant(2));
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);
    dialog.show();
    pressKey(&dialog, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 0);
    pressKey(&dialog, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // A window close is refused and leaves the dialog open.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OverlayTest, ADeletedButtonNoLongerAnswers)
{
    // The caller deletes a button instead of removing it: Return and Escape must not answer with
    // the dead button, and the remaining single accept button takes over.
    TovikMessageOverlayDialog dialog(&window);
    QPushButton* keep = dialog.addButton("Keep", QDialogButtonBox::AcceptRole, QVariant(1));
    QPushButton* merge = dialog.addButton("Merge", QDialogButtonBox::AcceptRole, QVariant(2));
    QPushButton* stop = dialog.addButton("Stop", QDialogButtonBox::RejectRole, QVariant());
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);
    delete stop;
    dialog.show();
    pressKey(&dialog, Qt::Key_Escape);
    EXPECT_EQ(finished.count(), 0);
    delete merge;
    pressKey(&dialog, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<QVariant>(), QVariant(1));
    EXPECT_EQ(keep->text(), "Keep");
}

TEST_F(OverlayTest, ButtonValueIsStoredValueThenStandardCodeThenTheButton)
{
    TovikMessageOverlayDialog dialog(&window);
    QPushButton* stored = dialog.addButton("Later", QDialogButtonBox::ActionRole, QVariant("x"));
    QPushButton* standard = dialog.addButton(QDialogButtonBox::Yes, QVariant());
    QPushButton* custom = dialog.addButton("Other", QDialogButtonBox::ActionRole, QVariant());
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);

    const QVector<QPushButton*> order{stored, standard, custom};
    for (QPushButton* button : order) {
        dialog.show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    ASSERT_EQ(finished.count(), 3);
    EXPECT_EQ(finished.at(0).at(0).value<QVariant>(), QVariant("x"));
    EXPECT_EQ(finished.at(1).at(0).value<QVariant>().value<QDialogButtonBox::StandardButton>(),
              QDialogButtonBox::Yes);
    EXPECT_EQ(finished.at(2).at(0).value<QVariant>().value<QAbstractButton*>(), custom);

    // Yes is no accept button: Return does nothing until a single one exists.
    dialog.show();
    pressKey(&dialog, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 3);
    dialog.addButton(QDialogButtonBox::Ok, QVariant(5));
    pressKey(&dialog, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 4);
    EXPECT_EQ(finished.at(3).at(0).value<QVariant>(), QVariant(5));

    dialog.clear();
    dialog.show();
    pressKey(&dialog, Qt::Key_Return);
    EXPECT_EQ(finished.count(), 4);
}

class ProgressOverlayTest : public OverlayTest
{
protected:
    QStringList labelTexts() const
    {
        QStringList texts;
        for (QLabel* label : progress.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    TovikProgressOverlayWidget progress{&window};
};

TEST_F(ProgressOverlayTest, BusyFinishedAndOverflowingValues)
{
    EXPECT_FALSE(progress.isVisible());
    progress.setText("Saving", "Writing the project");
    progress.setProgress(0, 0);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(progress.hasFocus());
    auto* bar = progress.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 0);

    progress.setProgress(3, 10);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(bar->maximum(), 10);

    progress.setProgress(11, 10);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(labelTexts().contains("Saving"));

    progress.setProgress(10, 10);
    EXPECT_FALSE(progress.isVisible());
    for (const QString& text : labelTexts())
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_TRUE(window.close());
}

TEST_F(ProgressOverlayTest, CountsBeyondTheIntRangeKeepTheirRatio)
{
    // Byte counts of large transfers pass two gigabytes; the bar shows the same fraction.
    auto* bar = progress.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    const quint64 gib = quint64(1) << 30;
    progress.setProgress(3 * gib, 6 * gib);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_NEAR(double(bar->value()) / bar->maximum(), 0.5, 1e-6);

    progress.setProgress(6 * gib - 1, 6 * gib);
    EXPECT_GT(bar->value(), 0);
    EXPECT_LT(bar->value(), bar->maximum());

    progress.setProgress(6 * gib, 6 * gib);
    EXPECT_FALSE(progress.isVisible());
}

} // namespace tovik_overlay_test

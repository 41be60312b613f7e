// The progress handler of the application's long operations drives the main window's progress
// overlay: shown while a stage runs, with the handler's texts, hidden and cleared at the end;
// an overlay that is gone is no longer touched.
#include "app/overlay_progress_handler.h"

#include "widgets/tovik_progress_overlay_widget.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TovikAppProgressTest : public ::testing::Test
{
protected:
    TovikAppProgressTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        overlay = new TovikProgressOverlayWidget(window.get());
        window->show();
        QCoreApplication::processEvents();
    }

    QStringList labelTexts() const
    {
        QStringList texts;
        for (QLabel* label : overlay->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts;
    }

    char m_name[8] = "tessaro";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    QApplication m_app{m_argc, m_argv};
    std::unique_ptr<QWidget> window;
    QPointer<TovikProgressOverlayWidget> overlay;
};

TEST_F(TovikAppProgressTest, AStageShowsTheOverlayWithItsTextsAndItsEndHidesIt)
{
    ProgressHandler progress = overlayProgressHandler(overlay);
    EXPECT_FALSE(overlay->isVisible());
    progress.beginStage(4);
    progress.setText(QStringLiteral("Open project"));
    progress.setDetail(QStringLiteral("Expanding file..."));
    progress.advance(1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(labelTexts().contains(QStringLiteral("Open project")));
    EXPECT_TRUE(labelTexts().contains(QStringLiteral("Expanding file...")));
    auto* bar = overlay->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // One of four steps done.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(qint64(bar->value()) * 4, qint64(bar->maximum()));

    progress.advance(3);
    progress.endStage();
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(labelTexts().isEmpty());
}

TEST_F(TovikAppProgressTest, AnOverlayThatIsGoneIsLeftAlone)
{
    ProgressHandler progress = overlayProgressHandler(overlay);
    progress.beginStage(2);
    window.reset();
    EXPECT_TRUE(overlay.isNull());
    progress.setText(QStringLiteral("Save Project"));
    progress.advance(1);
    progress.endStage();
}

} // namespace

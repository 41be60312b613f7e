// The build stamp (date and time in the compiler's forms, the source revision of the tree, and
// "unknown" outside a repository) and the information popup button (enabling, the popover with
// its label, the checked state while it is open).
#include "widgets/build_stamp.h"
#include "widgets/information_popup_button.h"

#include "zelkor_widgets/popover_widget.h"

#include "support/test_data_dir.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <QHBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace build_stamp_test {

QString sourceRoot()
{
    return QDir::cleanPath(testDataPath(QStringLiteral("../..")));
}

// Runs a program to its end (bounded), giving its trimmed output, or nothing on failure.
std::optional<QString> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST(BuildStamp, DateAndTimeInTheCompilersForms)
{
    const QString date = buildDate();
    ASSERT_TRUE(
        QRegularExpression(QStringLiteral("^(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                          "[ 123][0-9] [0-9]{4}$"))
            .match(date)
            .hasMatch())
        << date.toStdString();
    const QDate built = QLocale::c().toDate(date.simplified(), QStringLiteral("MMM d yyyy"));
    EXPECT_TRUE(built.isValid());
    EXPECT_LE(built, QDate::currentDate().addDays(1));
    const QString time = buildTime();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]$"))
                    .match(time)
                    .hasMatch())
        << time.toStdString();
    EXPECT_TRUE(QTime::fromString(time, QStringLiteral("hh:mm:ss")).isValid());
}

TEST(BuildStamp, RevisionNamesACommitOfTheTree)
{
    const QString revision = buildRevision();
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (git.isEmpty() || !run(git, {QStringLiteral("-C"), sourceRoot(), QStringLiteral("rev-parse"),
                                    QStringLiteral("--git-dir")})) {
        EXPECT_EQ(revision, QStringLiteral("unknown"));
        return;
    }
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{4,40}$")).match(revision).hasMatch())
        << revision.toStdString();
    const std::optional<QString> commit =
        run(git, {QStringLiteral("-C"), sourceRoot(), QStringLiteral("rev-parse"),
                  QStringLiteral("--verify"), QStringLiteral("--quiet"),
                  revision + QStringLiteral("^{commit}")});
    ASSERT_TRUE(commit.has_value()) << revision.toStdString();
    EXPECT_TRUE(commit->startsWith(revision)) << revision.toStdString();
}

// The build step's script: the short revision of a repository, "unknown" for a plain folder.
TEST(BuildStamp, RevisionScriptReadsTheRepositoryOrSaysUnknown)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (cmake.isEmpty() || git.isEmpty())
        GTEST_SKIP() << "cmake or git is not installed";
    const QString script = sourceRoot() + QStringLiteral("/cmake/BuildRevision.cmake");
    const auto header = [&](const QString& tree) {
        const QString output = tree + QStringLiteral("/out/build_revision.h");
        EXPECT_TRUE(
            run(cmake, {QStringLiteral("-DSOURCE_DIR=") + tree,
                        QStringLiteral("-DOUTPUT=") + output, QStringLiteral("-P"), script}));
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    };

    QTemporaryDir plain;
    EXPECT_TRUE(header(plain.path())
                    .contains(QStringLiteral("#define TESSARO_BUILD_REVISION \"unknown\"")));

    QTemporaryDir repository;
    const QString tree = repository.path();
    const QStringList identity{QStringLiteral("-c"), QStringLiteral("user.name=Test"),
                               QStringLiteral("-c"), QStringLiteral("user.email=test@localhost")};
    ASSERT_TRUE(
        run(git, {QStringLiteral("-C"), tree, QStringLiteral("init"), QStringLiteral("-q")}));
    ASSERT_TRUE(run(git, QStringList{QStringLiteral("-C"), tree} + identity +
                             QStringList{QStringLiteral("commit"), QStringLiteral("-q"),
                                         QStringLiteral("--allow-empty"), QStringLiteral("-m"),
                                         QStringLiteral("first")}));
    const QString full =
        run(git, {QStringLiteral("-C"), tree, QStringLiteral("rev-parse"), QStringLiteral("HEAD")})
            .value_or(QString());
    ASSERT_EQ(full.size(), 40);
    const QString text = header(tree);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("#define TESSARO_BUILD_REVISION \"([0-9a-f]+)\""))
            .match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_GE(match.captured(1).size(), 4);
    EXPECT_TRUE(full.startsWith(match.captured(1)));
}

class BuildStampInformationPopupButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 200);
        auto* layout = new QHBoxLayout(&window);
        button = new InformationPopupButton(&window);
        layout->addWidget(button, 0, Qt::AlignTop);
        layout->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        PopoverWidget::closeAllPopovers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QToolButton* inner() const { return button->findChild<QToolButton*>(); }
    void click() { QTest::mouseClick(inner(), Qt::LeftButton); }
    void closePopovers()
    {
        PopoverWidget::closeAllPopovers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget window;
    InformationPopupButton* button = nullptr;
};

TEST_F(BuildStampInformationPopupButton, ProxiedButtonAndLabelAreSetUp)
{
    ASSERT_NE(inner(), nullptr);
    EXPECT_TRUE(inner()->autoRaise());
    EXPECT_TRUE(inner()->isCheckable());
    EXPECT_EQ(inner()->iconSize(), QSize(16, 16));
    EXPECT_EQ(inner()->size(), button->size());
    EXPECT_EQ(button->sizeHint(), inner()->sizeHint());
    QLabel* label = button->informationLabel();
    EXPECT_EQ(label->parentWidget(), nullptr);
    EXPECT_TRUE(label->wordWrap());
    const QStyle* style = label->style();
    EXPECT_EQ(label->contentsMargins(),
              QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin),
                       style->pixelMetric(QStyle::PM_LayoutTopMargin),
                       style->pixelMetric(QStyle::PM_LayoutRightMargin),
                       style->pixelMetric(QStyle::PM_LayoutBottomMargin)));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    button->setIcon(QIcon(pixmap));
    EXPECT_FALSE(inner()->icon().isNull());
}

TEST_F(BuildStampInformationPopupButton, EnabledExactlyWhileItHasText)
{
    EXPECT_FALSE(button->isEnabled());
    click();
    EXPECT_EQ(button->informationLabel()->parentWidget(), nullptr);
    EXPECT_FALSE(inner()->isChecked());

    button->setInformation(QStringLiteral("Explains the setting."));
    EXPECT_TRUE(button->isEnabled());
    button->setInformation(QString());
    EXPECT_FALSE(button->isEnabled());
    click();
    EXPECT_EQ(button->informationLabel()->parentWidget(), nullptr);
}

TEST_F(BuildStampInformationPopupButton, CheckedWhilePopoverIsOpenAndLabelIsReused)
{
    button->setInformation(QStringLiteral("First text"));
    QLabel* label = button->informationLabel();
    click();
    ASSERT_NE(label->parentWidget(), nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(inner()->isChecked());
    auto* popover = qobject_cast<QWidget*>(label->parentWidget());
    EXPECT_EQ(popover->window(), &window);
    // Beside the button, on its right.
    const QRect anchor(button->mapTo(&window, QPoint(0, 0)), button->size());
    EXPECT_GE(popover->geometry().left(), anchor.right()) << popover->geometry().left();

    // A second click while it is open keeps the one popover and the pressed look.
    click();
    EXPECT_EQ(label->parentWidget(), popover);
    EXPECT_TRUE(inner()->isChecked());

    closePopovers();
    EXPECT_EQ(label->parentWidget(), nullptr);
    EXPECT_FALSE(inner()->isChecked());

    button->setInformation(QStringLiteral("Second text"));
    click();
    EXPECT_EQ(button->informationLabel(), label);
    ASSERT_NE(label->parentWidget(), nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Second text"));
    EXPECT_TRUE(inner()->isChecked());
}

TEST_F(BuildStampInformationPopupButton, DestroyedWhileItsPopoverIsOpen)
{
    button->setInformation(QStringLiteral("Text"));
    click();
    ASSERT_NE(button->informationLabel()->parentWidget(), nullptr);
    delete button;
    button = nullptr;
    closePopovers();
}

} // namespace build_stamp_test

// The eliding label: eliding to its width with the full text as tool tip, its size hints and the
// cached hint that only a real change drops.
#include "zelkor_widgets/elided_label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

namespace elided_label_test {

const QString longText = QStringLiteral("A label text that is much longer than its room");

// Sends a tool-tip request to the label's centre and returns the tool tip shown.
QString askToolTip(ElidedLabel& label)
{
    const QPoint at = label.rect().center();
    QHelpEvent event(QEvent::ToolTip, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &event);
    return QToolTip::text();
}

// What a plain label of the same geometry draws for the given text.
QImage referenceImage(const ElidedLabel& label, const QString& text)
{
    QLabel plain(text);
    plain.setFont(label.font());
    plain.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    plain.resize(label.size());
    return plain.grab().toImage();
}

TEST(ElidedLabelTest, NarrowLabelElidesAtTheEndAndOffersTheFullTextAsToolTip)
{
    ElidedLabel label(longText);
    label.resize(80, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    const QString expected = label.fontMetrics().elidedText(longText, Qt::ElideRight, 80);
    ASSERT_TRUE(expected.endsWith(QChar(0x2026)));
    EXPECT_EQ(label.grab().toImage(), referenceImage(label, expected));

    label.setToolTip(QStringLiteral("Own tip"));
    EXPECT_EQ(askToolTip(label), longText);

    // Widened again: the whole text, and the widget's ordinary tool tip.
    label.resize(label.sizeHint().width() + 20, 20);
    EXPECT_EQ(label.grab().toImage(), referenceImage(label, longText));
    EXPECT_EQ(askToolTip(label), QStringLiteral("Own tip"));
    QToolTip::hideText();
}

TEST(ElidedLabelTest, SizeHintIsTheFullTextPlusMarginsAndFollowsFontAndMargins)
{
    ElidedLabel label(longText);
    label.setContentsMargins(3, 4, 5, 6);
    const QFontMetricsF metrics(label.font());
    EXPECT_EQ(label.sizeHint(), QSize(int(std::ceil(metrics.horizontalAdvance(longText))) + 8,
                                      int(std::ceil(metrics.height())) + 10));

    QFont bigger = label.font();
    bigger.setPointSize(bigger.pointSize() * 2);
    label.setFont(bigger);
    const QFontMetricsF biggerMetrics(bigger);
    EXPECT_EQ(label.sizeHint().height(), int(std::ceil(biggerMetrics.height())) + 10);
}

TEST(ElidedLabelTest, MinimumWidthIsZeroUnlessElisionIsOff)
{
    ElidedLabel label(longText);
    label.setContentsMargins(2, 2, 2, 2);
    EXPECT_EQ(label.minimumSizeHint(),
              QSize(0, int(std::ceil(QFontMetricsF(label.font()).height()))));
    label.setElideMode(Qt::ElideNone);
    EXPECT_EQ(label.minimumSizeHint(), label.sizeHint());
}

// Counts the layout requests that reach a widget.
class LayoutRequestCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

TEST(ElidedLabelTest, SettingTheSameTextDoesNotLayOutAgain)
{
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* label = new ElidedLabel(longText);
    layout->addWidget(label);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QApplication::processEvents();

    LayoutRequestCounter counter;
    parent.installEventFilter(&counter);
    label->setText(longText);
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 0);

    label->setText(QStringLiteral("Other"));
    QApplication::processEvents();
    EXPECT_GT(counter.count, 0);
    EXPECT_EQ(label->text(), QStringLiteral("Other"));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Other"));
}

TEST(ElidedLabelTest, ClearEmptiesTheText)
{
    ElidedLabel label(longText);
    label.clear();
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_EQ(label.sizeHint().width(), 0);
}

} // namespace elided_label_test

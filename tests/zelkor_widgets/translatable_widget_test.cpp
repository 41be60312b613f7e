// The translatable wrapper runs its hook on polish and on language change with signals
// blocked; the proxy wrapper stands for its inner widget.
#include "zelkor_widgets/proxy_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace translatable_widget_test {

class GreetingPanel : public TranslatableWidget<QWidget>
{
public:
    GreetingPanel()
    {
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(this);
        combo = new QComboBox(this);
        layout->addWidget(label);
        layout->addWidget(combo);
    }
    void retranslate() override
    {
        ++runs;
        blockedDuringRun = signalsBlocked();
        label->setText(QCoreApplication::translate("GreetingPanel", "Good morning"));
        emit windowTitleChanged(QStringLiteral("changed"));
        if (throwNext) {
            throwNext = false;
            throw std::runtime_error("retranslate failed");
        }
    }
    bool deliver(QEvent* event) { return this->event(event); }
    QLabel* label;
    QComboBox* combo;
    int runs = 0;
    bool blockedDuringRun = false;
    bool throwNext = false;
};

class CountingBinding : public RetranslationBinding
{
public:
    CountingBinding(QStringList& log, QString name) : m_log(log), m_name(std::move(name)) {}
    ~CountingBinding() override { m_log << QStringLiteral("delete ") + m_name; }
    void apply() override { m_log << QStringLiteral("apply ") + m_name; }

private:
    QStringList& m_log;
    QString m_name;
};

class BoundPanel : public TranslatableWidget<QLabel>
{
public:
    explicit BoundPanel(QStringList& log)
    {
        bindings.push_back(std::make_unique<CountingBinding>(log, QStringLiteral("first")));
        bindings.push_back(std::make_unique<CountingBinding>(log, QStringLiteral("second")));
    }
};

TEST(TranslatableWidget, TextsAppearOnFirstShowWithoutAConstructorCall)
{
    GreetingPanel panel;
    EXPECT_TRUE(panel.label->text().isEmpty());
    EXPECT_EQ(panel.runs, 0);
    QSignalSpy titles(&panel, &QWidget::windowTitleChanged);
    panel.show();
    EXPECT_EQ(panel.label->text(), QStringLiteral("Good morning"));
    EXPECT_EQ(panel.runs, 1);
    EXPECT_TRUE(panel.blockedDuringRun);
    EXPECT_EQ(titles.count(), 0);
    EXPECT_FALSE(panel.signalsBlocked());
}

TEST(TranslatableWidget, NewTranslatorRetranslatesEveryWrappedWidget)
{
    GreetingPanel panel;
    panel.show();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/kit_test_de.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(panel.label->text(), QStringLiteral("Guten Morgen"));
    EXPECT_EQ(panel.runs, 2);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QApplication::processEvents();
    EXPECT_EQ(panel.label->text(), QStringLiteral("Good morning"));
}

TEST(TranslatableWidget, PreviousBlockingStateComesBackAlsoAfterAnException)
{
    GreetingPanel panel;
    panel.blockSignals(true);
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&panel, &languageChange);
    EXPECT_TRUE(panel.signalsBlocked());
    panel.blockSignals(false);
    panel.throwNext = true;
    EXPECT_THROW(panel.deliver(&languageChange), std::runtime_error);
    EXPECT_FALSE(panel.signalsBlocked());
    panel.blockSignals(true);
    panel.throwNext = true;
    EXPECT_THROW(panel.deliver(&languageChange), std::runtime_error);
    EXPECT_TRUE(panel.signalsBlocked());
}

TEST(TranslatableWidget, OtherEventsPassThroughAndBindingsRunInOrder)
{
    QStringList log;
    {
        BoundPanel panel(log);
        QEvent other(QEvent::FontChange);
        QApplication::sendEvent(&panel, &other);
        EXPECT_TRUE(log.isEmpty());
        QEvent polish(QEvent::Polish);
        QApplication::sendEvent(&panel, &polish);
        EXPECT_EQ(log, (QStringList{"apply first", "apply second"}));
        log.clear();
    }
    EXPECT_EQ(log, (QStringList{"delete second", "delete first"}));
}

TEST(ProxyWidget, FollowsTheInnerWidget)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* proxy = new ProxyWidget<QLineEdit>(&window);
    layout->addWidget(proxy);
    EXPECT_EQ(proxy->widget()->parent(), proxy);
    EXPECT_EQ(proxy->sizeHint(), proxy->widget()->sizeHint());
    EXPECT_EQ(proxy->minimumSizeHint(), proxy->widget()->minimumSizeHint());
    window.resize(300, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(proxy->widget()->size(), proxy->size());
    proxy->resize(150, 40);
    EXPECT_EQ(proxy->widget()->size(), QSize(150, 40));
}

} // namespace translatable_widget_test

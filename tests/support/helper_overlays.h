// Answers the message overlays of helpers in tests: finds the overlay once it shows, records what
// it says and offers, and clicks one of its buttons (or closes it without one).
#pragma once

#include "widgets/tovik_message_overlay_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace helper_overlays {

// Looks for the overlay while it lives: a test holds it as long as what the action captures,
// so that an overlay that never showed leaves no action behind for a later test's overlay.
using OverlayWatch = std::unique_ptr<QTimer>;

// Runs action on the message overlay as soon as it shows.
[[nodiscard]] inline OverlayWatch onOverlay(std::function<void(TovikMessageOverlayDialog*)> action)
{
    auto watch = std::make_unique<QTimer>();
    QTimer* timer = watch.get();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* overlay = dynamic_cast<TovikMessageOverlayDialog*>(widget);
            if (overlay && overlay->isVisible()) {
                timer->stop();
                action(overlay);
                return;
            }
        }
    });
    timer->start();
    return watch;
}

inline QPushButton* buttonNamed(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Every text the overlay's labels show.
inline QStringList overlayTexts(QWidget* overlay)
{
    QStringList texts;
    for (QLabel* label : overlay->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Clicks the button of that text on the next message overlay that shows (or closes it without
// one) and appends its texts to seen. The poll goes with `owner` (the application unless
// given), so one that never met an overlay ends with the caller that waited for it.
inline void clickOnNextOverlay(const QString& button, QStringList& seen, QObject* owner = nullptr)
{
    auto* poll = new QTimer(owner ? owner : QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto overlays = top->findChildren<TovikMessageOverlayDialog*>();
            if (auto* own = qobject_cast<TovikMessageOverlayDialog*>(top))
                overlays << own;
            for (TovikMessageOverlayDialog* overlay : overlays) {
                if (!overlay->isVisible())
                    continue;
                poll->stop();
                poll->deleteLater();
                seen << overlayTexts(overlay);
                if (QPushButton* candidate = buttonNamed(overlay, button))
                    QTest::mouseClick(candidate, Qt::LeftButton);
                else
                    overlay->reject();
                return;
            }
        }
    });
    poll->start();
}

// What an overlay showed and which buttons it offered, and the button to click.
struct OverlayAnswer
{
    QString click;
    QStringList texts;
    QStringList buttons;
    // The button box role of each button, in the order of buttons.
    QList<QDialogButtonBox::ButtonRole> roles;
    bool shown = false;
    // Ends with the answer the watch writes into.
    OverlayWatch watch;
};

inline void answerOverlay(OverlayAnswer& answer)
{
    answer.watch = onOverlay([&answer](TovikMessageOverlayDialog* overlay) {
        answer.shown = true;
        answer.texts = overlayTexts(overlay);
        auto* box = overlay->findChild<QDialogButtonBox*>();
        for (QPushButton* button : overlay->findChildren<QPushButton*>()) {
            answer.buttons << button->text();
            answer.roles << (box ? box->buttonRole(button) : QDialogButtonBox::InvalidRole);
        }
        QPushButton* button = buttonNamed(overlay, answer.click);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            overlay->hide();
    });
}

// Every overlay that shows while the watch lives, answered in turn with the same button: what
// each said, in order.
struct OverlaySequence
{
    QString click;
    std::vector<QStringList> texts;
    OverlayWatch watch;
};

inline void answerEveryOverlay(OverlaySequence& sequence)
{
    sequence.watch = std::make_unique<QTimer>();
    QTimer* timer = sequence.watch.get();
    timer->setInterval(10);
    auto answered = std::make_shared<std::vector<QPointer<QWidget>>>();
    QObject::connect(timer, &QTimer::timeout, [&sequence, answered] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* overlay = dynamic_cast<TovikMessageOverlayDialog*>(widget);
            if (!overlay || !overlay->isVisible() ||
                std::find(answered->begin(), answered->end(), overlay) != answered->end())
                continue;
            answered->push_back(overlay);
            sequence.texts.push_back(overlayTexts(overlay));
            if (QPushButton* button = buttonNamed(overlay, sequence.click))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                overlay->hide();
            return;
        }
    });
    timer->start();
}

} // namespace helper_overlays

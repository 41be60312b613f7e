// Answers a helper that runs modally in a test: while the watch lives, a timer inside the modal
// loop finds the first visible helper of the type, lets the test look at it and closes it with
// accept. Header only; the timer needs no moc.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

template <class Helper> class ModalHelperWatch
{
public:
    explicit ModalHelperWatch(std::function<void(Helper&)> inspect = {})
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, inspect] {
            if (opened)
                return;
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* helper = qobject_cast<Helper*>(widget);
                if (!helper || !helper->isVisible())
                    continue;
                opened = helper;
                ++shown;
                if (inspect)
                    inspect(*helper);
                helper->accept();
                return;
            }
        });
        m_poll.start();
    }

    // How many helpers it closed, and the last one while it still exists.
    int shown = 0;
    QPointer<Helper> opened;

private:
    QTimer m_poll;
};

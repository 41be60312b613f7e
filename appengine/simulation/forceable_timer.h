// ForceableTimer: the simulation's 100 ms tick, which can also be made to tick at once.
#pragma once

#include <QObject>

class QTimer;

class ForceableTimer : public QObject
{
    Q_OBJECT
public:
    explicit ForceableTimer(QObject* parent = nullptr);

    void start();
    void stop();
    bool isActive() const;
    // Emits timeout now; the timer's own schedule is left alone.
    void force();

signals:
    void timeout();

private:
    QTimer* m_timer = nullptr;
};

// Named base of the application's user-interface mode states (a QState whose object name is the
// state's name).
#pragma once

#include <QState>

class ZelkorState : public QState
{
public:
    explicit ZelkorState(const QString& name, QState* parent = nullptr);
    ZelkorState(const QString& name, QState::ChildMode childMode, QState* parent = nullptr);
    ~ZelkorState() override;
};

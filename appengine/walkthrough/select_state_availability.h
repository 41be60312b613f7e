// Available while the mode machine's "Select" state is active (no painter, editor or move mode
// running). Used by the walkthroughs that start from the idle selection mode.
#pragma once

#include "appengine/walkthrough/walkthrough_availability.h"

#include <QPointer>

class QAbstractState;

class SelectStateAvailability : public WalkthroughAvailability
{
    Q_OBJECT

public:
    explicit SelectStateAvailability(QAbstractState* select, QObject* parent = nullptr);
    ~SelectStateAvailability() override;

    bool isAvailable() const override;

private:
    QPointer<QAbstractState> m_select;
};

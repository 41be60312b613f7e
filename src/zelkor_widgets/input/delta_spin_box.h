// An integer spin box with a delta mode for editors that stand for several objects whose values
// differ: the box then shows nothing and reports each step as a signed step count, which the
// owner applies to every object relative to its own value.
#pragma once

#include <QSpinBox>

class DeltaSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit DeltaSpinBox(QWidget* parent = nullptr);

    void setDeltaMode(bool on);
    bool isDeltaMode() const { return deltaMode != 0; }

    QSize sizeHint() const override;
    void stepBy(int steps) override;

signals:
    void valueStepped(int steps);

protected:
    StepEnabled stepEnabled() const override;
    QString textFromValue(int value) const override;

    int deltaMode = 0;
    QString savedSuffix;
    // Set while the base class measures its texts.
    mutable bool sizing = false;
};

// The real-number twin of DeltaSpinBox: in delta mode it shows nothing and reports steps.
#pragma once

#include <QDoubleSpinBox>

class DeltaDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DeltaDoubleSpinBox(QWidget* parent = nullptr);

    void setDeltaMode(bool on);
    bool isDeltaMode() const { return deltaMode != 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void stepBy(int steps) override;

signals:
    void valueStepped(double steps);

protected:
    StepEnabled stepEnabled() const override;
    QString textFromValue(double value) const override;

private:
    int deltaMode = 0;
    QString savedSuffix;
    mutable bool sizing = false;
};

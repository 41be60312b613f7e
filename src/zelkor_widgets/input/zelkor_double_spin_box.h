// The kit's real-number spin box: it commits on Enter or focus loss, selects its text on focus,
// can drop trailing zeros, and remembers that it was emptied, so that stepping an empty box
// either starts again from the minimum or reports the step to its owner.
#pragma once

#include <QDoubleSpinBox>

class ZelkorDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    enum Option {
        TrimTrailingZeros = 1,
        EmitStepsWhenEmpty = 2,
    };

    explicit ZelkorDoubleSpinBox(QWidget* parent = nullptr);

    void setOption(int options, bool on);
    int options() const { return m_options; }
    // True from clear() until a text is accepted.
    bool cleared() const { return m_cleared; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QValidator::State validate(QString& text, int& position) const override;
    void stepBy(int steps) override;
    void clear() override;
    QString textFromValue(double value) const override;

signals:
    void valueStepped(double steps);

protected:
    void focusInEvent(QFocusEvent* event) override;
    // An emptied box steps both ways: its hidden value may sit at either end of the range.
    StepEnabled stepEnabled() const override;

private:
    mutable int m_options = 0;
    mutable bool m_cleared = false;
};

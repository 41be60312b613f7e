// Makes a click into a spin box that shows its special value text (for example "Off") select
// that text, so the next key typed replaces it. Lives as the spin box's child.
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractSpinBox;
class QLineEdit;

class SpecialValueTextSelector : public QObject
{
public:
    explicit SpecialValueTextSelector(QAbstractSpinBox* spinBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractSpinBox* m_spinBox;
    QPointer<QLineEdit> m_lineEdit;
};

#include "helpers/interactions/lookup/fraction_input_dialog.h"

#include "helpers/interactions/lookup/number_input_dialog.h"

#include "widgets/tovik_header_label.h"

FractionInputDialog::PercentSpinBox::PercentSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setRange(0, 100);
    setDecimals(2);
    setSuffix(QStringLiteral("%"));
}

void FractionInputDialog::PercentSpinBox::clear()
{
    setValue(minimum());
    QDoubleSpinBox::clear();
}

FractionInputDialog::FractionInputDialog(QWidget* parent)
    : TranslatableWidget<TovikOverlayDialog, Ui::NoForm>(parent), m_header(new TovikHeaderLabel),
      m_spinBox(new PercentSpinBox)
{
    NumberInputDialog::buildLayout(this, frame(), m_header, m_spinBox);
}

void FractionInputDialog::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void FractionInputDialog::setValue(double fraction, int mode)
{
    m_spinBox->setValue(fraction * 100);
    NumberInputDialog::placeCursor(m_spinBox, m_spinBox->lineEdit(), mode);
}

void FractionInputDialog::clear()
{
    m_spinBox->clear();
}

void FractionInputDialog::accept()
{
    if (NumberInputDialog::isBlank(m_spinBox, m_spinBox->prefix(), m_spinBox->suffix())) {
        m_spinBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_spinBox->interpretText();
    done(QVariant(m_spinBox->value() / 100));
}

void FractionInputDialog::retranslate()
{
    m_header->setTitle(tr("Enter a level"));
}

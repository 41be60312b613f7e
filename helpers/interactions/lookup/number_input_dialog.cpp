#include "helpers/interactions/lookup/number_input_dialog.h"

#include "widgets/tovik_header_label.h"

#include "zelkor_widgets/kit_utilities.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

void NumberInputDialog::SpinBox::clear()
{
    setValue(minimum());
    QSpinBox::clear();
}

NumberInputDialog::NumberInputDialog(QWidget* parent)
    : TranslatableWidget<TovikOverlayDialog, Ui::NoForm>(parent), m_header(new TovikHeaderLabel),
      m_spinBox(new SpinBox)
{
    buildLayout(this, frame(), m_header, m_spinBox);
}

void NumberInputDialog::buildLayout(TovikOverlayDialog* dialog, QWidget* frame,
                                    TovikHeaderLabel* header, QAbstractSpinBox* spinBox)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    withoutIcons(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] { dialog->accept(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [dialog] { dialog->reject(); });
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(header);
    layout->addWidget(spinBox);
    layout->addWidget(buttons);
    QWidget::setTabOrder(spinBox, buttons);
    dialog->setFocusProxy(spinBox);
}

void NumberInputDialog::placeCursor(QAbstractSpinBox* spinBox, QLineEdit* lineEdit, int mode)
{
    switch (mode) {
    case SelectAll:
        spinBox->selectAll();
        break;
    case CursorAtStart:
        lineEdit->setCursorPosition(0);
        break;
    case CursorAtEnd:
        lineEdit->setCursorPosition(lineEdit->text().size());
        break;
    default:
        break;
    }
}

bool NumberInputDialog::isBlank(const QAbstractSpinBox* spinBox, const QString& prefix,
                                const QString& suffix)
{
    QString text = spinBox->text();
    if (text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (text.endsWith(suffix))
        text.chop(suffix.size());
    return text.trimmed().isEmpty();
}

void NumberInputDialog::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void NumberInputDialog::setRange(int minimum, int maximum)
{
    m_spinBox->setRange(minimum, maximum);
}

void NumberInputDialog::setValue(int value, CursorMode mode)
{
    m_spinBox->setValue(value);
    placeCursor(m_spinBox, m_spinBox->lineEdit(), mode);
}

void NumberInputDialog::clear()
{
    m_spinBox->clear();
}

void NumberInputDialog::accept()
{
    if (isBlank(m_spinBox, m_spinBox->prefix(), m_spinBox->suffix())) {
        m_spinBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_spinBox->interpretText();
    done(QVariant(m_spinBox->value()));
}

void NumberInputDialog::retranslate()
{
    m_header->setTitle(tr("Enter a number"));
}

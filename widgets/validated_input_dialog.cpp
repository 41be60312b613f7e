#include "widgets/validated_input_dialog.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_style.h"

#include "zelkor_widgets/kit_utilities.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

ValidatedInputDialog::ValidatedInputDialog(QWidget* parent)
    : TranslatableWidget<TovikOverlayDialog, Ui::NoForm>(parent), m_header(new TovikHeaderLabel),
      m_lineEdit(new QLineEdit), m_captionLabel(new QLabel), m_errorLabel(new QLabel)
{
    QPalette errorPalette = m_errorLabel->palette();
    errorPalette.setBrush(
        QPalette::All, QPalette::WindowText,
        QBrush(TovikStyle::colourOf(QApplication::style(), QPalette::Active, TovikStyle::Negative),
               Qt::SolidPattern));
    m_errorLabel->setPalette(errorPalette);

    connect(m_lineEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { handleTextChanged(text); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    withoutIcons(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(m_captionLabel);
    captionRow->addStretch(1);
    captionRow->addWidget(m_errorLabel);

    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addLayout(captionRow);
    layout->addWidget(m_lineEdit);
    layout->addWidget(buttons);
    layout->addStretch(1);

    m_errorLabel->hide();
    m_errorShown = false;
    setFocusProxy(m_lineEdit);
}

void ValidatedInputDialog::setValidator(QRegularExpression expression)
{
    m_expression.swap(expression);
    if (m_errorShown)
        m_errorLabel->setVisible(!isValid(m_lineEdit->text()));
}

QString ValidatedInputDialog::text() const
{
    return m_lineEdit->text();
}

bool ValidatedInputDialog::isValid(const QString& text) const
{
    return m_expression
        .match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::NoMatchOption)
        .hasMatch();
}

void ValidatedInputDialog::setErrorVisible(bool visible)
{
    m_errorLabel->setVisible(visible);
    m_errorShown = visible;
}

void ValidatedInputDialog::reset()
{
    clearInput();
}

void ValidatedInputDialog::clearInput()
{
    m_errorLabel->hide();
    m_errorShown = false;
    m_lineEdit->clear();
}

void ValidatedInputDialog::accept()
{
    const QString current = m_lineEdit->text();
    if (!isValid(current)) {
        m_errorLabel->show();
        m_errorShown = true;
        m_lineEdit->setFocus(Qt::OtherFocusReason);
        m_lineEdit->selectAll();
        return;
    }
    // A listener may delete the dialog on its answer.
    QPointer<ValidatedInputDialog> guard(this);
    done(QVariant(current));
    if (guard)
        clearInput();
}

void ValidatedInputDialog::reject()
{
    clearInput();
    done(QVariant());
}

void ValidatedInputDialog::retranslate()
{
    m_header->setTitle(titleText());
    m_header->setDescription(descriptionText());
    m_captionLabel->setText(labelText());
    m_errorLabel->setText(errorText());
    m_lineEdit->setPlaceholderText(placeholderText());
}

QString ValidatedInputDialog::titleText() const
{
    return QString();
}

QString ValidatedInputDialog::descriptionText() const
{
    return QString();
}

QString ValidatedInputDialog::labelText() const
{
    return QString();
}

QString ValidatedInputDialog::errorText() const
{
    return QString();
}

QString ValidatedInputDialog::placeholderText() const
{
    return QString();
}

void ValidatedInputDialog::handleTextChanged(const QString& text)
{
    if (m_errorShown)
        m_errorLabel->setVisible(!isValid(text));
}

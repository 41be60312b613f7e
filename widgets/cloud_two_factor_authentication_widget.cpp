#include "widgets/cloud_two_factor_authentication_widget.h"

#include "widgets/information_popup_button.h"
#include "widgets/theme_fonts.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/painting_helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpacerItem>
#include <QVBoxLayout>

CloudTwoFactorAuthenticationWidget::CloudTwoFactorAuthenticationWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_prompt(new QLabel(this)),
      m_codeEdit(new QLineEdit(this)), m_helpLabel(new QLabel(this)),
      m_informationButton(new InformationPopupButton(this)), m_errorLabel(new QLabel(this))
{
    // An optional sign and ASCII digits only: the C locale without its group separator, so that
    // "12,345" is not taken for a six-character code in any language.
    auto* validator = new QIntValidator(this);
    QLocale digitsOnly = QLocale::c();
    digitsOnly.setNumberOptions(QLocale::RejectGroupSeparator);
    validator->setLocale(digitsOnly);
    m_codeEdit->setValidator(validator);
    m_codeEdit->setMaxLength(codeLength);
    m_codeEdit->setAlignment(Qt::AlignCenter);
    m_codeEdit->setFont(titleFont());
    m_errorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_errorLabel->hide();
    applyErrorColour();

    auto* firstRow = new QHBoxLayout;
    firstRow->setContentsMargins(0, 0, 0, 0);
    firstRow->addWidget(m_prompt);
    firstRow->addWidget(m_errorLabel);
    auto* secondRow = new QHBoxLayout;
    secondRow->setContentsMargins(0, 0, 0, 0);
    secondRow->addWidget(m_helpLabel);
    secondRow->addWidget(m_informationButton);
    secondRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(firstRow);
    layout->addWidget(m_codeEdit);
    // The helper pages' fixed 10-pixel spacer (the helper framework sits above this library).
    layout->addItem(
        new QSpacerItem(0, scaledPixels(10), QSizePolicy::Preferred, QSizePolicy::Fixed));
    layout->addLayout(secondRow);
    layout->addStretch(1);
    setTabOrder(m_codeEdit, m_informationButton);
    setFocusProxy(m_codeEdit);

    connect(m_codeEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing after an error removes it; clearing the field does not.
        if (!text.isEmpty())
            setErrorText(QString());
        emit pinChanged();
    });
    connect(m_codeEdit, &QLineEdit::returnPressed, this,
            &CloudTwoFactorAuthenticationWidget::activated);
}

CloudTwoFactorAuthenticationWidget::~CloudTwoFactorAuthenticationWidget() = default;

QString CloudTwoFactorAuthenticationWidget::pin() const
{
    return m_codeEdit->text();
}

bool CloudTwoFactorAuthenticationWidget::isComplete() const
{
    return m_codeEdit->text().size() == codeLength;
}

void CloudTwoFactorAuthenticationWidget::setErrorText(const QString& text)
{
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
}

void CloudTwoFactorAuthenticationWidget::clear()
{
    m_codeEdit->clear();
}

void CloudTwoFactorAuthenticationWidget::retranslate()
{
    m_prompt->setText(tr("Enter a 6-digit code"));
    m_helpLabel->setText(tr("I can't enter a code"));
    m_informationButton->setInformation(
        tr("If you have lost access to the device you use to generate one-time passwords, you "
           "should contact the Portal administrator to recover your account."));
}

void CloudTwoFactorAuthenticationWidget::changeEvent(QEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyErrorColour();
}

void CloudTwoFactorAuthenticationWidget::applyErrorColour()
{
    const QColor negative =
        TovikStyle::colourOf(style(), palette().currentColorGroup(), TovikStyle::Negative);
    QPalette errorPalette = m_errorLabel->palette();
    if (errorPalette.color(QPalette::WindowText) == negative)
        return;
    errorPalette.setBrush(QPalette::WindowText, negative);
    m_errorLabel->setPalette(errorPalette);
}

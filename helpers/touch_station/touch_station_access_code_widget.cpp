#include "helpers/touch_station/touch_station_access_code_widget.h"

#include "property_models/touch_station_property_model.h"

#include "model/touch_station.h"

#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_style.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The whole input: the digits TouchStation::isValidAccessCode accepts.
QString accessCodePattern()
{
    return QStringLiteral("([0-9]{%1,%2})")
        .arg(TouchStation::minimumAccessCodeDigits)
        .arg(TouchStation::maximumAccessCodeDigits);
}

} // namespace

TouchStationAccessCodeWidget::TouchStationAccessCodeWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent), m_question(new QLabel(this)),
      m_requiredSwitch(new SwitchControl(this)), m_codeArea(new QWidget(this)),
      m_codeLabel(new QLabel(m_codeArea)), m_errorLabel(new QLabel(m_codeArea)),
      m_codeEditor(new PasswordWidget(m_codeArea))
{
    QLineEdit* line = m_codeEditor->widget();
    line->setValidator(
        new QRegularExpressionValidator(QRegularExpression(accessCodePattern()), line));
    // No length limit: a longer paste is refused whole by the validator rather than cut short.
    m_errorLabel->hide();
    // The error wraps beside the label rather than widening the page when it appears.
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateErrorColour();

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_codeLabel, 0, 0);
    grid->addWidget(m_errorLabel, 0, 1, Qt::AlignRight);
    grid->addWidget(m_codeEditor, 1, 0, 1, 2);
    auto* areaLayout = new QVBoxLayout(m_codeArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addSpacing(10);
    areaLayout->addLayout(grid);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_question);
    layout->addWidget(m_requiredSwitch, 0, Qt::AlignLeft);
    layout->addWidget(m_codeArea);
    layout->addStretch(1);
    setTabOrder(m_requiredSwitch, m_codeEditor);

    m_requiredSwitch->setCheckable(true);
    connect(m_requiredSwitch, &QAbstractButton::toggled, this, [this](bool required) {
        setPropertyValue(TouchStationPropertyModel::AccessCodeRequired, required);
        emit accessCodeEdited();
    });
    connect(m_codeEditor, &PasswordWidget::editingFinished, this, [this] {
        setPropertyValue(TouchStationPropertyModel::AccessCode, m_codeEditor->widget()->text());
    });
    connect(m_codeEditor, &PasswordWidget::textChanged, this,
            &TouchStationAccessCodeWidget::accessCodeEdited);
}

bool TouchStationAccessCodeWidget::validate()
{
    const bool valid = m_codeArea->isHidden() || m_codeEditor->widget()->hasAcceptableInput();
    m_errorLabel->setVisible(!valid);
    return valid;
}

void TouchStationAccessCodeWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case TouchStationPropertyModel::AccessCode: {
        const QSignalBlocker blocker(m_codeEditor);
        // No common code (stations with different ones): an empty editor.
        if (value.isValid())
            m_codeEditor->widget()->setText(value.toString());
        else
            m_codeEditor->widget()->clear();
        break;
    }
    case TouchStationPropertyModel::AccessCodeRequired:
        setCheckedValue(m_requiredSwitch, value);
        break;
    default:
        break;
    }
}

void TouchStationAccessCodeWidget::setEditorFlags(int propertyId,
                                                  AbstractPropertyModel::Flags flags)
{
    if (propertyId != TouchStationPropertyModel::AccessCode)
        return;
    const bool shown = flags.testFlag(AbstractPropertyModel::Visible);
    m_codeArea->setVisible(shown);
    if (shown) {
        m_codeEditor->setFocus(Qt::OtherFocusReason);
        m_codeEditor->widget()->selectAll();
    }
}

void TouchStationAccessCodeWidget::retranslate()
{
    m_question->setText(tr("Require an unlock code on screen wakeup?"));
    m_codeLabel->setText(tr("Access code"));
    m_errorLabel->setText(tr("Access code must be between 4 and 8 characters."));
}

void TouchStationAccessCodeWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        updateErrorColour();
    TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::changeEvent(event);
}

void TouchStationAccessCodeWidget::updateErrorColour()
{
    QPalette palette = m_errorLabel->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText,
                         TovikStyle::colourOf(style(), group, TovikStyle::Negative));
    m_errorLabel->setPalette(palette);
}

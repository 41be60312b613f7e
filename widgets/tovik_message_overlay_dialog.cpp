#include "widgets/tovik_message_overlay_dialog.h"

#include "widgets/tovik_header_label.h"

#include "zelkor_widgets/kit_utilities.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>

TovikMessageOverlayDialog::TovikMessageOverlayDialog(QWidget* parent)
    : TovikOverlayDialog(parent), m_header(new TovikHeaderLabel), m_buttonBox(new QDialogButtonBox)
{
    qRegisterMetaType<QDialogButtonBox::StandardButton>("QDialogButtonBox::StandardButton");
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Description, true);
    m_buttonBox->setCenterButtons(true);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this,
            [this](QAbstractButton* button) { done(buttonValue(button)); });
    auto* layout = new QVBoxLayout(frame());
    layout->addWidget(m_header);
    layout->addStretch();
    layout->addWidget(m_buttonBox);
    setFocusProxy(m_buttonBox);
}

TovikMessageOverlayDialog::~TovikMessageOverlayDialog()
{
    // The buttons die with the box after this object's members: they must not report back.
    for (QAbstractButton* button : m_buttonBox->buttons())
        disconnect(button, &QObject::destroyed, this, &TovikMessageOverlayDialog::forgetButton);
}

void TovikMessageOverlayDialog::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void TovikMessageOverlayDialog::setText(const QString& text)
{
    m_header->setDescription(text);
}

void TovikMessageOverlayDialog::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    m_buttonBox->setStandardButtons(buttons);
    withoutIcons(m_buttonBox);
    m_values.clear();
    updateRoleValues();
}

void TovikMessageOverlayDialog::addButton(QAbstractButton* button,
                                          QDialogButtonBox::ButtonRole role, const QVariant& value)
{
    m_buttonBox->addButton(button, role);
    storeValue(button, value);
    updateRoleValues();
}

QPushButton* TovikMessageOverlayDialog::addButton(const QString& text,
                                                  QDialogButtonBox::ButtonRole role,
                                                  const QVariant& value)
{
    QPushButton* button = m_buttonBox->addButton(text, role);
    storeValue(button, value);
    updateRoleValues();
    return button;
}

QPushButton* TovikMessageOverlayDialog::addButton(QDialogButtonBox::StandardButton standard,
                                                  const QVariant& value)
{
    QPushButton* button = withoutIcon(m_buttonBox->addButton(standard));
    storeValue(button, value);
    updateRoleValues();
    return button;
}

void TovikMessageOverlayDialog::removeButton(QAbstractButton* button)
{
    m_buttonBox->removeButton(button);
    if (button)
        disconnect(button, &QObject::destroyed, this, &TovikMessageOverlayDialog::forgetButton);
    m_values.remove(button);
    updateRoleValues();
}

void TovikMessageOverlayDialog::clear()
{
    m_buttonBox->clear();
    m_values.clear();
    m_acceptValue = QVariant();
    m_rejectValue = QVariant();
}

void TovikMessageOverlayDialog::accept()
{
    if (m_acceptValue.isValid())
        done(m_acceptValue);
}

void TovikMessageOverlayDialog::reject()
{
    if (m_rejectValue.isValid())
        done(m_rejectValue);
}

void TovikMessageOverlayDialog::showEvent(QShowEvent* event)
{
    // The box makes its first accept button the default when it shows; a focused default button
    // would take Return for itself, while Return here answers only with the single accept button.
    for (QPushButton* button : m_buttonBox->findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    TovikOverlayDialog::showEvent(event);
    // The window system showing a restored window again leaves the focus where the user put it.
    if (event->spontaneous())
        return;
    // A question with a destructive answer starts on the answer that keeps things as they are, so
    // that Space on the first focused button does not throw work away.
    QAbstractButton* keep = nullptr;
    bool destructive = false;
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        const QDialogButtonBox::ButtonRole role = m_buttonBox->buttonRole(button);
        destructive = destructive || role == QDialogButtonBox::DestructiveRole;
        if (role == QDialogButtonBox::RejectRole && keep == nullptr)
            keep = button;
    }
    if (destructive && keep != nullptr)
        keep->setFocus(Qt::OtherFocusReason);
}

QVariant TovikMessageOverlayDialog::buttonValue(QAbstractButton* button) const
{
    if (!button)
        return QVariant();
    const auto stored = m_values.constFind(button);
    if (stored != m_values.constEnd())
        return *stored;
    const QDialogButtonBox::StandardButton standard = m_buttonBox->standardButton(button);
    if (standard != QDialogButtonBox::NoButton)
        return QVariant::fromValue(standard);
    return QVariant::fromValue(button);
}

void TovikMessageOverlayDialog::storeValue(QAbstractButton* button, const QVariant& value)
{
    if (!button)
        return;
    if (value.isValid())
        m_values.insert(button, value);
    // A button deleted by its owner leaves the box; its value must not answer Return or Escape
    // afterwards, nor pass to a new button created at the same address.
    connect(button, &QObject::destroyed, this, &TovikMessageOverlayDialog::forgetButton,
            Qt::UniqueConnection);
}

void TovikMessageOverlayDialog::forgetButton(QObject* button)
{
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (static_cast<QObject*>(it.key()) == button)
            it = m_values.erase(it);
        else
            ++it;
    }
    updateRoleValues(button);
}

void TovikMessageOverlayDialog::updateRoleValues(const QObject* leaving)
{
    QAbstractButton* acceptButton = nullptr;
    QAbstractButton* rejectButton = nullptr;
    int acceptCount = 0;
    int rejectCount = 0;
    for (QAbstractButton* button : m_buttonBox->buttons()) {
        if (static_cast<QObject*>(button) == leaving)
            continue;
        switch (m_buttonBox->buttonRole(button)) {
        case QDialogButtonBox::AcceptRole:
            if (button != acceptButton) {
                acceptButton = button;
                ++acceptCount;
            }
            break;
        case QDialogButtonBox::RejectRole:
            if (button != rejectButton) {
                rejectButton = button;
                ++rejectCount;
            }
            break;
        default:
            break;
        }
    }
    m_acceptValue = acceptCount == 1 ? buttonValue(acceptButton) : QVariant();
    m_rejectValue = rejectCount == 1 ? buttonValue(rejectButton) : QVariant();
}

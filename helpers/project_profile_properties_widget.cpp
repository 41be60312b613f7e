#include "helpers/project_profile_properties_widget.h"

#include "property_models/project_profile_property_model.h"
#include "widgets/util/helper/helper_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

ProjectProfilePropertiesWidget::ProjectProfilePropertiesWidget(ProjectProfilePropertyModel* model,
                                                               QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent), m_nameLabel(new QLabel(this)),
      m_nameEdit(new QLineEdit(this)), m_authorLabel(new QLabel(this)),
      m_authorEdit(new QLineEdit(this)), m_notesLabel(new QLabel(this)),
      m_notesEdit(new QTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_nameEdit);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_authorLabel);
    layout->addWidget(m_authorEdit);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_notesLabel);
    layout->addWidget(m_notesEdit, 1);

    // Tab goes on from the notes to the helper's buttons instead of typing a tab into them.
    m_notesEdit->setTabChangesFocus(true);
    setTabOrder(m_nameEdit, m_authorEdit);
    setTabOrder(m_authorEdit, m_notesEdit);
    setFocusProxy(m_nameEdit);

    setModel(model);

    connect(m_nameEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(0, m_nameEdit->text()); });
    connect(m_authorEdit, &QLineEdit::editingFinished, this,
            [this] { setPropertyValue(1, m_authorEdit->text()); });
    // A text edit has no end-of-edit signal: the notes are taken when the editor loses focus.
    m_notesEdit->installEventFilter(this);
}

void ProjectProfilePropertiesWidget::retranslate()
{
    m_nameLabel->setText(tr("What is the project called?"));
    m_authorLabel->setText(tr("Who is the author?"));
    m_notesLabel->setText(tr("Add any notes here"));
}

bool ProjectProfilePropertiesWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_notesEdit && event->type() == QEvent::FocusOut)
        setPropertyValue(2, m_notesEdit->toPlainText());
    return TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::eventFilter(watched, event);
}

void ProjectProfilePropertiesWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case 0:
        setLineEditValue(m_nameEdit, value);
        break;
    case 1:
        setLineEditValue(m_authorEdit, value);
        break;
    case 2:
        setTextEditValue(m_notesEdit, value);
        break;
    default:
        break;
    }
}

void ProjectProfilePropertiesWidget::setEditorFlags(int, AbstractPropertyModel::Flags)
{
    // The three profile texts are always enabled and shown.
}

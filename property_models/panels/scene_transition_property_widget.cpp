#include "property_models/panels/scene_transition_property_widget.h"

#include "property_models/panels/panel_editors.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "zelkor_core/chrono_meta_type.h"

#include <QGridLayout>
#include <QLabel>

#include <chrono>

SceneTransitionPropertyWidget::SceneTransitionPropertyWidget(AbstractPropertyModel* model,
                                                             QWidget* parent)
    : TranslatableWidget(parent), m_fadeCaption(new QLabel(this)),
      m_fadeEdit(new NaturalTimeEditWidget(this))
{
    m_fadeCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fadeCaption->setBuddy(m_fadeEdit);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_fadeCaption, 0, 0);
    grid->addWidget(m_fadeEdit, 0, 1);
    grid->setRowStretch(1, 1);
    connect(m_fadeEdit, &QLineEdit::editingFinished, this, [this] {
        const millisecs time = m_fadeEdit->time();
        if (time == NaturalTimeEditWidget::noTime ||
            !setPropertyValue(0, QVariant::fromValue(std::chrono::milliseconds(time))))
            refreshProperty(0);
    });
    setModel(model);
}

SceneTransitionPropertyWidget::~SceneTransitionPropertyWidget() = default;

void SceneTransitionPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    if (propertyId == 0)
        setTimeValue(m_fadeEdit, PanelEditors::durationValue(value));
}

void SceneTransitionPropertyWidget::setEditorFlags(int, AbstractPropertyModel::Flags) {}

void SceneTransitionPropertyWidget::retranslate()
{
    m_fadeCaption->setText(tr("Fade"));
}

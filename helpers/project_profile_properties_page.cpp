#include "helpers/project_profile_properties_page.h"

#include "helpers/project_profile_properties_widget.h"

#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_widget.h"

#include <QKeyEvent>
#include <QVBoxLayout>

ProjectProfilePropertiesPage::ProjectProfilePropertiesPage(HelperWidget* helper,
                                                           ProjectProfilePropertyModel* model)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)),
      m_widget(new ProjectProfilePropertiesWidget(model, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_widget, 1);
    setFocusProxy(m_widget);
}

void ProjectProfilePropertiesPage::retranslate()
{
    m_title->setText(tr("Describe the project"));
}

bool ProjectProfilePropertiesPage::leave(HelperLeaveReason reason)
{
    // Typing not yet handed to the model (Escape in a field) is dropped with the cancel: the
    // editors show the model again before they lose the focus and hand their text over.
    if (reason == HelperLeaveReason::Cancel) {
        for (int propertyId = 0; propertyId < 3; ++propertyId)
            m_widget->refreshProperty(propertyId);
    }
    return HelperPage::leave(reason);
}

void ProjectProfilePropertiesPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    event->ignore();
}

#include "helpers/touch_station/rename_project_pages_page.h"

#include "helpers/touch_station/project_page_templates_model.h"

#include "touch/station_texts.h"

#include "widgets/tovik_header_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

RenameProjectPagesPage::RenameProjectPagesPage(QWidget* helper,
                                               ProjectPageTemplatesModel* pageTemplates)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)), m_pageTemplates(pageTemplates)
{
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    using Type = Touch::PageTemplateType;
    bool first = true;
    for (const Type type : {Type::Spaces, Type::Tags, Type::Schedule}) {
        if (!first)
            layout->addItem(createHelperSpacer());
        first = false;
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        auto* editor = new QLineEdit(this);
        layout->addWidget(label);
        layout->addWidget(editor);
        m_nameEditors[type] = {label, editor};
    }
    layout->addStretch(1);
    setFocusProxy(m_nameEditors[Type::Spaces].second);
    retranslate();
}

QLineEdit* RenameProjectPagesPage::nameEditor(Touch::PageTemplateType type) const
{
    const auto found = m_nameEditors.find(type);
    return found == m_nameEditors.end() ? nullptr : found->second.second;
}

void RenameProjectPagesPage::enter()
{
    for (const auto& [type, row] : m_nameEditors)
        row.second->setText(m_pageTemplates->pageName(type));
}

bool RenameProjectPagesPage::leave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Finish)
        return true;
    for (const auto& [type, row] : m_nameEditors) {
        const QString text = row.second->text();
        m_pageTemplates->setData(m_pageTemplates->indexOfPageType(type),
                                 text.isEmpty() ? QVariant() : QVariant(text), Qt::DisplayRole);
    }
    return true;
}

void RenameProjectPagesPage::retranslate()
{
    m_header->setTitle(tr("Rename project pages"));
    m_header->setDescription(
        tr("When displayed on the device, these pages will be titled with your custom names."));
    for (const auto& [type, row] : m_nameEditors) {
        const QString name = Touch::pageTemplateTypeName(type);
        row.first->setText(tr("What do you want to call the %1 page?").arg(name));
        row.second->setPlaceholderText(name);
    }
    setFinishButtonText(tr("Commit"));
}

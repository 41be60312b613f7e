#include "widgets/util/helper/helper_module.h"

#include "widgets/util/helper/helper_widget.h"

HelperWidget* HelperModule::helper() const
{
    return m_helper;
}

HelperModule::HelperModule(HelperWidget* helper, QObject* parent)
    : QObject(parent), m_helper(helper)
{
}

HelperPageId HelperModule::addPage(int key, HelperPage* page)
{
    const HelperPageId id = m_helper->takeModulePageId();
    m_helper->addPage(id, page);
    m_pageIds[key] = id;
    return id;
}

std::optional<HelperPageId> HelperModule::pageId(int key) const
{
    const auto found = m_pageIds.find(key);
    if (found == m_pageIds.end())
        return std::nullopt;
    return found->second;
}

bool HelperModule::showPage(int key)
{
    const std::optional<HelperPageId> id = pageId(key);
    return id && m_helper && m_helper->showPage(*id);
}

bool HelperModule::goBackToPage(int key)
{
    const std::optional<HelperPageId> id = pageId(key);
    return id && m_helper && m_helper->goBackToPage(*id);
}

QVariant HelperModule::execMessage(const QString& title, const QString& text,
                                   const QList<HelperMenuPageEntry>& buttons) const
{
    return HelperWidget::execMessage(m_helper, title, text, buttons);
}

void HelperModule::execNotice(const QString& title, const QString& text,
                              const QString& buttonText) const
{
    HelperWidget::execNotice(m_helper, title, text, buttonText);
}

#include "appengine/walkthrough/configure_tag_set.h"

#include <QVariant>
#include <QWidget>

ConfigureTagSet::ConfigureTagSet(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0002, 0x0000, parent)
{
    QWidget* helper = findFirstInheriting(mainWindow(engine), "ConfigureTagsHelper");
    if (!helper)
        return;
    setTarget(findNamed(helper, QStringLiteral("helperWidgetContent")));
    m_page = findFirstInheriting(helper, "ConfigureTagSetPage");
    connectSignalByName(helper, "pageChanged", this, "completed()");
}

ConfigureTagSet::~ConfigureTagSet() = default;

QString ConfigureTagSet::title() const
{
    return tr("Configure the tag set.");
}

QString ConfigureTagSet::text() const
{
    const QString finish = m_page ? m_page->property("finishButtonText").toString() : QString();
    return tr("Press %1 to save the changes.").arg(finish);
}

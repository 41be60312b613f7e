#include "helpers/project_properties_menu_page.h"

ProjectPropertiesMenuPage::ProjectPropertiesMenuPage(QWidget* helper) : HelperMenuPage(helper)
{
    qRegisterMetaType<Option>("ProjectPropertiesMenuPage::Option");
    QList<Entry> entries;
    for (const Option option : {Profile, Locale, WebInterface}) {
        Entry entry;
        entry.style = 1;
        entry.value = QVariant::fromValue(option);
        entries.append(entry);
    }
    setOptions(entries);
}

void ProjectPropertiesMenuPage::retranslate()
{
    setTitle(tr("Edit the project properties"));
    setOption(QVariant::fromValue(Profile), tr("Profile"), tr("Project name, author and notes"));
    setOption(QVariant::fromValue(Locale), tr("Locale"), tr("Time and date settings"));
    setOption(QVariant::fromValue(WebInterface), tr("Web Interface"),
              tr("Controller web interface settings"));
    setFinishButtonText(tr("Close"));
}

int ProjectPropertiesMenuPage::toOption(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<Option>())
        return int(value.value<Option>());
    bool ok = false;
    const int option = value.toInt(&ok);
    return ok ? option : 0;
}

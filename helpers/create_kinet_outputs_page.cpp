#include "helpers/create_kinet_outputs_page.h"

CreateKinetOutputsPage::CreateKinetOutputsPage(QWidget* helper) : HelperMenuPage(helper)
{
    // The cards are found by their values, so the type needs comparators as well.
    static const bool registered = [] {
        qRegisterMetaType<CreateKinetOutputsPage::Option>("CreateKinetOutputsPage::Option");
        return QMetaType::registerComparators<CreateKinetOutputsPage::Option>();
    }();
    Q_UNUSED(registered);
    setOptions({Entry{QString(), QString(), 1, QVariant::fromValue(FromNetwork)},
                Entry{QString(), QString(), 1, QVariant::fromValue(FromLibrary)}});
}

void CreateKinetOutputsPage::retranslate()
{
    setTitle(tr("Add KiNET Outputs"));
    setOptionText(QVariant::fromValue(FromNetwork), tr("From network"));
    setOptionText(QVariant::fromValue(FromLibrary), tr("From library"));
}

bool CreateKinetOutputsPage::optionOf(const QVariant& value, Option* option)
{
    if (value.userType() != qMetaTypeId<CreateKinetOutputsPage::Option>())
        return false;
    *option = value.value<CreateKinetOutputsPage::Option>();
    return true;
}

#include "helpers/touch_station/select_tagset_page.h"

#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "widgets/tag_set_delegate.h"

SelectTagsetPage::SelectTagsetPage(QWidget* helper, ThemeModelCoordinator* coordinator)
    : HelperListPage(helper), m_coordinator(coordinator), m_delegate(new TagSetDelegate(this))
{
    m_delegate->tagSetRole = Qt::UserRole;
    m_delegate->itemTemplate.options |= CardStyle::ShowArrow;
    setItemDelegate(m_delegate);
    setModel(m_coordinator->taggedSkins());
    connect(this, &HelperListPage::clicked, this, &SelectTagsetPage::onClicked);
    retranslate();
}

void SelectTagsetPage::onClicked(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    emit tagSetPressed(Archive::ObjectId(index.data(Qt::UserRole).toUInt()));
}

void SelectTagsetPage::retranslate()
{
    setTitle(tr("Which tags will select the active skin?"));
}

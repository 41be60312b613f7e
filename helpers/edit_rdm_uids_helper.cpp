#include "helpers/edit_rdm_uids_helper.h"

#include "helpers/edit_rdm_uids_page.h"

#include "widgets/util/helper/helper_undo_manager.h"

EditRdmUidsHelper::EditRdmUidsHelper(TovikAppEngine& engine, std::uint32_t fixtureId,
                                     QWidget* parent)
    : HelperWidget(parent), m_page(new EditRdmUidsPage(this, engine, fixtureId))
{
    addPage(0, m_page);
    m_page->setButtonMask(HelperNavigationMask(QFlag(12)));
    EditRdmUidsPage* page = m_page;
    m_page->setCancelHandler([this, page] {
        if (page->undoManager() && page->undoManager()->canUndo())
            return confirmDiscardChanges(this);
        return true;
    });
}

EditRdmUidsHelper::~EditRdmUidsHelper() = default;

void EditRdmUidsHelper::retranslate()
{
    setTitle(tr("Edit RDM UIDs"));
    HelperWidget::retranslate();
}

// "Rename project pages": custom titles for the Spaces, Tags and Schedule pages, written to the
// project page templates model only when the page is committed.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "model/interface/touch_types.h"

#include <map>
#include <utility>

class ProjectPageTemplatesModel;
class QLabel;
class QLineEdit;
class TovikHeaderLabel;

class RenameProjectPagesPage : public HelperPage
{
    Q_OBJECT
public:
    RenameProjectPagesPage(QWidget* helper, ProjectPageTemplatesModel* pageTemplates);

    QLineEdit* nameEditor(Touch::PageTemplateType type) const;
    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

private:
    TovikHeaderLabel* m_header;
    ProjectPageTemplatesModel* m_pageTemplates;
    std::map<Touch::PageTemplateType, std::pair<QLabel*, QLineEdit*>> m_nameEditors;
};

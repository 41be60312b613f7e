// "Select which project pages are shown": the Welcome, Tags and Schedule pages as cards with a
// check and, where the page has options, a settings button; a card button opens the renaming.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "model/interface/touch_types.h"

class CardButton;
class PageModelCoordinator;
class PageTypeFilterModel;
class ProjectPageCardDelegate;
class QListView;
class TovikHeaderLabel;

class SelectProjectPagesPage : public HelperPage
{
    Q_OBJECT
public:
    SelectProjectPagesPage(QWidget* helper, PageModelCoordinator* coordinator);

    QListView* pageList() const { return m_pageList; }
    CardButton* renameButton() const { return m_renameButton; }
    ProjectPageCardDelegate* cardDelegate() const { return m_cardDelegate; }

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;
    void updateStyle() override;

signals:
    void pageSettingsRequested(Touch::PageTemplateType type);
    void renamePagesRequested();

private:
    PageModelCoordinator* m_coordinator;
    TovikHeaderLabel* m_header;
    QListView* m_pageList;
    CardButton* m_renameButton;
    ProjectPageCardDelegate* m_cardDelegate;
    PageTypeFilterModel* m_filter;
};

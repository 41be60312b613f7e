// The guided dialog in which the user edits the open project's properties: a menu of three cards
// leads to the profile, locale and web-interface pages, whose Commit stores the change and whose
// Cancel drops it, both returning to the menu. "Close" on the menu ends the helper and folds
// everything committed meanwhile into one undo step.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class BrowseForSslCertificatePage;
class FutureVariant;
class ProjectLocaleEditPage;
class ProjectProfilePropertiesPage;
class ProjectProfilePropertyModel;
class ProjectPropertiesMenuPage;
class TovikAppEngine;
class WebInterfacePropertiesEditor;
class WebInterfacePropertiesPage;

class ProjectPropertiesHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds {
        MenuPageId = 0,
        ProfilePageId = 1,
        LocalePageId = 2,
        WebInterfacePageId = 3,
        CertificatePageId = 4,
    };

    ProjectPropertiesHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    // Over a given certificate editor (a Qt child of the helper from then on), for a project
    // folder other than the running application's.
    ProjectPropertiesHelper(TovikAppEngine& engine, WebInterfacePropertiesEditor* editor,
                            QWidget* parent);
    ~ProjectPropertiesHelper() override;

    void retranslate() override;
    bool start() override;

    ProjectPropertiesMenuPage* menuPage() const { return m_menuPage; }
    ProjectProfilePropertiesPage* profilePage() const { return m_profilePage; }
    ProjectLocaleEditPage* localePage() const { return m_localePage; }
    WebInterfacePropertiesPage* webInterfacePage() const { return m_webInterfacePage; }
    BrowseForSslCertificatePage* certificatePage() const { return m_certificatePage; }
    WebInterfacePropertiesEditor* certificateEditor() const { return m_editor; }
    ProjectProfilePropertyModel* profileModel() const { return m_profileModel; }

private:
    void createPages(TovikAppEngine& engine);
    void onOptionActivated(const QVariant& value);
    bool commitCertificate();

    TovikAppEngine& m_engine;
    WebInterfacePropertiesEditor* m_editor;
    ProjectProfilePropertyModel* m_profileModel = nullptr;
    ProjectPropertiesMenuPage* m_menuPage = nullptr;
    ProjectProfilePropertiesPage* m_profilePage = nullptr;
    ProjectLocaleEditPage* m_localePage = nullptr;
    WebInterfacePropertiesPage* m_webInterfacePage = nullptr;
    BrowseForSslCertificatePage* m_certificatePage = nullptr;
    // The notice of a failed certificate change, kept while it shows.
    std::unique_ptr<FutureVariant> m_notice;
};

#include "helpers/project_properties_helper.h"

#include "helpers/browse_for_ssl_certificate_page.h"
#include "helpers/project_locale_edit_page.h"
#include "helpers/project_profile_properties_page.h"
#include "helpers/project_properties_commands.h"
#include "helpers/project_properties_menu_page.h"
#include "helpers/web_interface_properties_editor.h"
#include "helpers/web_interface_properties_page.h"

#include "property_models/project_profile_property_model.h"
#include "widgets/future_variant.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include <QAction>

namespace {

constexpr HelperNavigationMask commitAndCancel =
    HelperNavigation::Finish | HelperNavigation::Cancel;

} // namespace

ProjectPropertiesHelper::ProjectPropertiesHelper(TovikAppEngine& engine, QWidget* parent)
    : ProjectPropertiesHelper(engine, nullptr, parent)
{
}

ProjectPropertiesHelper::ProjectPropertiesHelper(TovikAppEngine& engine,
                                                 WebInterfacePropertiesEditor* editor,
                                                 QWidget* parent)
    : HelperWidget(parent, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_editor(editor ? editor : new WebInterfacePropertiesEditor(this))
{
    m_editor->setParent(this);
    createPages(engine);
    connect(m_editor->action(WebInterfacePropertiesEditor::SetCertificateAction),
            &QAction::triggered, this, [this] { showPage(CertificatePageId); });
}

ProjectPropertiesHelper::~ProjectPropertiesHelper() = default;

void ProjectPropertiesHelper::createPages(TovikAppEngine& engine)
{
    m_menuPage = new ProjectPropertiesMenuPage(this);
    m_menuPage->setButtonMask(HelperNavigation::Finish);
    addPage(MenuPageId, m_menuPage);

    m_profileModel = new ProjectProfilePropertyModel(this);
    m_profilePage = new ProjectProfilePropertiesPage(this, m_profileModel);
    m_profilePage->setButtonMask(commitAndCancel);
    m_profilePage->setFinishHandler([this] {
        pushProjectProfileCommand(m_engine, *m_profileModel);
        goBackToPage(MenuPageId);
        return false;
    });
    m_profilePage->setCancelHandler([this] {
        m_profileModel->loadFromProject();
        goBackToPage(MenuPageId);
        return false;
    });
    addPage(ProfilePageId, m_profilePage);

    m_localePage = new ProjectLocaleEditPage(this, engine);
    m_localePage->setButtonMask(commitAndCancel);
    m_localePage->setFinishHandler([this] {
        m_localePage->commit();
        goBackToPage(MenuPageId);
        return false;
    });
    m_localePage->setCancelHandler([this] {
        goBackToPage(MenuPageId);
        return false;
    });
    addPage(LocalePageId, m_localePage);

    m_webInterfacePage = new WebInterfacePropertiesPage(this, m_editor);
    m_webInterfacePage->setButtonMask(commitAndCancel);
    m_webInterfacePage->setFinishHandler([this] {
        // A failed change stays pending on the page, so the user may try again or cancel.
        if (commitCertificate())
            goBackToPage(MenuPageId);
        return false;
    });
    m_webInterfacePage->setCancelHandler([this] {
        m_editor->discardChanges();
        goBackToPage(MenuPageId);
        return false;
    });
    addPage(WebInterfacePageId, m_webInterfacePage);

    m_certificatePage = new BrowseForSslCertificatePage(this, m_editor);
    m_certificatePage->setButtonMask(commitAndCancel);
    const auto backToWebInterface = [this] {
        goBackToPage(WebInterfacePageId);
        return false;
    };
    m_certificatePage->setFinishHandler(backToWebInterface);
    m_certificatePage->setCancelHandler(backToWebInterface);
    addPage(CertificatePageId, m_certificatePage);

    connect(m_menuPage, &ProjectPropertiesMenuPage::activated, this,
            &ProjectPropertiesHelper::onOptionActivated);
}

void ProjectPropertiesHelper::retranslate()
{
    setTitle(tr("Project Properties"));
    // The one undo step that Close leaves for everything committed meanwhile.
    undoManager()->setText(tr("Project Properties"));
    m_profilePage->setFinishButtonText(tr("Commit"));
    HelperWidget::retranslate();
}

bool ProjectPropertiesHelper::start()
{
    m_profileModel->loadFromProject();
    return true;
}

void ProjectPropertiesHelper::onOptionActivated(const QVariant& value)
{
    const auto option = unsigned(ProjectPropertiesMenuPage::toOption(value));
    if (option <= unsigned(ProjectPropertiesMenuPage::WebInterface))
        showPage(HelperPageId(option) + 1);
}

bool ProjectPropertiesHelper::commitCertificate()
{
    if (m_editor->applyChanges())
        return true;
    m_notice = m_webInterfacePage->showMessageAsync(tr("The certificate was not changed"),
                                                    m_editor->errorText(), tr("OK"));
    return false;
}

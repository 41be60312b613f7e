// The About dialog: the application's logos, version, revision, build date and the maker's
// notice, links to the maker's social pages, and three cards that open the release notes, the
// what's-new page and the licences as document pages. Opened from the application's About
// action with the engine and no parent.
#pragma once

#include "helpers/licence_document.h"

#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"

#include <QObject>
#include <QUrl>

#include <vector>

class AboutDocuments;
class FlavourDefinition;
class HelperDocumentPage;
class QAction;
class QLabel;
class QToolButton;
class SvgView;
class TovikAppEngine;

// The three actions of the About page's cards. The release-notes and what's-new actions are
// visible only when their documents are available (never without documents); the licences
// action always is. The helper connects them to its pages.
class AboutHelperActions : public QObject
{
    Q_OBJECT

public:
    explicit AboutHelperActions(AboutDocuments* documents);

    void retranslate();

    QAction* releaseNotesAction() const { return m_releaseNotes; }
    QAction* whatsNewAction() const { return m_whatsNew; }
    QAction* licencesAction() const { return m_licences; }

private:
    QAction* m_releaseNotes;
    QAction* m_whatsNew;
    QAction* m_licences;
};

class AboutPage : public HelperPage
{
    Q_OBJECT

public:
    // The images of the logos in the theme.
    static const QString applicationLogoPath;
    static const QString vendorLogoPath;

    // The flavour may be null (no social row).
    AboutPage(QWidget* helper, AboutHelperActions* actions, const FlavourDefinition* flavour);

    void retranslate() override;
    // Loads both logos again from the current theme.
    void updateStyle() override;

    // The social addresses that count, in the order facebook, instagram, LinkedIn, twitter:
    // those that are not empty and are valid web (http or https) addresses.
    static std::vector<std::pair<QUrl, QString>> usableSocialLinks(const FlavourDefinition* flavour);

    SvgView* applicationLogo() const { return m_applicationLogo; }
    SvgView* vendorLogo() const { return m_vendorLogo; }
    QLabel* noticeLabel() const { return m_noticeLabel; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* buildLabel() const { return m_buildLabel; }
    // Null when the flavour has no usable address.
    QWidget* socialRow() const { return m_socialRow; }
    const std::vector<QToolButton*>& socialButtons() const { return m_socialButtons; }

protected:
    bool event(QEvent* event) override;

private:
    SvgView* m_applicationLogo;
    SvgView* m_vendorLogo;
    QLabel* m_noticeLabel;
    QLabel* m_versionLabel;
    QLabel* m_buildLabel;
    QWidget* m_socialRow = nullptr;
    std::vector<QToolButton*> m_socialButtons;
};

class AboutHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId { AboutPageId = 0, ReleaseNotesPageId = 1, WhatsNewPageId = 2, LicencesPageId = 3 };

    AboutHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~AboutHelper() override;

    void retranslate() override;
    // Rebuilds the licence document when it was built already, for the new heading colour.
    void styleChanged() override;

    AboutHelperActions& actions() { return m_actions; }
    LicenceDocument& licenceDocument() { return m_licenceDocument; }
    AboutPage* aboutPage() const { return m_aboutPage; }

private:
    TovikAppEngine& m_engine;
    AboutDocuments* m_documents;
    AboutHelperActions m_actions;
    LicenceDocument m_licenceDocument;
    AboutPage* m_aboutPage;
    std::vector<HelperDocumentPage*> m_documentPages;
};

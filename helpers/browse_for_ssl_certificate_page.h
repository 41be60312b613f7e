// The file page that picks the PEM file to import as the web interface's certificate. Its
// "Import" records the path as the editor's pending change and remembers it for next time.
#pragma once

#include "widgets/util/helper/helper_file_browser_page.h"

class WebInterfacePropertiesEditor;

class BrowseForSslCertificatePage : public HelperFileBrowserPage
{
    Q_OBJECT

public:
    BrowseForSslCertificatePage(QWidget* helper, WebInterfacePropertiesEditor* editor);

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    static QString settingsKey();

private:
    WebInterfacePropertiesEditor* m_editor;
};

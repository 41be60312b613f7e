// The upload helper's page for a controller reached through the remote site: whether the
// controller takes the project at once after the upload. The switch shows the preference when
// the page is entered and stores it whenever the page is left.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "appengine/tovik_preferences.h"

class CloudFacadeAccess;
class NodeWatcher;
class QLabel;
class SwitchControl;
class TovikTitleLabel;

class CloudUploadSettingsPage : public HelperPage
{
    Q_OBJECT

public:
    // The facade may be null (the site reads "Remote Site").
    CloudUploadSettingsPage(QWidget* helper, NodeWatcher& watcher, const CloudFacadeAccess* cloud,
                            Preferences& preferences);
    ~CloudUploadSettingsPage() override;

    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    // The preference, true by default.
    static bool transferProjectAfterUpload(const Preferences& preferences);

    SwitchControl* transferSwitch() const { return m_switch; }
    TovikTitleLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }

private:
    NodeWatcher& m_watcher;
    const CloudFacadeAccess* m_cloud;
    Preferences& m_preferences;
    TovikTitleLabel* m_title;
    QLabel* m_text;
    SwitchControl* m_switch;
};

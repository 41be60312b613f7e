// The readiness test that opens every device helper: whether the helper's controller or remote
// device can be used for the task and, when not, the first thing that stands in the way, written
// into the start page's header. The tests run in one fixed order (assigned, online, local,
// security, network, firmware, transfer, then the page's own); each start page picks its tests,
// texts, validity and Next text as one `Page` row, a constant of this class. The start pages of
// the device helpers hold one chain and call updateStatus on retranslation and on every
// `nodeChanged` of their watcher. Main thread only.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CloudFacadeAccess;
class NodeWatcher;
class TovikHeaderLabel;

class DeviceReadinessChain
{
public:
    // The tests in chain order; the last four are page-specific final tests.
    enum class Test {
        Assigned,
        Online,
        Local,
        Security,
        Network,
        Firmware,
        Transfer,
        // The running project is the open one (live output and highlight).
        Project,
        // The firmware image is present ("Press Reload Firmware ..." / "... not found.").
        FirmwareFile,
        // Local: "Press Upload Project ...", else the remote-site permission texts.
        UploadRoute,
        // Online: "Press Download ...", else "%1 is not online.".
        OverridesRoute,
    };
    // One test with the text it writes when it fails; an empty text takes the chain's own.
    struct Check
    {
        Test test;
        const char* text = nullptr;
    };
    // What isValid requires, a combination.
    enum Requirement : unsigned {
        Always = 0,
        Local = 1,
        Usable = 2,
        MatchingFirmware = 4,
        CorrectNetwork = 8,
        NotTransferring = 16,
        FirmwareFilePresent = 32,
        Online = 64,
        RunsOpenProject = 128,
        // Local, or known through the remote site with upload permission.
        UploadPermitted = 256,
    };
    // A remote device page: the assigned test also fails for type 255 and names no type, and
    // %1 of the firmware-file text is the serial.
    enum class Subject { Project, RemoteDevice };

    struct Page
    {
        const char* readyTitle;
        const char* notReadyTitle;
        std::vector<Check> checks;
        const char* readyDescription;
        unsigned requirements;
        const char* nextText;
        bool validityOnNodeChange;
        Subject subject = Subject::Project;
        // The titles follow online/offline instead of validity.
        bool titleFollowsOnline = false;
        // The Next text is empty while the node is reached only through the remote site.
        bool nextTextOnlyLocal = false;
    };

    static const Page ConfigureController;
    static const Page ConfigureRemoteDevice;
    static const Page ControllerLogViewer;
    static const Page DownloadAndApplyOverrides;
    static const Page EnableLiveOutput;
    static const Page EnablePatchHighlight;
    static const Page RdmDiscovery;
    static const Page ReloadControllerFirmware;
    static const Page ReloadRemoteDeviceFirmware;
    static const Page UploadProject;

    explicit DeviceReadinessChain(const Page& page);

    // The firmware pages test for their image once, when they are built.
    void setFirmwareFilePresent(bool present) { m_firmwareFilePresent = present; }
    // Names the remote sites of the upload texts; without it a site is "Remote Site".
    void setCloudFacade(const CloudFacadeAccess* cloud) { m_cloud = cloud; }

    bool isValid(const NodeWatcher& watcher) const;
    QString title(const NodeWatcher& watcher) const;
    QString description(const NodeWatcher& watcher) const;
    // Empty: the helper's default.
    QString nextButtonText(const NodeWatcher& watcher) const;
    bool emitsValidityOnNodeChange() const { return m_page.validityOnNodeChange; }
    // The title and description into the header.
    void updateStatus(const NodeWatcher& watcher, TovikHeaderLabel& header) const;

private:
    // The failing check's text, or an empty optional-like flag through `failed`.
    QString checkText(const NodeWatcher& watcher, const Check& check, bool& failed) const;
    QString siteName(const NodeWatcher& watcher) const;

    const Page& m_page;
    bool m_firmwareFilePresent = false;
    const CloudFacadeAccess* m_cloud = nullptr;
};

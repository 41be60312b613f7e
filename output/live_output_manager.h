// LiveOutputManager: the two ways of driving a connected installation directly: live output
// (the simulation plays on the real fixtures through the project's controller) and patch
// highlight (the channels of the selected patch records at full). It owns the two checkable
// actions, decides when they are available, asks the login helpers, switches the live-output
// receiver and the highlighters, and takes the patch view's highlight requests. The two modes
// exclude each other. Main thread only.
#pragma once

#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "output/dmx_channel_highlight_buffer.h"
#include "output/dmx_channel_highlighter.h"

#include "model/node_key.h"

#include <QIcon>
#include <QObject>

#include <cstdint>
#include <functional>

class LiveOutputNodeAccess;
class LiveOutputNodeWatch;
class PatchHighlightSource;
class QAction;

class LiveOutputManager : public QObject
{
    Q_OBJECT
public:
    enum Mode : int { Off = 0, LiveOutput = 1, PatchHighlight = 2 };
    enum Availability : int { Unavailable = 0, NotLoggedIn = 1, Available = 2 };
    static constexpr std::uint8_t controllerDeviceType = 7;
    static constexpr unsigned daliAddressCount = 64;

    // Runs the login helper for a mode modally: true when the user got through.
    using HelperCheck = std::function<bool(Mode mode)>;
    // The themed icon of a name, with the normal pixmap in both check states.
    using IconSource = std::function<QIcon(const QString& name)>;

    // The receiver gets the live-output events while live output is on (the node controller).
    LiveOutputManager(LiveOutputNodeAccess& nodes, QObject* receiver, LiveOutputNodeWatch& watch,
                      PatchHighlightSource& patch, QObject* parent = nullptr);
    ~LiveOutputManager() override;

    // Without a check installed the helpers count as refused, and startRefused says why.
    void setHelperCheck(HelperCheck check) { m_helperCheck = std::move(check); }
    // Why a mode cannot start now: no controller assigned, the controller offline or running
    // another project, or not logged in; empty when it can.
    QString refusalText(Mode mode) const;

    void activateProject();
    void deactivateProject();
    void refreshController();
    void refreshAvailability();
    void retranslate();
    void updateIcons(const IconSource& icon);
    void onKinetPowerSupplyChanged(std::uint32_t supplyId, std::uint32_t oldAddress,
                                   std::uint32_t newAddress);
    // The remote devices changed: a shown DALI universe may now sit on another line.
    void onRemoteDevicesChanged();
    void highlightPatchRecord(int row, bool on);
    void clearHighlight();
    // The "Arrange" mode was left: highlighting ends, live output stays.
    void onArrangeExited();

    int mode() const { return m_mode; }
    int availability() const { return m_availability; }
    const NodeKey& watchedKey() const { return m_key; }
    std::int32_t currentUniverse() const { return m_universeId; }
    std::uint16_t currentKind() const { return m_universeKind; }
    QAction* liveOutputAction() const { return m_liveOutputAction; }
    QAction* highlightAction() const { return m_highlightAction; }
    DmxChannelHighlighter& dmxHighlighter() { return m_dmxHighlighter; }
    ChannelHighlightBuffer& daliBuffer() { return m_daliBuffer; }
    DaliBallastHighlighter& daliHighlighter() { return m_daliHighlighter; }

signals:
    // A mode was asked for but could not start; the text tells the user why.
    void startRefused(const QString& text);

private:
    void onUniverseChanged(std::int32_t universeId);
    void onLiveOutputToggled(bool checked);
    void onHighlightToggled(bool checked);
    // Step 1 of a toggle: false when the helper was refused (the action is unchecked again).
    bool passHelper(QAction* action, Mode mode);
    void changeMode(int mode);
    void applyHighlighters();
    void updateDaliTarget();
    void uncheck(QAction* action);
    NodeKey projectControllerKey() const;

    LiveOutputNodeAccess& m_nodes;
    QObject* m_receiver;
    LiveOutputNodeWatch& m_watch;
    PatchHighlightSource& m_patch;
    DmxChannelHighlightBuffer m_dmxBuffer;
    DmxChannelHighlighter m_dmxHighlighter;
    ChannelHighlightBuffer m_daliBuffer;
    DaliBallastHighlighter m_daliHighlighter;
    QAction* m_liveOutputAction = nullptr;
    QAction* m_highlightAction = nullptr;
    HelperCheck m_helperCheck;
    NodeKey m_key{controllerDeviceType, QString()};
    std::int32_t m_universeId = -1;
    std::uint16_t m_universeKind = 0;
    bool m_daliTarget = false;
    int m_availability = Unavailable;
    int m_mode = Off;
    QMetaObject::Connection m_watchConnection;
};

// The patch page of the main window's Patch tab: the universe list grouped by owner on the
// left, and on the right a tool bar (universe name, channel usage, fixture highlighting,
// discovery, unpatch) over the channel grid of the shown universe. Discovery is RDM for DMX,
// Art-Net and FQW DMX universes and DALI discovery for DALI ones; it starts only once a
// controller is assigned to the project, and offers the assign helper otherwise.
#pragma once

#include "widgets/panel_hooks.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>

class ElidedLabel;
class PatchUniverseListView;
class PatchUsageWidget;
class PatchView;
class QAction;
class QSplitter;
class TovikAppEngine;

class PatchWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public PanelHooks
{
    Q_OBJECT
public:
    explicit PatchWidget(TovikAppEngine& engine, QWidget* parent = nullptr);

    PatchView* patchView() const { return m_patchView; }
    PatchUniverseListView* universeList() const { return m_universeList; }
    ElidedLabel* titleLabel() const { return m_titleLabel; }
    PatchUsageWidget* usageWidget() const { return m_usageWidget; }
    QAction* discoverAction() const { return m_discoverAction; }
    QSplitter* splitter() const { return m_splitter; }

    void retranslate() override;
    void onUniverseChanged(std::int32_t universeId);
    void onUniverseNameChanged(std::uint32_t universeId);
    void updateTitle(std::uint32_t universeId);
    void updateDiscoverAction(std::uint32_t universeId);
    void discover();
    bool ensureControllerAssigned();
    static bool isDiscoverySupported(std::uint32_t universeId);
    // 0 when there is no such universe.
    static std::uint16_t driverTypeOf(std::uint32_t universeId);

    // PanelHooks, handed on to the patch view.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void resetSelectionAnchor() override;
    // A closed project leaves no range anchor behind.
    void onProjectClosed() override { resetSelectionAnchor(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void startRdmDiscovery(std::uint32_t universeId);
    void startDaliDiscovery(std::uint32_t universeId);
    std::uint32_t shownUniverse() const;
    void applyDiscoverIcon();

    TovikAppEngine& m_engine;
    PatchView* m_patchView = nullptr;
    ElidedLabel* m_titleLabel = nullptr;
    PatchUsageWidget* m_usageWidget = nullptr;
    QAction* m_discoverAction = nullptr;
    PatchUniverseListView* m_universeList = nullptr;
    QSplitter* m_splitter = nullptr;
};

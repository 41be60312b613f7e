// The guided dialog in which the user manages the project's outputs: a menu of the four output
// protocols, each leading to a list of that protocol's universes, from which Art-Net and sACN
// universes are added and deleted and the advanced output settings are opened. The KiNET list
// holds the project's KiNET power supplies, which are added from the network or the library. Every
// edit made while the helper is open becomes one "Configure outputs" undo step when it finishes;
// Cancel reverts them after a question and restores the universe selection it started with.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"
#include "widgets/util/helper/helper_widget.h"

#include "model/output_driver_type.h"

#include "zelkor_core/containers/bitvector.h"

#include <array>
#include <vector>

class UniverseAddress;

class AddDiscoveredKinetOutputsPage;
class AddKinetOutputsFromLibraryPage;
class ConfigureOutputPropertiesHelperPage;
class CreateArtNetUniverseHelperPage;
class CreateSacnUniverseHelperPage;
class KinetOutputsPage;
class TovikAppEngine;

namespace Archive {
class EditUndoData;
}

// The first page: one card per output protocol, each with its universe count.
class SelectProtocolHelperPage : public HelperMenuPage
{
    Q_OBJECT

public:
    SelectProtocolHelperPage(QWidget* helper, TovikAppEngine& engine);

    void retranslate() override;

    // The project's universes by the base-2 logarithm of their protocol code.
    static std::array<int, 16> universeCounts();

private:
    void updateCounts();
};

class ConfigureOutputsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds {
        SelectProtocolPageId = 0,
        DmxPageId = 1,
        ArtNetPageId = 2,
        CreateArtNetPageId = 3,
        SacnPageId = 4,
        CreateSacnPageId = 5,
        KinetPageId = 6,
        CreateKinetPageId = 7,
        AddDiscoveredKinetPageId = 8,
        DiscoverKinetPageId = 9,
        AddKinetFromLibraryPageId = 10,
        OutputPropertiesPageId = 11
    };

    ConfigureOutputsHelper(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~ConfigureOutputsHelper() override;

    void retranslate() override;
    bool start() override;
    bool canFinish() override;
    bool canCancel() override;

    CreateArtNetUniverseHelperPage* createArtNetPage() const { return m_createArtNetPage; }
    CreateSacnUniverseHelperPage* createSacnPage() const { return m_createSacnPage; }
    ConfigureOutputPropertiesHelperPage* outputPropertiesPage() const { return m_propertiesPage; }
    KinetOutputsPage* kinetOutputsPage() const { return m_kinetPage; }
    AddDiscoveredKinetOutputsPage* addDiscoveredKinetPage() const { return m_addDiscoveredPage; }
    AddKinetOutputsFromLibraryPage* addKinetFromLibraryPage() const { return m_fromLibraryPage; }
    const bitvector& savedSelection() const { return m_savedSelection; }

    // Deselects the universes the recorded edits touched that still exist; run by the folded
    // undo step before each later undo and redo.
    static void deselectTouchedUniverses(TovikAppEngine& engine, const Archive::EditUndoData* data);

private:
    void onProtocolChosen(const QVariant& value);
    void createKinetPages();
    void onKinetOptionChosen(const QVariant& value);
    bool pushUniverses(const std::vector<UniverseAddress>& keys);
    HelperPageId currentPageId() const;
    void restoreSavedSelection();

    TovikAppEngine& m_engine;
    CreateArtNetUniverseHelperPage* m_createArtNetPage = nullptr;
    CreateSacnUniverseHelperPage* m_createSacnPage = nullptr;
    ConfigureOutputPropertiesHelperPage* m_propertiesPage = nullptr;
    KinetOutputsPage* m_kinetPage = nullptr;
    AddDiscoveredKinetOutputsPage* m_addDiscoveredPage = nullptr;
    AddKinetOutputsFromLibraryPage* m_fromLibraryPage = nullptr;
    bitvector m_savedSelection;
    bool m_restoreSelection = false;
};

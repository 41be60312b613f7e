// The user's application-wide preferences by fixed id (0 to 11), persisted in the versioned
// settings store under "Preference/" keys. The engine creates it first among its services.
// Four of them (browser, properties and tools visibility, snap to grid) are also offered as
// checkable actions for the main window's menus and tool buttons.
//
// Ids: 0 theme, 1 language, 2 browser visible, 3 properties visible, 4 tools visible, 5 snap to
// grid, 6 canvas units of a new project, 7 its grid visible, 8 its grid spacing, 9 notify beta
// releases, 10 default fade time (ms), 11 transfer project after upload. Ids 2 to 4 default to
// the strings "false"/"true"; readers convert them to bool.
#pragma once

#include "zelkor_core/length_unit.h"
#include "zelkor_core/preferences.h"

#include <QAction>

#include <map>

class TovikPreferences : public Preferences
{
    Q_OBJECT
public:
    enum Id : uint {
        Theme = 0,
        Language = 1,
        BrowserVisible = 2,
        PropertiesVisible = 3,
        ToolsVisible = 4,
        SnapToGrid = 5,
        CanvasUnits = 6,
        CanvasGridVisible = 7,
        CanvasGridSpacing = 8,
        NotifyBetaReleases = 9,
        DefaultFadeTime = 10,
        TransferProjectAfterUpload = 11,
    };

    TovikPreferences();
    ~TovikPreferences() override;

    // The toggle action of id 2, 3, 4 or 5; null for any other id.
    QAction* action(uint id) const;
    // Gives the four actions their themed icons (once the theme exists).
    void setActionIcons();
    // Re-sets the texts and tool tips of the four actions.
    void retranslate();

protected:
    // A stored value of the wrong type or out of range reads as the default.
    QVariant loadValue(uint id, const QVariant& defaultValue) override;

private:
    void createToggleAction(uint id);
    void onActionToggled(bool checked);

    std::map<uint, QAction*> m_actions;
};

// A variant of the meta type registered once under the name "Zelkor::LengthUnit".
QVariant lengthUnitVariant(Zelkor::LengthUnit unit);

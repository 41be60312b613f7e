// "Change controller..." as a person uses it on the controller panel: the button clicked, the
// controller's row checked with a click where the card's check mark sits, then "Commit".
#pragma once

#include <QString>
#include <QStringList>

class AssignControllerHelperPage;
class QAbstractButton;

namespace EndToEnd {

// A click on the list row of the serial; whether the row is then the checked one.
bool clickControllerRow(AssignControllerHelperPage& page, const QString& serial);

// Clicks the button, waits for the assign helper's list to hold at least `rows` rows, checks the
// serial's row and commits. Whether the row was checked and the helper closed within the time;
// `offered` receives the serials the list held when the row was clicked.
bool assignControllerWithClicks(QAbstractButton& changeButton, const QString& serial,
                                QStringList* offered = nullptr, int rows = 1,
                                int milliseconds = 60000);

} // namespace EndToEnd

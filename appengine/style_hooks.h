// StyleHooks: the process-wide functions through which the engine's services reach the style of
// the user interface (display colours, striped brushes, action texts). The style installs them
// when it starts; until then colours stay as they are, brushes are empty and actions get their
// text and description as plain text and tool tip.
#pragma once

#include <QBrush>
#include <QColor>
#include <QString>

#include <functional>

class QAction;

namespace StyleHooks {

using DisplayColourFunction = std::function<QColor(const QColor& colour)>;
using StripedBrushFunction = std::function<QBrush(int stripeSize, const QColor& base,
                                                  const QColor& stripe, qreal devicePixelRatio)>;
using ActionTextFunction =
    std::function<void(QAction* action, const QString& text, const QString& description)>;

// Each replaces the installed function; an empty one uninstalls it.
void installDisplayColour(DisplayColourFunction function);
void installStripedBrush(StripedBrushFunction function);
void installActionText(ActionTextFunction function);

QColor displayColour(const QColor& colour);
QBrush makeStripedBrush(int stripeSize, const QColor& base, const QColor& stripe,
                        qreal devicePixelRatio);
void setActionText(QAction* action, const QString& text, const QString& description);

} // namespace StyleHooks

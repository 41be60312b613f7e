// What the walkthrough lists of the help centre and the walkthroughs helper show and change: the
// engine's walkthroughs in the list order (available first, then by title) and the memory of
// the walkthroughs already shown.
#pragma once

class QAbstractItemModel;
class QObject;
class TovikAppEngine;

// A new sorted view of the engine's walkthrough library, owned by parent; null while the
// engine holds no walkthrough library.
QAbstractItemModel* createWalkthroughListModel(TovikAppEngine& engine, QObject* parent);
// Forgets every walkthrough shown, so that the automatic ones appear again.
void resetShownWalkthroughs(TovikAppEngine& engine);

// How the context panel's Home tab gets its page: the home page lives in a library above the
// helpers (it opens the walkthroughs helper), so the application installs a factory for it at
// start-up. Without one the tab keeps a placeholder in its place.
#pragma once

#include <functional>

class QWidget;
class TovikAppEngine;

using HomePageFactory = std::function<QWidget*(TovikAppEngine& engine, QWidget* parent)>;

// Replaces the installed factory; an empty one uninstalls it.
void installHomePageFactory(HomePageFactory factory);
// The page the installed factory builds; null without a factory.
QWidget* createHomePage(TovikAppEngine& engine, QWidget* parent);

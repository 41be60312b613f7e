// The landing page with two recent projects (one of them gone), one newer release offered and
// an urgent announcement.
#pragma once

class QWidget;

QWidget* createLandingPage();

// The configure controller helper's user list over the main window, against the simulated
// controller run in this program on 127.0.0.1 with three accounts and a guest right:
// user-database.png. The helper is closed afterwards; the project is not changed.
#pragma once

class QString;
class TovikApp;

bool writeUserDatabaseImage(TovikApp& app, const QString& folder);

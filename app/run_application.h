// Runs the program's application object: creates it with the given function and turns its event
// loop. A creation that throws ends the run at once with exit code 1 (the reason is logged); the
// object is destroyed before the loop's result is returned.
#pragma once

#include <QApplication>

#include <functional>
#include <memory>

int runApplication(const std::function<std::unique_ptr<QApplication>()>& create);

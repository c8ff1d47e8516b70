#pragma once

#include <functional>

class QApplication;
class QWidget;

namespace vodogled {

/// Builds the main window, shows it, runs its creation handler and then the
/// event loop; returns the exit status. `shown`, when given, is called with
/// the window once it is shown and created, for a build that watches it
/// (the benchmarks); the program itself passes nothing.
int runProgram(QApplication& app, const std::function<void(QWidget&)>& shown = {});

} // namespace vodogled

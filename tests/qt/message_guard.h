#pragma once

namespace vodogled::test {

/// Installs the Qt-side tests' message handler: a Qt message of warning level
/// or above fails the test that is running, unless the allow-list names it.
/// Debug and info messages are dropped.
void installQtMessageGuard();

/// Whether a message that fails came while no test was running (at start, in
/// discovery, at exit), where no test can take the failure.
bool qtMessageFailedOutsideTests();

} // namespace vodogled::test

#pragma once

namespace zunta {

// Makes the main window's own parts known to screen readers with their roles: the window itself,
// the game table, the message strip as an alert and the live status node. Installed once for the
// whole program, by the first of them made.
void InstallPlayAccessibility();

}  // namespace zunta

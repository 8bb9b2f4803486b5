// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A Windows GUI program starts with no console and no standard output of its own: when it
// was started from a console window, this points stdout and stderr at that console, so that
// --help, --version and command-line errors appear where the user typed the command. Output
// that is already redirected (a pipe, a file) is kept. Does nothing on other systems.
void useParentConsole();

#pragma once
// Names that the user types become file names (macros) or come from settings (languages).
// A name is used only when it stays a single file name on every system the program runs on.
#include <QString>

namespace SafeName {

// False for: the empty name, "." and "..", names with "/" or "\", control characters,
// characters Windows refuses (< > : " | ? *), a trailing dot or blank (Windows drops them,
// so two names would share one file), the device names CON, PRN, AUX, NUL, COM1..9 and
// LPT1..9 (with or without extension), and names too long for a file name with extension.
bool isSafe(const QString &name);

}  // namespace SafeName

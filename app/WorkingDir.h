#pragma once
#include <QString>

// Makes the folder that holds ./modules the current directory and returns it.
//
// A build or portable folder (modules/ next to the executable and writable, or no
// installed data anywhere) is used as it is: the executable's folder. A system install
// keeps the product data read-only under <prefix>/share/korva/modules; the program then
// works in a per-user copy under userDataDir (normally $XDG_DATA_HOME/korva), made from
// the installed data the first time.
QString enterWorkingDirectory(const QString &applicationFilePath, const QString &userDataDir = QString());

// The folder part of the executable's path: everything before the last "/".
QString executableDirectory(const QString &applicationFilePath);

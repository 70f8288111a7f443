#pragma once

#include <QString>
#include <QStringList>

// Where the files that come with Zelmora are: the sample logs and the user guide.
//
// An installed program finds them in <prefix>/share/zelmora beside its own <prefix>/bin (any
// prefix, so a package and `cmake --install` into a folder both work), a program run from its
// build tree finds them in the source tree it was built from, and last any XDG data folder
// (~/.local/share/zelmora, /usr/share/zelmora, ...) is searched.
namespace shippedfiles {

// The folder holding the sample logs: "Sample Logs" beside the program first, as on Windows.
QString sampleLogFolder();

// The user guide (Markdown, with its pictures beside it); empty when it is nowhere to be found.
QString userGuide();
// Every place the user guide is looked for, in that order.
QStringList userGuidePlaces();

} // namespace shippedfiles

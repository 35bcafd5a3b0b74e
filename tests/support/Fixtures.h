// Shared test helpers.
#pragma once

#include <QString>

namespace pwtest {

// The folder of the real-season player statistics beside the project, or an
// empty text when it is not there (tests then skip).
QString SharedDataDir();

// A fresh, empty program folder for one test (removed by the next call).
QString FreshProgramFolder();

}  // namespace pwtest

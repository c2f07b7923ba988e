// The runtime's printer set-up.
//
// The process prints into files: each Print of a DataWindow writes one PDF
// file into the print folder, which stands for the process's printer. The
// host names the folder at start-up (SetPrintFolder); until it does, the
// folder is "kestrova-print" in the system's temporary folder. PrintSetup
// is the platform's printer set-up dialog: the person confirms where the
// prints go, or cancels.
#pragma once

#include <string>

namespace rt {

// Makes `folder` the print folder; "" brings back the default. It need not
// exist yet: a print creates it.
void SetPrintFolder(std::string folder);
// The print folder now in force.
std::string PrintFolder();

// Shows the printer set-up to the person through the current environment's
// front end. 1 when the person confirmed it, -1 when it was cancelled. No
// environment is a RuntimeError (CallFailed).
int PrintSetup();

}  // namespace rt

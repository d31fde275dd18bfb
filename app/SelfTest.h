// A check of an installation, run by "Konfigurationsassistent --selbsttest": the main dialog starts
// with the user's settings and is painted once, and the picture-decoder helper next to the program
// decodes a metafile. Reports on standard output; the start-up's error boxes (settings naming user
// files that do not load) go to standard error instead and are no fault of the installation. Returns
// the program's exit status: 0 when the dialog was painted and the helper decoded the metafile.
#pragma once

int RunSelfTest();

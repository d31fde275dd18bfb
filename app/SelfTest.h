// A check of an installation, run by "Konfigurationsassistent --selbsttest": the main dialog starts
// with the user's settings and is painted once, and the picture-decoder helper next to the program
// decodes a metafile. Reports on standard output; start-up errors go to standard error instead of
// boxes. Returns the program's exit status: 0 when everything works.
#pragma once

int RunSelfTest();

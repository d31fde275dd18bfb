// What the assistant sets up before its first window, shared by the program, its self-test and the
// start-up benchmark.
#pragma once

class QApplication;

// The identifier of the desktop entry, the icon and the AppStream metainfo.
inline constexpr const char* DesktopId = "de.zugwerk.Konfigurationsassistent";

// The program's name and version, Qt's classic style (its group captions sit on the frame line, where
// the dialog's layout expects them), the dialogs' font for every window and Qt's texts in German.
void PrepareApplication(QApplication& app);

// The assistant's keys in the suite's shared settings file "Zugwerk.ini": their defaults, how they are read,
// and the order in which OK writes them. Knows nothing of the dialog's widgets.
#pragma once

#include "app/settings/IniFile.h"

#include <QString>

// The values of the 26 keys. Choices hold the stored number (first item = 1, 0 = nothing selected).
struct Settings {
    // "Settings"
    int Power = 3;
    int Depth = 1;
    int Mode = 1;
    int Duration = 30; // minutes of blitz play, 1..120
    int Anims = 1;
    int Sounds = 1;
    int Pause = 3;
    int Pos = 2;
    int Set = 1;     // 1..5 built-in piece sets, 6 the user's file in Figures
    int Texture = 1; // 1..4 built-in textures, 5 the user's pictures
    // "Players"
    QString White = QStringLiteral("Weiß");
    QString Black = QStringLiteral("Schwarz");
    // "Paths"
    QString PathZugwerk;
    QString PathKonfigurationsassistent;
    QString PathEditor;
    QString PathSetEditor;
    QString PathImageBrowser;
    // "Tray"
    bool TrayZugwerk = true;
    bool TrayEditor = true;
    bool TraySetEditor = true;
    bool TrayImageBrowser = true;
    bool TrayKonfigurationsassistent = true;
    bool RunTray = true;
    // "User-Defined"
    QString Figures;
    QString Whitesquares;
    QString Blacksquares;

    bool operator==(const Settings&) const = default;
};

// Item counts of the choice controls.
namespace Choices {
constexpr int Power = 6, Depth = 6, Mode = 2, Anims = 2, Sounds = 2, Pause = 4, Pos = 2;
constexpr int Set = 6, Texture = 5;
constexpr int UserSet = 6, UserTexture = 5;
} // namespace Choices

// Stored number → selected item of a radio group (-1 = none): above the count selects the last item.
int RadioIndexOf(int stored, int itemCount);
// Stored number → selected item of a drop-down list (-1 = none): anything outside 1..count selects none.
int ListIndexOf(int stored, int itemCount);
// Selected item (-1 = none) → stored number.
int StoredChoiceOf(int index);

class SettingsFile {
public:
    // The file at path; programFolder (ending in a separator) makes the default program paths.
    SettingsFile(QString path, QString programFolder);

    // $XDG_CONFIG_HOME/Zugwerk.ini, or ~/.config/Zugwerk.ini when that is unset or not absolute.
    static QString DefaultPath();

    const QString& Path() const { return m_path; }
    // The defaults, with the program paths in programFolder.
    Settings Defaults() const;

    // Reads every key with its default. "Figures" is read only when "Set" is 6, the two texture paths
    // only when "Texture" is 5; "Duration" is clamped into 1..120. Never writes; a missing or unreadable
    // file gives the defaults.
    Settings Load() const;

    // Reads the file again, writes all 26 keys into it in the fixed order and replaces the file in one
    // step. Throws IniWriteError ("nach <path> kann nicht geschrieben werden") and leaves the old file as
    // it was when it cannot be written, and also when it exists but could not be read again (no read
    // rights, too large, not a regular file), since writing would drop every other program's keys.
    void Save(const Settings& settings) const;

    // The read rules of Load applied to a file in memory, starting from the given defaults.
    static Settings ReadFrom(const IniFile& ini, Settings defaults);
    // The 26 writes of Save, in their order, into a file in memory.
    static void WriteInto(IniFile& ini, const Settings& settings);

    // Lets tests make the final write fail.
    void SetWriter(IniFile::Writer writer) { m_writer = std::move(writer); }

private:
    QString m_path;
    QString m_programFolder;
    IniFile::Writer m_writer;
};

/*
 * Maps the assistant's settings between a Settings value and the shared INI file, and between
 * stored choice numbers and widget indices. Load starts from Defaults, whose program paths come
 * from the folder given to the constructor, and lets ReadFrom lay every key found in the file over
 * them. Save loads the file again from disk, lets WriteInto set the assistant's keys among
 * whatever else it holds, and writes the result through the stored writer. ReadFrom and WriteInto
 * are static and work on an IniFile in memory, so key names and spellings must stay the same in
 * both.
 */
#include "app/settings/SettingsFile.h"

#include <QDir>
#include <QtGlobal>
#include <algorithm>

namespace {

const QString SectionSettings = QStringLiteral("Settings");
const QString SectionPlayers = QStringLiteral("Players");
const QString SectionPaths = QStringLiteral("Paths");
const QString SectionTray = QStringLiteral("Tray");
const QString SectionUser = QStringLiteral("User-Defined");

constexpr int MinDuration = 1;
constexpr int MaxDuration = 120;

} // namespace

// A stored number below 1 selects nothing; one above the count selects the last item, e.g. stored
// 9 with 6 items gives min(9, 6) - 1 = 5.
int RadioIndexOf(int stored, int itemCount) {
    if (stored <= 0)
        return -1;
    return std::min(stored, itemCount) - 1;
}

// Unlike RadioIndexOf, an out-of-range number is not clamped: stored 7 with 6 items gives -1.
int ListIndexOf(int stored, int itemCount) {
    return stored >= 1 && stored <= itemCount ? stored - 1 : -1;
}

// The inverse of both: index -1 gives 0, index 0 gives 1, index 5 gives 6.
int StoredChoiceOf(int index) {
    return index < 0 ? 0 : index + 1;
}

SettingsFile::SettingsFile(QString path, QString programFolder)
    : m_path(std::move(path)), m_programFolder(std::move(programFolder)) {}

QString SettingsFile::DefaultPath() {
    // An unset variable reads as empty, so it takes the same fallback as a relative value.
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base-directory convention says to ignore a relative setting.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    // cleanPath collapses doubled separators, so a value ending in "/" such as "/home/u/.config/"
    // still gives "/home/u/.config/Zugwerk.ini".
    return QDir::cleanPath(folder + QStringLiteral("/Zugwerk.ini"));
}

Settings SettingsFile::Defaults() const {
    // Only the five program paths depend on the folder; every other field keeps its initializer
    // from Settings, and the folder is prepended as is, so it must end in a separator.
    Settings s;
    // The suite's programs by their Linux names: the Windows names without ".exe".
    s.PathZugwerk = m_programFolder + QStringLiteral("Zugwerk");
    s.PathKonfigurationsassistent = m_programFolder + QStringLiteral("Konfigurationsassistent");
    s.PathEditor = m_programFolder + QStringLiteral("Editor");
    s.PathSetEditor = m_programFolder + QStringLiteral("SetEditor");
    s.PathImageBrowser = m_programFolder + QStringLiteral("ZG_IMG");
    return s;
}

Settings SettingsFile::Load() const {
    IniFile ini;
    // The read status is not looked at: whatever the IniFile holds after Load is laid over the
    // defaults.
    ini.Load(m_path);
    return ReadFrom(ini, Defaults());
}

// Each read passes the field's current value as its fallback, so any key absent from the file
// leaves the incoming value in place.
Settings SettingsFile::ReadFrom(const IniFile& ini, Settings s) {
    s.TrayZugwerk = ini.ReadBool(SectionTray, "Zugwerk", s.TrayZugwerk);
    s.TrayEditor = ini.ReadBool(SectionTray, "Editor", s.TrayEditor);
    s.TraySetEditor = ini.ReadBool(SectionTray, "SetEditor", s.TraySetEditor);
    s.TrayImageBrowser = ini.ReadBool(SectionTray, "Image_Browser", s.TrayImageBrowser);
    s.TrayKonfigurationsassistent =
        ini.ReadBool(SectionTray, "Konfigurationsassistent", s.TrayKonfigurationsassistent);
    s.RunTray = ini.ReadBool(SectionTray, "RunTray", s.RunTray);

    // Only Duration is range-checked: a stored 0 becomes 1 and 500 becomes 120; the choice numbers
    // are taken as stored.
    s.Duration =
        std::clamp(ini.ReadInteger(SectionSettings, "Duration", s.Duration), MinDuration, MaxDuration);
    s.Power = ini.ReadInteger(SectionSettings, "Power", s.Power);
    s.Depth = ini.ReadInteger(SectionSettings, "Depth", s.Depth);
    s.Pos = ini.ReadInteger(SectionSettings, "Pos", s.Pos);
    s.Set = ini.ReadInteger(SectionSettings, "Set", s.Set);
    // Set must be read before this test, since the value from the file decides; with any other set
    // Figures keeps the incoming value.
    if (s.Set == Choices::UserSet)
        s.Figures = ini.ReadString(SectionUser, "Figures", s.Figures);

    s.Anims = ini.ReadInteger(SectionSettings, "anims", s.Anims);
    s.Sounds = ini.ReadInteger(SectionSettings, "sounds", s.Sounds);
    s.Pause = ini.ReadInteger(SectionSettings, "pause", s.Pause);
    s.Mode = ini.ReadInteger(SectionSettings, "Mode", s.Mode);

    s.Black = ini.ReadString(SectionPlayers, "Black", s.Black);
    s.White = ini.ReadString(SectionPlayers, "White", s.White);

    s.Texture = ini.ReadInteger(SectionSettings, "Texture", s.Texture);
    // Same rule for the two square pictures, read only when Texture is the user's choice (5).
    if (s.Texture == Choices::UserTexture) {
        s.Blacksquares = ini.ReadString(SectionUser, "Blacksquares", s.Blacksquares);
        s.Whitesquares = ini.ReadString(SectionUser, "Whitesquares", s.Whitesquares);
    }

    // Paths spell "Set-Editor" and "Image-Browser" with hyphens while Tray uses "SetEditor" and
    // "Image_Browser"; WriteInto must use the same spellings.
    s.PathKonfigurationsassistent =
        ini.ReadString(SectionPaths, "Konfigurationsassistent", s.PathKonfigurationsassistent);
    s.PathEditor = ini.ReadString(SectionPaths, "Editor", s.PathEditor);
    s.PathSetEditor = ini.ReadString(SectionPaths, "Set-Editor", s.PathSetEditor);
    s.PathZugwerk = ini.ReadString(SectionPaths, "Zugwerk", s.PathZugwerk);
    s.PathImageBrowser = ini.ReadString(SectionPaths, "Image-Browser", s.PathImageBrowser);
    return s;
}

void SettingsFile::Save(const Settings& s) const {
    // Read again just before writing, so keys another program wrote since start-up survive. A file that
    // is there but cannot be read (no read rights, too large) or is no regular file is never replaced:
    // its other keys would be lost.
    IniFile ini;
    // Read and Missing are the only statuses that let the save go on; any other throws before
    // anything is written.
    const FileReadStatus status = ini.Load(m_path);
    if (status != FileReadStatus::Read && status != FileReadStatus::Missing)
        throw IniWriteError::ForPath(m_path);
    WriteInto(ini, s);
    ini.Save(m_path, m_writer);
}

// Writes every key unconditionally, including the three User-Defined keys whatever Set and Texture
// hold; the order of these calls is Save's fixed write order.
void SettingsFile::WriteInto(IniFile& ini, const Settings& s) {
    ini.WriteInteger(SectionSettings, "Power", s.Power);
    ini.WriteInteger(SectionSettings, "Mode", s.Mode);
    ini.WriteInteger(SectionSettings, "Depth", s.Depth);
    ini.WriteInteger(SectionSettings, "Pos", s.Pos);
    ini.WriteInteger(SectionSettings, "Set", s.Set);
    ini.WriteInteger(SectionSettings, "anims", s.Anims);
    ini.WriteInteger(SectionSettings, "sounds", s.Sounds);
    ini.WriteInteger(SectionSettings, "pause", s.Pause);

    ini.WriteString(SectionPlayers, "White", s.White);
    ini.WriteString(SectionPlayers, "Black", s.Black);

    ini.WriteInteger(SectionSettings, "Duration", s.Duration);
    ini.WriteInteger(SectionSettings, "Texture", s.Texture);

    ini.WriteString(SectionPaths, "Konfigurationsassistent", s.PathKonfigurationsassistent);
    ini.WriteString(SectionPaths, "Editor", s.PathEditor);
    ini.WriteString(SectionPaths, "Set-Editor", s.PathSetEditor);
    ini.WriteString(SectionPaths, "Zugwerk", s.PathZugwerk);
    ini.WriteString(SectionPaths, "Image-Browser", s.PathImageBrowser);

    ini.WriteBool(SectionTray, "Zugwerk", s.TrayZugwerk);
    ini.WriteBool(SectionTray, "Editor", s.TrayEditor);
    ini.WriteBool(SectionTray, "SetEditor", s.TraySetEditor);
    ini.WriteBool(SectionTray, "Image_Browser", s.TrayImageBrowser);
    ini.WriteBool(SectionTray, "Konfigurationsassistent", s.TrayKonfigurationsassistent);
    ini.WriteBool(SectionTray, "RunTray", s.RunTray);

    ini.WriteString(SectionUser, "Whitesquares", s.Whitesquares);
    ini.WriteString(SectionUser, "Blacksquares", s.Blacksquares);
    ini.WriteString(SectionUser, "Figures", s.Figures);
}

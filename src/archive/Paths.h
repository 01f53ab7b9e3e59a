#pragma once
// The path rules of course data: backslashes; absolute means the second character
// is ':'; everything else is relative to the program folder (the course folder).
#include <QString>

namespace zv {

enum class DriveKind { Unknown, Fixed, CdRom, Removable, Remote, RamDisk };

// The course folder as a Windows path with a trailing backslash ("Z:\opt\course\").
QString ProgramFolder();
// Set once at start from the command line; takes a Linux or Windows path.
void SetProgramFolder(const QString& folder);

QString WindowsFolder();
// CSIDL number of a shell special folder; the courseware passes CSIDL_APPDATA.
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_DESKTOP = 0x00;
QString SpecialFolderPath(int csidl);
QString WithTrailingBackslash(const QString& path);
QString WithoutTrailingBackslash(const QString& path);
QString AbsolutePath(const QString& path);
QString ResolveRelativePath(const QString& path, const QString& baseFolder);
QString PathBelowProgramFolder(const QString& path);
QString AddSuffixBeforeExt(const QString& fileName, const QString& suffix);
bool ResourceExists(const QString& fileName);
DriveKind DriveKindOf(QChar driveLetter);

}  // namespace zv

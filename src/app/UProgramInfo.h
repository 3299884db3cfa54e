#pragma once
// What the welcome, about, news and update screens say about the program: its legal notice with
// the year of the program file, the version line, and the addresses of its web site, download
// page, newsletter, update server and mailboxes.

#include <string>

namespace fp {

// The year the legal notice's range ends with when the program file's date cannot be read.
inline constexpr int FallbackCopyrightYear = 2015;
// The first year of the legal notice.
inline constexpr int FirstCopyrightYear = 2012;

// The year of a file's last modification; FallbackCopyrightYear when it cannot be read.
int FileModificationYear(const std::string& FileName);
// The year of the running program file.
int ProgramFileYear();

// The legal notice, translated: "Copyright © <first year>-<Year> Varnolt. All rights reserved."
std::string CopyrightText(int Year);
// "Version <display version> | Database <database versions>", translated.
std::string VersionAndDatabaseText(const std::string& DisplayVersion, const std::string& DBVersion);

// ---- addresses ----
// The update server's base address of this build (empty: no update check).
std::string UpdateAddress();
// The version file and the folder of the databases under a base address.
std::string VersionFileURL(const std::string& BaseAddress);
std::string UpdateFolderURL(const std::string& BaseAddress);
std::string WebSiteURL();
// Where a new version of the program is downloaded (the program never starts a downloaded one).
std::string DownloadPageURL();
std::string NewsletterURL();
// The mailbox of the update notices and the maker's contact address.
std::string UpdateMailbox();
std::string ContactMailbox();

} // namespace fp

/*
 * Gathers the years, notice texts and addresses the program shows about itself. The year comes
 * from the running executable's path and then that file's modification time; a failure at either
 * step yields the fallback year. Addresses under a base are joined after its trailing slashes are
 * cut, so a base works with or without them.
 */
#include "app/UProgramInfo.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/UProgramAddresses.h"
#include "properties/UMessageFormat.h"

namespace fp {

namespace fs = std::filesystem;

int FileModificationYear(const std::string& FileName) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(FileName, ec);
  // With the error_code overload a missing or unreadable file ends here instead of throwing.
  if (ec)
    return FallbackCopyrightYear;
  // The file clock may count from another epoch than the system clock, hence the conversion before
  // the calendar split. The day is a UTC day.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::file_clock::to_sys(written));
  return static_cast<int>(std::chrono::year_month_day(days).year());
}

int ProgramFileYear() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? FallbackCopyrightYear : FileModificationYear(program.string());
}

std::string CopyrightText(int Year) {
  return TrFormat("Copyright © %s-%s Varnolt. All rights reserved.",
                  {std::to_string(FirstCopyrightYear), std::to_string(Year)});
}

std::string VersionAndDatabaseText(const std::string& DisplayVersion, const std::string& DBVersion) {
  return TrFormat("Version %s | Database %s", {DisplayVersion, DBVersion});
}

std::string UpdateAddress() { return std::string(BuiltUpdateAddress); }

namespace {

std::string WithoutTrailingSlash(const std::string& Address) {
  std::string result = Address;
  // An empty address stays empty; "a//" becomes "a".
  while (!result.empty() && result.back() == '/')
    result.pop_back();
  return result;
}

} // namespace

std::string VersionFileURL(const std::string& BaseAddress) {
  return WithoutTrailingSlash(BaseAddress) + "/Frostplanner2/Frostplanner2.version";
}

std::string UpdateFolderURL(const std::string& BaseAddress) { return WithoutTrailingSlash(BaseAddress) + "/Frostplanner2"; }

std::string WebSiteURL() { return WithoutTrailingSlash(std::string(BuiltWebSiteAddress)); }
std::string DownloadPageURL() { return WebSiteURL() + "/download"; }
std::string NewsletterURL() { return WebSiteURL() + "/newsletter"; }
std::string UpdateMailbox() { return "frostplanner-updates@varnolt.example"; }
std::string ContactMailbox() { return "frostplanner@varnolt.example"; }

} // namespace fp

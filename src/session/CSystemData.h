#pragma once
// Reference data the session fills at start: the countries with their sales regions from the
// system-data database, and the display descriptions of the catalogue's valve-station modules
// and application codes in the language in use.

#include <map>
#include <string>

namespace fp {

class TDBCountryAndRegionList;
class TSQLiteConnectionHandler;
class TQVZDBModuleList;
class TQVZDBApplicationCodeList;

// Reads the countries and the AC and CC region names of the system-data database FileName into
// Regions (appending countries, replacing the region names). Nothing when the file does not
// exist; raises EFrostplannerError when it cannot be read. A region row whose number lies
// outside its table is ignored with a warning.
void LoadSystemData(const std::string& FileName, TDBCountryAndRegionList& Regions);
// The same into the process-wide country-and-region table (the session's start-up hook), through
// Opened, a connection to FileName opened before (nullptr: the file is opened here).
void LoadSystemData(const std::string& FileName, TSQLiteConnectionHandler* Opened = nullptr);

// The descriptions of the catalogue's module product IDs in the language active now.
std::map<std::string, std::string> GetModuleProductDescription();

// Every module whose product ID the dictionary knows gets that description, every other its
// product ID.
void DescribeQVZModules(TQVZDBModuleList& Modules);
// Every application code gets the description of its code (the code's ordinal); the table has
// one for each of the 33 codes.
void DescribeQVZApplicationCodes(TQVZDBApplicationCodeList& Codes);
// Both for the loaded catalogue (the session's start-up hook).
void DescribeQVZ();

} // namespace fp

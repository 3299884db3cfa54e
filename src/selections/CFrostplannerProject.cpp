/*
 * Manages the selections of a project and moves the project to and from its file. A save first
 * takes a snapshot, the header fields plus each selection as bytes, then joins the pieces into one
 * file, and only after that records the new date and file stamp in the project. A load clears the
 * project, reads the bytes, checks that they are a project and undamaged, lets the selections read
 * themselves, and gathers what could not be taken in as messages. The identifier counter is shared
 * by adding, clearing and loading; it runs apart from the positions once a selection was deleted.
 */
#include "selections/CFrostplannerProject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "model/CDataStorage.h"
#include "model/CFrostplannerComponent.h"
#include "model/CLineComponent.h"
#include "model/COperatingConditions.h"
#include "model/UCommonTypes.h"
#include "model/UModelSettings.h"
#include "properties/UAtomicFile.h"
#include "properties/UExceptions.h"
#include "properties/UMessageFormat.h"
#include "properties/UText.h"
#include "properties/UTranslate.h"
#include "properties/UValueInMessage.h"
#include "selections/CACComponentSelection.h"
#include "selections/CACSelectionLine.h"
#include "selections/CCCSelection.h"
#include "selections/CCommercialColdRoom.h"
#include "selections/CELSelection.h"
#include "selections/CIndustrialValveStation.h"
#include "selections/UCommonFunctions.h"
#include "selections/USelectionContext.h"

namespace fp {

namespace {

constexpr std::string_view ProjectSection = "Project";
constexpr std::string_view SelectionsSection = "Selections";

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDateTime = 25569.0;
constexpr double SecondsPerDay = 86400.0;

std::string DefaultAuthor() { return HasSelectionContext() ? SelectionContext().DefaultUserName() : std::string(); }

// Adding a name that is already there has no effect, so callers may add the same refrigerant from
// several sources without checking.
TStringList SortedUniqueList() {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  return list;
}

// A stored date that is no number is none this program writes: the moment of opening instead.
double ReadProjectDate(TDataStorage& AStorage, std::string_view Ident, double Now) {
  const double value = AStorage.ReadDate(ProjectSection, Ident, Now);
  if (std::isfinite(value))
    return value;
  // The message goes to the storage's own list, which LoadFromFile copies into the project's load
  // errors after all reading is done. An absent date takes Now through the default above and gives
  // no message here.
  AStorage.LoadErrors().Add(TrFormat("The project's %s holds no date; the time of opening is taken.",
                                      {Ident == "LastSavedDate" ? tr("date of the last save") : tr("date of creation")}));
  return Now;
}

std::string ProductDisplayName(const TACComponent& AProduct) {
  if (const auto* component = dynamic_cast<const TLineComponent*>(&AProduct))
    return GetComponentDisplayName(*component, false);
  return AProduct.ProductID();
}

// The number that stands after Prefix at the start of Text (without regard to case), -1 when none.
int NumberAfter(std::string_view Text, std::string_view Prefix, std::size_t& End) {
  // At least one character has to follow the prefix. For "Selections_Line_12_Sub" and the prefix
  // "Selections_Line_" the result is 12 and End is 18, the place of the underscore after the
  // number.
  if (Text.size() <= Prefix.size() || !SameText(Text.substr(0, Prefix.size()), Prefix))
    return -1;
  End = Prefix.size();
  int number = 0;
  // The limit keeps the result within int: the largest value is 99999999. A longer run of digits
  // stops early with End on the next digit, which lets the caller see that the number did not end
  // there.
  while (End < Text.size() && Text[End] >= '0' && Text[End] <= '9' && number < 10000000)
    number = number * 10 + (Text[End++] - '0');
  return End == Prefix.size() ? -1 : number;
}

// What the file holds that no reader took: a save writes what was read, so these values would be
// lost. Told once per stored selection (its nested sections and its entry in the list with it)
// and once per other section, with the first few names.
void TellUntakenKeys(TDataStorage& AStorage, TStringList& Into) {
  struct TGroup {
    int Entry = -1;
    std::string Section;
    int Count = 0;
    std::vector<std::string> Names;
  };
  std::vector<TGroup> groups;
  const std::string entryPrefix = std::string(SelectionsSection) + "_Line_";
  for (const TUntakenKey& key : AStorage.UntakenKeys()) {
    std::size_t end = 0;
    int entry = NumberAfter(key.Section, entryPrefix, end);
    // The number must end the section name or be followed by an underscore.
    // "Selections_Line_3_Sub" belongs to entry 3, while "Selections_Line_3b" is treated as an
    // ordinary section.
    if (entry >= 0 && end < key.Section.size() && key.Section[end] != '_')
      entry = -1;
    // The kind of an entry is stored in the list's section, not in the entry's, so a key such as
    // "SelKind_3" is counted with entry 3.
    if (entry < 0 && SameText(key.Section, SelectionsSection))
      entry = NumberAfter(key.Ident, "SelKind_", end);
    // Entries are matched by number alone, so nested sections fall into the group of their
    // selection. Other sections are matched by their exact name, and only against groups that are
    // no entry.
    const auto group = std::find_if(groups.begin(), groups.end(), [&](const TGroup& G) {
      return entry >= 0 ? G.Entry == entry : G.Entry < 0 && G.Section == key.Section;
    });
    // The reference is taken anew for each key, because a later emplace_back may move the groups.
    // Nothing is added to groups while it is in use.
    TGroup& into = group != groups.end() ? *group : groups.emplace_back(TGroup{entry, key.Section, 0, {}});
    ++into.Count;
    // A wholly untaken section within an entry is told by its section name; otherwise the key's
    // name is used. A name is listed once, but Count goes up for each key, so the number told can
    // exceed the number of names.
    const std::string name = "\"" + (key.WholeSection && entry >= 0 ? key.Section : key.Ident) + "\"";
    if (std::find(into.Names.begin(), into.Names.end(), name) == into.Names.end())
      into.Names.push_back(name);
  }
  constexpr std::size_t NamesTold = 4;
  for (const TGroup& group : groups) {
    std::string names;
    for (std::size_t i = 0; i < group.Names.size() && i < NamesTold; ++i)
      names += (i == 0 ? "" : ", ") + group.Names[i];
    // With six different names, the first four are listed and followed by ", ...".
    if (group.Names.size() > NamesTold)
      names += ", ...";
    const std::string count = std::to_string(group.Count);
    if (group.Entry >= 0) {
      const std::string entrySection = entryPrefix + std::to_string(group.Entry);
      // Reading the name here cannot change the counts, since the untaken keys have already been
      // sorted into groups.
      Into.Add(TrFormat("The selection stored as entry %s (\"%s\"): %s stored values are not read by this build, and a "
                        "save would not write them back (%s).",
                        {std::to_string(group.Entry), ShortenedToLine(AStorage.ReadString(entrySection, "SelectionName", "")),
                         count, names}));
    } else {
      Into.Add(TrFormat("The section \"%s\": %s stored values are not read by this build, and a save would not write "
                        "them back (%s).",
                        {ShortenedToLine(group.Section), count, names}));
    }
  }
}

} // namespace

void RegisterProjectSelectionClasses() {
  RegisterLineSelectionClasses();
  RegisterCCSelectionClass();
  RegisterELSelectionClass();
  RegisterIndustrialValveStationClass();
  RegisterCommercialColdRoomClass();
}

// The UTC clock is shifted by the local offset, which includes daylight saving time, and keeps its
// fraction of a second. Noon UTC on 1 January 1970 at one hour east gives 25569 + (43200 + 3600) /
// 86400, about 25569.5417.
double NowDateTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double utcSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  return UnixEpochDateTime + (utcSeconds + static_cast<double>(local.tm_gmtoff)) / SecondsPerDay;
}

TFrostplannerProject::TFrostplannerProject()
    : FSelectionList(std::make_unique<TFrostplannerSelectionList>()),
      FRefrigErrors(SortedUniqueList()) {
  // One reading of the clock serves both dates, so a new project has exactly equal ones.
  LastSavedDate = CreationDate = NowDateTime();
  CreatedBy = DefaultAuthor();
}

TFrostplannerProject::~TFrostplannerProject() = default;

// The list object itself stays, so a reference from SelectionList() remains valid, whereas
// pointers to single selections do not.
void TFrostplannerProject::Clear() {
  FSelectionList->Clear();
  FRefrigErrors.Clear();
  FLoadErrors.Clear();
  FSelectionIDs = 0;
  Projectname.clear();
  Comments.clear();
  ProjectFileName.clear();
  FFileStamp = {};
  LastSavedDate = CreationDate = NowDateTime();
  CreatedBy = DefaultAuthor();
}

int TFrostplannerProject::AddSelection(std::unique_ptr<TFrostplannerSelection> ASelectionLine) {
  // Must precede the move, which empties ASelectionLine; the pointer must not be null. The counter
  // goes up only after Add has succeeded, so a failed Add uses up no identifier.
  ASelectionLine->SelectionID = FSelectionIDs;
  const int position = FSelectionList->Add(std::move(ASelectionLine));
  ++FSelectionIDs;
  return position;
}

// Takes an identifier, not a position. After deleting 1 from the selections 0, 1 and 2, the
// selection with identifier 2 keeps it and the next one added gets 3.
void TFrostplannerProject::DeleteSelection(int ASelectionID) {
  FSelectionList->Delete(FSelectionList->IndexOfSelectionID(ASelectionID));
}

// Compares addresses, not contents: an equal copy of a selection is not found, and a null pointer
// gives -1.
int TFrostplannerProject::IndexOf(const TFrostplannerSelection* ASelection) const {
  for (int i = 0; i < FSelectionList->Count(); ++i)
    if (&FSelectionList->Items(i) == ASelection)
      return i;
  return -1;
}

TFrostplannerSelection& TFrostplannerProject::GetSelection(int Index) const { return FSelectionList->Items(Index); }

TFrostplannerSelection* TFrostplannerProject::Latest() const {
  return FSelectionList->Count() == 0 ? nullptr : &FSelectionList->Items(FSelectionList->Count() - 1);
}

int TFrostplannerProject::SelectionCount() const { return FSelectionList->Count(); }

bool TFrostplannerProject::HasSelection(TSelectionKind ASelectionKind) const {
  for (int i = 0; i < FSelectionList->Count(); ++i)
    if (FSelectionList->Items(i).SelectionKind() == ASelectionKind)
      return true;
  return false;
}

void TFrostplannerProject::GetComponentsNotInDB(TStringList& AList) const {
  for (int i = 0; i < FSelectionList->Count(); ++i) {
    const auto* line = dynamic_cast<const TACSelectionLine*>(&FSelectionList->Items(i));
    if (line == nullptr)
      continue;
    for (int j = 0; j < line->Count(); ++j) {
      const TACComponentSelection& position = line->Items(j);
      const TACComponent* product = position.Selected();
      // A position can carry the mark without having a product; there is then nothing to name, and
      // it is passed over. The same product in two positions is offered to AList twice, so that
      // list's own settings decide about duplicates.
      if (!position.NotInDB() || product == nullptr)
        continue;
      AList.Add(ComponentFunctionToString(product->ComponentFunction()) + ": " + ProductDisplayName(*product));
    }
  }
}

// Not const, because it first collects into FRefrigErrors. Calling it again does not make that
// list grow with known names, but the whole list is offered to AList each time.
void TFrostplannerProject::GetRefrigerantsNotInEquations(TStringList& AList) {
  for (int i = 0; i < FSelectionList->Count(); ++i) {
    const TStringList& unusable = FSelectionList->Items(i).OperatingConditions().LoadErrors();
    for (const std::string& name : unusable)
      FRefrigErrors.Add(name);
  }
  for (const std::string& name : FRefrigErrors)
    AList.Add(name);
}

TSelectionContent SelectionContent(const TFrostplannerSelection& Selection) {
  // A selection writes itself under one fixed section name instead of its place in the project, so
  // moving a tab does not change its bytes. WriteProjectFile puts the final section name in. The
  // build version comes from the session, which has to be installed.
  TDataStorage storage(false, SelectionContext().BuildVersionStr());
  Selection.SaveToStorage(storage, SelectionContentSection);
  return {Selection.SelectionKind(), storage.SaveToBytes()};
}

TFileStamp WriteProjectFile(const std::string& FileName, const TProjectFileContent& Content) {
  // The project's own sections come first, each selection's follow under its place in the file,
  // and the version section ends the file: the order of one store written in one go.
  TDataStorage head(false, Content.CreateVersion);
  head.WriteString(ProjectSection, "Projectname", Content.Projectname);
  head.WriteString(ProjectSection, "Comments", Content.Comments);
  head.WriteString(ProjectSection, "CreatedBy", Content.CreatedBy);
  head.WriteDate(ProjectSection, "LastSavedDate", Content.LastSavedDate);
  head.WriteDate(ProjectSection, "CreationDate", Content.CreationDate);
  const int count = static_cast<int>(Content.Selections.size());
  head.WriteInteger(SelectionsSection, "Count", count);
  // The index in the kind key must be the one used for the entry's section further down, since a
  // reader pairs the two by number.
  for (int i = 0; i < count; ++i)
    SaveEnum(Content.Selections[static_cast<std::size_t>(i)].Kind, head, SelectionsSection,
             TFrostplannerSelectionList::KindKey(i));
  TDataStorage version(false, Content.CreateVersion);
  version.UpdateFile();
  const std::string headBytes = head.SaveToBytes();
  const std::string versionBytes = version.SaveToBytes();
  std::vector<std::string> sections;
  // Reserving the full size keeps the strings in place while sections grows, so that anything in
  // parts that views them stays valid. For the same reason sections, headBytes and versionBytes
  // have to live until the parts are joined.
  sections.reserve(Content.Selections.size());
  std::vector<TStoragePart> parts;
  parts.reserve(Content.Selections.size() + 2);
  parts.push_back({headBytes, {}, {}});
  for (int i = 0; i < count; ++i) {
    sections.push_back(TFrostplannerSelectionList::EntrySection(SelectionsSection, i));
    parts.push_back({Content.Selections[static_cast<std::size_t>(i)].Bytes, SelectionContentSection, sections.back()});
  }
  parts.push_back({versionBytes, {}, {}});
  // The whole file is put together in memory first, so an error while joining the parts comes
  // before the file is touched.
  return WriteFileAtomically(FileName, JoinStorageBytes(parts));
}

TProjectFileContent TFrostplannerProject::FileContentWithoutSelections() const {
  TProjectFileContent content;
  content.Projectname = Projectname;
  content.Comments = Comments;
  content.CreatedBy = CreatedBy;
  // The new date goes only into the snapshot. The project's own LastSavedDate changes in Saved, so
  // a save that fails leaves it alone.
  content.LastSavedDate = NowDateTime();
  content.CreationDate = CreationDate;
  content.CreateVersion = SelectionContext().BuildVersionStr();
  return content;
}

// Call this only after the file was written. It takes the date from Content instead of the clock,
// so the project and the file agree.
void TFrostplannerProject::Saved(const TProjectFileContent& Content, const TFileStamp& Stamp) {
  LastSavedDate = Content.LastSavedDate;
  FFileStamp = Stamp;
}

void TFrostplannerProject::SaveToFile(const std::string& FileName, std::span<const int> SelectionOrder) {
  TProjectFileContent content = FileContentWithoutSelections();
  // WritingOrder turns the identifiers of the tabs into positions in the list, which is why Items
  // can be used directly here.
  for (const int position : FSelectionList->WritingOrder(SelectionOrder))
    content.Selections.push_back(SelectionContent(FSelectionList->Items(position)));
  // The write is an argument of Saved, so it runs first; if it raises, Saved is not entered.
  Saved(content, WriteProjectFile(FileName, content));
}

// Meant for comparing two states of a project: the author, the texts, the selections and their
// order count, the two dates do not.
std::string TFrostplannerProject::ContentBytes(std::span<const int> SelectionOrder) const {
  TDataStorage storage(false, SelectionContext().BuildVersionStr());
  storage.WriteString(ProjectSection, "Projectname", Projectname);
  storage.WriteString(ProjectSection, "Comments", Comments);
  storage.WriteString(ProjectSection, "CreatedBy", CreatedBy);
  FSelectionList->SaveToStorage(storage, SelectionsSection, SelectionOrder);
  return storage.SaveToBytes();
}

void TFrostplannerProject::LoadFromFile(const std::string& FileName, bool OpenDamaged,
                                        const std::function<void()>& Between,
                                        const std::function<void(const std::function<void()>& Read)>& ReadAside) {
  Clear();
  try {
    std::unique_ptr<TDataStorage> read;
    // The version is fetched here, on the calling thread, and captured by value, so the reading
    // itself does not ask the session when ReadAside runs it elsewhere. The other captures are
    // references: ReadAside must not return before the reading has ended, because the result is
    // used right after it.
    const auto readFile = [&read, &FileName, version = SelectionContext().BuildVersionStr()] {
      read = std::make_unique<TDataStorage>(FileName, false, version);
    };
    if (ReadAside)
      ReadAside(readFile);
    else
      readFile();
    TDataStorage& storage = *read;
    // The error code form of exists reports a failure as false instead of raising. A file that
    // does not exist skips the refusal and goes on as an empty project; an existing file is
    // refused only when both sections are absent.
    std::error_code ec;
    if (std::filesystem::exists(FileName, ec) && !storage.SectionExists(ProjectSection) &&
        !storage.SectionExists(SelectionsSection))
      throw ENotAProject("Not a project file: \"" + FileName + "\" holds no project");
    if (storage.ContentCheck() == TContentCheck::ccDamaged) {
      if (!OpenDamaged)
        throw EProjectDamaged("The project file \"" + FileName + "\" is damaged: its content does not match its checksum");
      FLoadErrors.Add(TrFormat("The content of %s does not match its checksum: it was opened as far as it can be read.",
                               {"\"" + FileName + "\""}));
    }
    int major = 0, minor = 0, release = 0, build = 0;
    ParseVersionString(storage.CreateVersion(), major, minor, release, build);
    // Raised for the whole file, and lowered again however the reading ends.
    bool& oldFileLoading = ModelSettings().OldFileLoading;
    // A create version with build 169 turns the rule on, build 170 leaves it as it was found. A
    // rule already raised by the caller stays raised during this load. It has to be set before the
    // selections are read.
    const TScopedSetting<bool> oldProject(oldFileLoading, oldFileLoading || build < FirstBuildOfCurrentProjects);

    // Both dates fall back to the same moment when neither can be read.
    const double now = NowDateTime();
    Projectname = storage.ReadString(ProjectSection, "Projectname", "");
    Comments = storage.ReadString(ProjectSection, "Comments", "");
    CreatedBy = storage.ReadString(ProjectSection, "CreatedBy", "");
    LastSavedDate = ReadProjectDate(storage, "LastSavedDate", now);
    CreationDate = ReadProjectDate(storage, "CreationDate", now);
    // While Between runs, the project is only partly loaded: the identifiers and the counter are
    // set after this call. Code run there should not add, delete or look up selections by
    // identifier.
    FSelectionList->LoadFromStorage(storage, SelectionsSection, Between);
    // An entry this build could not read is left out: the identifiers stay the tab positions and
    // the next selection added gets one no selection has.
    for (int i = 0; i < FSelectionList->Count(); ++i)
      FSelectionList->Items(i).SelectionID = i;
    // With three selections loaded, the identifiers are 0, 1 and 2, and the next one added gets 3.
    FSelectionIDs = FSelectionList->Count();
    for (const std::string& name : storage.RefrigErrors())
      FRefrigErrors.Add(name);
    // A save writes this build's format, what the readers took and the values they read.
    if (storage.DataStorageVersion() > TDataStorage::CurrentVersion)
      FLoadErrors.Add(TrFormat("The file was written in version %s of the project format, which this build does not "
                               "know; it is read as version %s, and a save writes version %s.",
                               {std::to_string(storage.DataStorageVersion()), std::to_string(TDataStorage::CurrentVersion),
                                std::to_string(TDataStorage::CurrentVersion)}));
    for (const std::string& line : storage.LoadErrors())
      FLoadErrors.Add(line);
    for (const std::string& line : storage.ReadReplacements())
      FLoadErrors.Add(line);
    // Has to follow all the reading above, because a key counts as untaken until some reader asks
    // for it.
    TellUntakenKeys(storage, FLoadErrors);
    FFileStamp = storage.FileStamp();
  } catch (...) {
    // Nothing of a refused file stays in use.
    Clear();
    // Clear has also removed the messages collected so far, so the exception is all the caller
    // learns about the refused file.
    throw;
  }
}

} // namespace fp

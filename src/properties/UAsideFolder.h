#pragma once
// What a writer puts aside before its file reaches its place (a workbook before its numbers are
// put right, the pages of a document before its head is known, a conversion by LibreOffice with
// its settings folder): a folder of its own in the system's temporary folder, removed with
// everything in it when the writer is done, whatever stopped it. A writer that was killed leaves
// its folder behind: the next start removes the folders that no living process of the program
// uses, as it removes the temporary files of interrupted saves.

#include <string>

namespace fp {

class TAsideFolder {
public:
  // Made at once (in $TMPDIR, else /tmp); see Valid.
  TAsideFolder();
  ~TAsideFolder();
  TAsideFolder(const TAsideFolder&) = delete;
  TAsideFolder& operator=(const TAsideFolder&) = delete;

  // Whether the folder was made; if not, Why says what the system answered.
  bool Valid() const { return !FPath.empty(); }
  const std::string& Why() const { return FWhy; }
  const std::string& Path() const { return FPath; }
  // The path of the entry Name in the folder.
  std::string FilePath(const std::string& Name) const;
  // Removes the folder and its content now (hundreds of files after a conversion: a caller may
  // do it on a worker); the destructor then has nothing left to do.
  void Remove();

private:
  std::string FPath;
  std::string FWhy;
  // The folder's lock, held while it is in use: by this process, and by the programs it starts
  // meanwhile (a conversion by LibreOffice), which inherit it.
  int FLock = -1;
};

// Removes the aside folders in the system's temporary folder that writers of this user left
// behind: those no living process holds the lock of (folders without a lock, of older builds,
// only when they were last changed an hour ago or more). Nothing else is touched. Returns how
// many were removed.
int RemoveAbandonedAsideFolders();

} // namespace fp

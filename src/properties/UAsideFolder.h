#pragma once
// What a writer puts aside before its file reaches its place (a workbook before its numbers are
// put right, the pages of a document before its head is known, a conversion by LibreOffice with
// its settings folder): a folder of its own in the system's temporary folder, removed with
// everything in it when the writer is done, whatever stopped it.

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
};

} // namespace fp

#pragma once
// Reading a file the user can name (a project, a settings file, a model file) without ever
// hanging the program: the file is opened without waiting and read only when it is a regular
// file. A FIFO, a socket or a device under such a name would otherwise hold the program in
// open() or read() for good; they are refused with a reason instead, and so is a folder.

#include <cstdint>
#include <string>

#include <sys/stat.h>

namespace fp {

enum class TReadFileResult {
  rfRead,     // Bytes holds the whole file
  rfMissing,  // there is no file of that name
  rfRefused   // Problem says why nothing was read
};

// Reads the whole of FileName into Bytes when it is a regular file of at most MaxBytes; Info,
// when given, describes the file read. Problem (in the user's words, lower case, no full stop)
// is filled for rfRefused only.
TReadFileResult ReadRegularFile(const std::string& FileName, std::uint64_t MaxBytes, std::string& Bytes,
                                std::string& Problem, struct stat* Info = nullptr);

} // namespace fp

/*
 * Binds libcurl at run time and hands the program one shared table of its functions. The first
 * call of CurlLibrary runs Load, which opens the library, fills the table by symbol name and sets
 * up libcurl's global state; later calls return the stored result. Callers must test for nullptr
 * before using an entry.
 */
#include "selections/UCurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace fp {

namespace {

// The name the library is installed under (its ABI version), as the linker would have recorded it.
constexpr const char* CurlLibraryName = "libcurl.so.4";

// TEntry is deduced from the table's field, so the cast takes its signature from curl's header;
// nothing checks that Name belongs to that field.
template <typename TEntry>
bool Resolve(void* Library, const char* Name, TEntry& Entry) {
  Entry = reinterpret_cast<TEntry>(::dlsym(Library, Name));
  return Entry != nullptr;
}

const TCurlLibrary* Load() {
  // RTLD_NOW makes unresolved functions fail here instead of at a later call; RTLD_LOCAL keeps the
  // symbols out of the global scope.
  void* library = ::dlopen(CurlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr)
    return nullptr;
  static TCurlLibrary curl;
  // The chain stops at the first missing name. A field added to TCurlLibrary needs its own Resolve
  // here, or it stays nullptr although Load succeeds.
  const bool complete =
      Resolve(library, "curl_easy_init", curl.EasyInit) && Resolve(library, "curl_easy_cleanup", curl.EasyCleanup) &&
      Resolve(library, "curl_easy_setopt", curl.EasySetopt) && Resolve(library, "curl_easy_perform", curl.EasyPerform) &&
      Resolve(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
      Resolve(library, "curl_easy_strerror", curl.EasyStrerror) && Resolve(library, "curl_free", curl.Free) &&
      Resolve(library, "curl_slist_append", curl.SlistAppend) &&
      Resolve(library, "curl_slist_free_all", curl.SlistFreeAll) && Resolve(library, "curl_url", curl.Url) &&
      Resolve(library, "curl_url_cleanup", curl.UrlCleanup) && Resolve(library, "curl_url_get", curl.UrlGet) &&
      Resolve(library, "curl_url_set", curl.UrlSet) && Resolve(library, "curl_multi_init", curl.MultiInit) &&
      Resolve(library, "curl_multi_cleanup", curl.MultiCleanup) &&
      Resolve(library, "curl_multi_add_handle", curl.MultiAddHandle) &&
      Resolve(library, "curl_multi_remove_handle", curl.MultiRemoveHandle) &&
      Resolve(library, "curl_multi_perform", curl.MultiPerform) && Resolve(library, "curl_multi_poll", curl.MultiPoll) &&
      Resolve(library, "curl_multi_info_read", curl.MultiInfoRead) &&
      Resolve(library, "curl_multi_wakeup", curl.MultiWakeup);
  decltype(&::curl_global_init) globalInit = nullptr;
  // Evaluated left to right, so global set-up runs only with a full table and a resolved
  // globalInit.
  if (!complete || !Resolve(library, "curl_global_init", globalInit) || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    return nullptr;
  // Kept loaded: handles and the library's global state live to the end of the process.
  return &curl;
}

} // namespace

const TCurlLibrary* CurlLibrary() {
  static std::once_flag once;
  static const TCurlLibrary* loaded = nullptr;
  // Concurrent first callers wait here until Load has returned. A failure is kept too: later calls
  // get nullptr without another attempt.
  std::call_once(once, [] { loaded = Load(); });
  return loaded;
}

} // namespace fp

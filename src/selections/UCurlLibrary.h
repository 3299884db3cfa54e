#pragma once
// libcurl, loaded when the program first goes on the network instead of when the process starts:
// with the libraries it brings (TLS, Kerberos, LDAP, SSH, ...) it cost every start about a tenth
// of the time to the window, for an update check that begins after the window shows.

#include <curl/curl.h>

namespace fp {

// The entry points of libcurl the program calls.
struct TCurlLibrary {
  decltype(&::curl_easy_init) EasyInit = nullptr;
  decltype(&::curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&::curl_easy_setopt) EasySetopt = nullptr;
  decltype(&::curl_easy_perform) EasyPerform = nullptr;
  decltype(&::curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&::curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&::curl_free) Free = nullptr;
  decltype(&::curl_slist_append) SlistAppend = nullptr;
  decltype(&::curl_slist_free_all) SlistFreeAll = nullptr;
  decltype(&::curl_url) Url = nullptr;
  decltype(&::curl_url_cleanup) UrlCleanup = nullptr;
  decltype(&::curl_url_get) UrlGet = nullptr;
  decltype(&::curl_url_set) UrlSet = nullptr;
  decltype(&::curl_multi_init) MultiInit = nullptr;
  decltype(&::curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&::curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&::curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&::curl_multi_perform) MultiPerform = nullptr;
  decltype(&::curl_multi_poll) MultiPoll = nullptr;
  decltype(&::curl_multi_info_read) MultiInfoRead = nullptr;
  decltype(&::curl_multi_wakeup) MultiWakeup = nullptr;
};

// The library, loaded and set up (curl_global_init) at the first call from any thread and kept
// to the end of the process; nullptr when it cannot be loaded or lacks an entry point.
const TCurlLibrary* CurlLibrary();

} // namespace fp

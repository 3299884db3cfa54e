#pragma once
// The small HTTP client through which the selections ask web services outside the program (the
// maker's online product catalogue). One interface, so that callers and their tests do not
// depend on the library under it; the default client is libcurl's.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "properties/UExceptions.h"

namespace fp {

// A request that did not give a page: no connection, a time-out, an HTTP error status, a page
// larger than allowed, an address of another scheme than http or https. The message names the
// address.
class EHttpError : public EFrostplannerError {
public:
  using EFrostplannerError::EFrostplannerError;
};

class IHttpClient {
public:
  virtual ~IHttpClient() = default;
  // The body of the page at AURL (GET). Raises EHttpError when there is none.
  virtual std::string Get(const std::string& AURL) = 0;
};

struct THttpClientOptions {
  // The whole request, connection included, must end within this time.
  std::chrono::milliseconds Timeout{15000};
  // Pages larger than this are refused.
  std::size_t MaxBodySize = 8 * 1024 * 1024;
  // Cookies the server sets are sent back within the client's lifetime; redirects are followed
  // (up to five, http and https only).
  bool FollowRedirects = true;
};

// A libcurl client; each instance keeps its own cookies.
std::unique_ptr<IHttpClient> CreateHttpClient(const THttpClientOptions& AOptions = {});

// The text with every character other than letters, digits and "-._~" percent-encoded, so that
// a code number cannot change the address it is put into.
std::string EncodeURLParameter(const std::string& AText);

} // namespace fp

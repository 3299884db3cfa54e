#include "selections/UHttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace fp {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TEasyCleanup {
  void operator()(CURL* P) const { curl_easy_cleanup(P); }
};

struct TSink {
  std::string Body;
  std::size_t MaxSize = 0;
  bool TooLarge = false;
};

std::size_t WriteToSink(char* Data, std::size_t Size, std::size_t Count, void* User) {
  auto& sink = *static_cast<TSink*>(User);
  const std::size_t bytes = Size * Count;
  if (sink.Body.size() + bytes > sink.MaxSize) {
    sink.TooLarge = true;
    return 0;
  }
  sink.Body.append(Data, bytes);
  return bytes;
}

class TCurlHttpClient : public IHttpClient {
public:
  explicit TCurlHttpClient(const THttpClientOptions& AOptions) : FOptions(AOptions) {
    InitCurlOnce();
    FEasy.reset(curl_easy_init());
    if (!FEasy)
      throw EHttpError("The HTTP client cannot be set up");
    // An empty cookie file switches the cookie engine on without reading a file.
    curl_easy_setopt(FEasy.get(), CURLOPT_COOKIEFILE, "");
  }

  std::string Get(const std::string& AURL) override {
    CURL* easy = FEasy.get();
    TSink sink;
    sink.MaxSize = FOptions.MaxBodySize;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, AURL.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, FOptions.FollowRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(FOptions.Timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FOptions.Timeout.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(easy);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    if (sink.TooLarge)
      throw EHttpError(AURL + ": the page is larger than " + std::to_string(FOptions.MaxBodySize) + " bytes");
    if (result != CURLE_OK)
      throw EHttpError(AURL + ": " + (error[0] != '\0' ? std::string(error) : curl_easy_strerror(result)));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
      throw EHttpError(AURL + ": HTTP status " + std::to_string(status));
    return std::move(sink.Body);
  }

private:
  THttpClientOptions FOptions;
  std::unique_ptr<CURL, TEasyCleanup> FEasy;
};

bool Unreserved(unsigned char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' || C == '.' ||
         C == '_' || C == '~';
}

} // namespace

std::unique_ptr<IHttpClient> CreateHttpClient(const THttpClientOptions& AOptions) {
  return std::make_unique<TCurlHttpClient>(AOptions);
}

std::string EncodeURLParameter(const std::string& AText) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string result;
  for (const char c : AText) {
    const auto u = static_cast<unsigned char>(c);
    if (Unreserved(u)) {
      result += c;
    } else {
      result += '%';
      result += Hex[u >> 4];
      result += Hex[u & 0x0F];
    }
  }
  return result;
}

} // namespace fp

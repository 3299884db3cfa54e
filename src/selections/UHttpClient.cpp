/*
 * Fetches web pages by GET through libcurl and percent-encodes text for use in an address. The
 * client holds one easy handle for its whole life, so cookies carry over from one request to the
 * next. Each request sets its options on that handle, gathers the body in a size-limited sink on
 * the stack, and then turns an oversized page, a transfer error or a status outside 200 to 299
 * into an exception.
 */
#include "selections/UHttpClient.h"

#include "selections/UCurlLibrary.h"

namespace fp {

namespace {

struct TEasyCleanup {
  void operator()(CURL* P) const { CurlLibrary()->EasyCleanup(P); }
};

struct TSink {
  std::string Body;
  std::size_t MaxSize = 0;
  bool TooLarge = false;
};

// Called by libcurl for each piece of the body. With MaxSize 10 and 8 bytes held, 2 more are kept
// but 3 are refused; returning 0 for them makes libcurl abort the transfer.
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
  explicit TCurlHttpClient(const THttpClientOptions& AOptions) : FOptions(AOptions), FCurl(CurlLibrary()) {
    if (FCurl != nullptr)
      FEasy.reset(FCurl->EasyInit());
    if (!FEasy)
      throw EHttpError("The HTTP client cannot be set up");
    // An empty cookie file switches the cookie engine on without reading a file.
    FCurl->EasySetopt(FEasy.get(), CURLOPT_COOKIEFILE, "");
  }

  std::string Get(const std::string& AURL) override {
    CURL* easy = FEasy.get();
    TSink sink;
    sink.MaxSize = FOptions.MaxBodySize;
    char error[CURL_ERROR_SIZE] = {};
    FCurl->EasySetopt(easy, CURLOPT_URL, AURL.c_str());
    FCurl->EasySetopt(easy, CURLOPT_HTTPGET, 1L);
    FCurl->EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    FCurl->EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    FCurl->EasySetopt(easy, CURLOPT_FOLLOWLOCATION, FOptions.FollowRedirects ? 1L : 0L);
    FCurl->EasySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which matters when several threads run.
    FCurl->EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    FCurl->EasySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(FOptions.Timeout.count()));
    FCurl->EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FOptions.Timeout.count()));
    FCurl->EasySetopt(easy, CURLOPT_WRITEFUNCTION, &WriteToSink);
    FCurl->EasySetopt(easy, CURLOPT_WRITEDATA, &sink);
    FCurl->EasySetopt(easy, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = FCurl->EasyPerform(easy);
    // The buffer is local to this call while the handle lives on, so the handle must let go of it.
    FCurl->EasySetopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    // Tested before the result, because the aborted write also makes the transfer fail, with a
    // less telling message.
    if (sink.TooLarge)
      throw EHttpError(AURL + ": the page is larger than " + std::to_string(FOptions.MaxBodySize) + " bytes");
    if (result != CURLE_OK)
      throw EHttpError(AURL + ": " + (error[0] != '\0' ? std::string(error) : FCurl->EasyStrerror(result)));
    long status = 0;
    FCurl->EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // With redirects switched off, a 301 answer ends here as an error too.
    if (status < 200 || status > 299)
      throw EHttpError(AURL + ": HTTP status " + std::to_string(status));
    return std::move(sink.Body);
  }

private:
  THttpClientOptions FOptions;
  const TCurlLibrary* FCurl;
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
    // Plain char may be signed; without the cast a byte such as 0xC3 could give a negative index
    // into Hex.
    const auto u = static_cast<unsigned char>(c);
    if (Unreserved(u)) {
      result += c;
    } else {
      result += '%';
      // The high half comes first: '/' is 0x2F, so 2 and 15 give "%2F".
      result += Hex[u >> 4];
      result += Hex[u & 0x0F];
    }
  }
  return result;
}

} // namespace fp

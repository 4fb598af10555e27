// What a web request ended with, as handed to the component that asked for it.
#pragma once

#include <string>

namespace dh {

enum class WebResult {
  // The server answered with a status below 400 and the whole body arrived.
  Success,
  // No answer: refused or unreachable, host not found, TLS failure (untrusted or mismatched
  // certificate), a timeout, a forbidden address or redirect (not https), too many redirects.
  ConnectionError,
  // The server answered with a status of 400 or more (`body` holds what it sent).
  ProtocolError,
  // The server answered but its body was refused: larger than the cap.
  DataProcessingError,
};

struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  long status = 0;     // HTTP status of the last answer; 0 when there was none
  std::string body;    // the body as received (empty unless the server answered)
  std::string error;   // empty on Success; otherwise one line saying what went wrong
  std::string url;     // the address that was asked for

  bool ok() const { return result == WebResult::Success; }
  // True when some server answered, whatever its status (only ConnectionError has none).
  bool answered() const { return result != WebResult::ConnectionError; }
};

}  // namespace dh

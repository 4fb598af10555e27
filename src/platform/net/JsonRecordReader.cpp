#include "net/JsonRecordReader.h"

namespace dh {

bool JsonRecordReader::ParseText(std::string_view text, Json& out, std::string& error) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    // The library's own message quotes the input; a byte position is enough to find the fault.
    error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const Json::exception&) {
    error = "not valid JSON (a number out of range)";
    return false;
  }
}

}  // namespace dh

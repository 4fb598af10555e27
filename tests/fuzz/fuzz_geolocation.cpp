// The geolocation service's answer, read into the record the region gate uses.
#include <string>

#include "FuzzSupport.h"
#include "net/JsonRecordReader.h"
#include "services/AddressResponseBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  duskhouse::AddressResponseBody body;
  std::string error;
  dh::JsonRecordReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), body,
                              error);
  return 0;
}

// The IP-geolocation service's answer to "getIp":
//   {"code": 0, "data": {"country": "中国", "province": "四川省", "city": "成都市",
//                        "ip": "1.2.3.4", "server_time": 1728266400}}
// Only data.city decides, so only it (and the data object holding it) must be there as a text;
// every other member is read on its own and keeps its default when it is missing or does not
// fit (a server_time in milliseconds does not fit 32 bits, and nothing uses it).
#pragma once

#include <cstdint>
#include <string>

namespace duskhouse {

struct AddressData {
  std::string country;
  std::string province;
  std::string city;
  std::string ip;
  int32_t server_time = 0;  // seconds

  template <class V>
  void Members(V& v) {
    v("city", city).Lenient("country", country).Lenient("province", province).Lenient("ip", ip).Lenient("server_time", server_time);
  }
};

struct AddressResponseBody {
  int32_t code = 0;
  AddressData data;

  template <class V>
  void Members(V& v) {
    v.Lenient("code", code)("data", data);
  }
};

}  // namespace duskhouse

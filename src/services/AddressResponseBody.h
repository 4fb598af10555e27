// The IP-geolocation service's answer to "getIp":
//   {"code": 0, "data": {"country": "中国", "province": "四川省", "city": "成都市",
//                        "ip": "1.2.3.4", "server_time": 1728266400}}
// Every member must be there with its type, or the answer counts as failed. Only data.city is
// used; the rest is read so that a changed layout is noticed rather than half-read.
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
    v("country", country)("province", province)("city", city)("ip", ip)("server_time", server_time);
  }
};

struct AddressResponseBody {
  int32_t code = 0;
  AddressData data;

  template <class V>
  void Members(V& v) {
    v("code", code)("data", data);
  }
};

}  // namespace duskhouse

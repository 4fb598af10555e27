// Reads JSON answers into plain records by member name.
//
// A record names its members in one template function:
//   struct AddressData {
//     std::string city;
//     int32_t server_time = 0;
//     template <class V> void Members(V& v) { v("city", city); v("server_time", server_time); }
//   };
// and is read with
//   std::string error;
//   if (!JsonRecordReader::Parse(body, record, error)) Log::Error("...: " + error);
//
// v(name, member) is a required member: absent, null or of another type fails the read.
// v.Optional(name, member) keeps the member's default when absent (a wrong type still fails).
// v.Lenient(name, member) keeps the member's default when absent, null, of another type or out
// of range: a member the caller does not rely on never costs the rest of the answer.
// Members of the JSON that the record does not name are ignored. Member types: bool, int32_t,
// int64_t, float, double, std::string, another record, std::vector of any of these. An integer
// member takes only a whole number within its range.
//
// On failure the record keeps the values it had and `error` says where ("data.city: missing").
// The reader never throws and its recursion follows the record's shape, not the input's.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dh {

class JsonRecordReader {
 public:
  using Json = nlohmann::json;

  // Parses `text` as one JSON value and reads it into `record`.
  template <class R>
  static bool Parse(std::string_view text, R& record, std::string& error) {
    Json value;
    if (!ParseText(text, value, error)) return false;
    return Read(value, record, error);
  }

  // Reads a parsed value (which must be an object) into `record`.
  template <class R>
  static bool Read(const Json& value, R& record, std::string& error) {
    R result = record;
    std::string why;
    if (!ReadValue(value, result, "", why)) {
      error = std::move(why);
      return false;
    }
    record = std::move(result);
    return true;
  }

  // For records' Members functions.
  template <class M>
  JsonRecordReader& operator()(const char* name, M& member) {
    return Member(name, member, true);
  }
  template <class M>
  JsonRecordReader& Optional(const char* name, M& member) {
    return Member(name, member, false);
  }
  template <class M>
  JsonRecordReader& Lenient(const char* name, M& member) {
    if (!ok_) return *this;
    auto it = object_.find(name);
    if (it == object_.end()) return *this;
    M value = member;
    std::string ignored;
    if (ReadValue(*it, value, Join(path_, name), ignored)) member = std::move(value);
    return *this;
  }

 private:
  template <class T, class = void>
  struct IsRecord : std::false_type {};
  template <class T>
  struct IsRecord<T, std::void_t<decltype(std::declval<T&>().Members(std::declval<JsonRecordReader&>()))>>
      : std::true_type {};
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  JsonRecordReader(const Json& object, const std::string& path, std::string& error)
      : object_(object), path_(path), error_(error) {}

  static bool ParseText(std::string_view text, Json& out, std::string& error);
  static std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
  }
  static bool Fail(std::string& error, const std::string& path, const char* what) {
    error = (path.empty() ? std::string("the answer") : path) + ": " + what;
    return false;
  }

  template <class M>
  JsonRecordReader& Member(const char* name, M& member, bool required) {
    if (!ok_) return *this;
    const std::string path = Join(path_, name);
    auto it = object_.find(name);
    if (it == object_.end()) {
      if (required) ok_ = Fail(error_, path, "missing");
      return *this;
    }
    ok_ = ReadValue(*it, member, path, error_);
    return *this;
  }

  template <class M>
  static bool ReadValue(const Json& j, M& out, const std::string& path, std::string& error) {
    if constexpr (std::is_same_v<M, bool>) {
      if (!j.is_boolean()) return Fail(error, path, "not true or false");
      out = j.get<bool>();
      return true;
    } else if constexpr (std::is_integral_v<M>) {
      static_assert(std::is_signed_v<M>, "integer members are signed");
      if (!j.is_number_integer()) return Fail(error, path, "not a whole number");
      if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<M>::max())) return Fail(error, path, "number out of range");
        out = static_cast<M>(u);
        return true;
      }
      const int64_t v = j.get<int64_t>();
      if (v < std::numeric_limits<M>::min() || v > std::numeric_limits<M>::max())
        return Fail(error, path, "number out of range");
      out = static_cast<M>(v);
      return true;
    } else if constexpr (std::is_floating_point_v<M>) {
      if (!j.is_number()) return Fail(error, path, "not a number");
      out = j.get<M>();
      return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
      if (!j.is_string()) return Fail(error, path, "not a text");
      out = j.get_ref<const std::string&>();
      return true;
    } else if constexpr (IsVector<M>::value) {
      if (!j.is_array()) return Fail(error, path, "not a list");
      M items(j.size());
      for (size_t i = 0; i < j.size(); ++i)
        if (!ReadValue(j[i], items[i], path + "[" + std::to_string(i) + "]", error)) return false;
      out = std::move(items);
      return true;
    } else {
      static_assert(IsRecord<M>::value, "a record member needs a Members(V&) function");
      if (!j.is_object()) return Fail(error, path, "not an object");
      JsonRecordReader reader(j, path, error);
      out.Members(reader);
      return reader.ok_;
    }
  }

  const Json& object_;
  const std::string& path_;
  std::string& error_;
  bool ok_ = true;
};

}  // namespace dh

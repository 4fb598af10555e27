# Web requests on libcurl, the device calendar clock and the JSON record reader.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
dh_library(NAME dh_net DIRS src/platform/net DEPS dh_core nlohmann_json::nlohmann_json PRIVATE_DEPS PkgConfig::CURL)

if(DH_TESTS)
  find_package(OpenSSL REQUIRED)
  # A throwaway certificate authority and a small HTTPS server for the tests, built at test time.
  file(GLOB DH_NET_TESTKIT_SOURCES CONFIGURE_DEPENDS ${DH_ROOT}/tests/platform/net/support/*.cpp)
  add_library(dh_net_testkit STATIC ${DH_NET_TESTKIT_SOURCES})
  target_include_directories(dh_net_testkit PUBLIC ${DH_ROOT}/tests)
  target_compile_options(dh_net_testkit PRIVATE ${DH_WARNINGS})
  target_link_libraries(dh_net_testkit PUBLIC dh_net PRIVATE OpenSSL::SSL OpenSSL::Crypto Threads::Threads)

  dh_tests(NAME test_net DIRS tests/platform/net DEPS dh_net dh_net_testkit)

  # The game's network-facing classes (region gate, gift icon) against the local test server.
  # Apart from test_game so that only these link the server kit. dh_game comes from game.cmake,
  # included later; CMake resolves the name when it generates.
  dh_tests(NAME test_net_services DIRS tests/services/NetServer DEPS dh_game dh_net_testkit)
endif()

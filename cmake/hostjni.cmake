# The JNI host bridge: the phone app's Java side, called by method name. On Linux it builds
# against a JDK's JNI headers (OpenJDK 17) and its tests run a small Java host class, compiled
# at build time, in an in-process JVM. Without a JDK the bridge is skipped with a note.
set(DH_JDK "" CACHE PATH "JDK for the JNI host bridge (empty: $JAVA_HOME, else OpenJDK 17 under /usr/lib/jvm)")

set(_dh_jdk "${DH_JDK}")
if(NOT _dh_jdk AND DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  set(_dh_jdk "$ENV{JAVA_HOME}")
endif()
if(NOT _dh_jdk)
  # Other JDKs may be installed beside it and there is no default-java link: ask for 17.
  file(GLOB _dh_jdks /usr/lib/jvm/java-17-openjdk*)
  foreach(d ${_dh_jdks})
    if(EXISTS "${d}/include/jni.h")
      set(_dh_jdk "${d}")
      break()
    endif()
  endforeach()
endif()
if(_dh_jdk)
  set(JAVA_HOME "${_dh_jdk}")
  find_package(JNI COMPONENTS JVM)
endif()
if(NOT JNI_FOUND)
  message(STATUS "dh_host_jni: no JDK with JNI headers found (set DH_JDK); the JNI host bridge is not built")
  return()
endif()
message(STATUS "dh_host_jni: JNI from ${_dh_jdk}")

# Only JniHost.cpp: the rest of src/platform/host is dh_host (which leaves this file out).
add_library(dh_host_jni STATIC ${DH_ROOT}/src/platform/host/JniHost.cpp)
target_compile_definitions(dh_host_jni PRIVATE DH_HOST_JNI=1)
target_include_directories(dh_host_jni PUBLIC ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
target_compile_options(dh_host_jni PRIVATE ${DH_WARNINGS})
target_link_libraries(dh_host_jni PUBLIC dh_host)

if(DH_TESTS)
  find_program(DH_JAVAC javac PATHS "${_dh_jdk}/bin" NO_DEFAULT_PATH)
  if(NOT DH_JAVAC)
    message(STATUS "dh_host_jni: no javac in ${_dh_jdk}/bin; the JNI tests are not built")
    return()
  endif()
  set(_dh_java_src ${DH_ROOT}/tests/platform/hostjni/java/DuskhouseTestHost.java)
  set(_dh_java_out ${CMAKE_BINARY_DIR}/hostjni-classes)
  add_custom_command(
    OUTPUT ${_dh_java_out}/DuskhouseTestHost.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dh_java_out}
    COMMAND ${DH_JAVAC} --release 17 -encoding UTF-8 -Xlint:all -Werror -d ${_dh_java_out} ${_dh_java_src}
    DEPENDS ${_dh_java_src}
    COMMENT "Compiling the Java test host"
    VERBATIM)
  add_custom_target(dh_hostjni_java DEPENDS ${_dh_java_out}/DuskhouseTestHost.class)

  # The JVM library is linked into the test only: the bridge itself runs inside a JVM that
  # already exists (the phone app's).
  dh_tests(NAME test_host_jni DIRS tests/platform/hostjni DEPS dh_host_jni ${JAVA_JVM_LIBRARY})
  if(TARGET test_host_jni)
    add_dependencies(test_host_jni dh_hostjni_java)
    target_compile_definitions(test_host_jni PRIVATE DH_TEST_JAVA_CLASSES="${_dh_java_out}")
    # The JVM handles SIGSEGV itself (null checks, safepoints) and is never destroyed: under
    # the sanitizers it needs its signals and its memory left alone.
    set_property(TEST test_host_jni APPEND PROPERTY ENVIRONMENT
                 "ASAN_OPTIONS=handle_segv=0"
                 "LSAN_OPTIONS=suppressions=${DH_ROOT}/tests/platform/hostjni/lsan.supp")
  endif()
endif()

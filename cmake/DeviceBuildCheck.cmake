# The device build (cmake --preset ios) needs Apple's toolchain, which only a Mac with Xcode
# (or Apple's command-line tools with the iOS SDK) has. Without it, project() would stop at
# CMake's own "iphoneos is not an iOS SDK" and a few follow-up errors; say what is needed
# instead, and stop before any of that. Included before project().
if(NOT CMAKE_TOOLCHAIN_FILE MATCHES "ios-arm64\\.toolchain\\.cmake$")
  return()
endif()
if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Darwin")
  set(_velmute_why "this machine runs ${CMAKE_HOST_SYSTEM_NAME}")
else()
  execute_process(COMMAND xcrun --sdk iphoneos --show-sdk-path
    RESULT_VARIABLE _velmute_no_sdk OUTPUT_QUIET ERROR_QUIET)
  if(NOT _velmute_no_sdk EQUAL 0)
    set(_velmute_why "xcrun finds no iOS SDK on this Mac (xcrun --sdk iphoneos --show-sdk-path)")
  endif()
endif()
if(DEFINED _velmute_why)
  message(FATAL_ERROR
    "The device build needs a Mac with Xcode and its iOS SDK, and ${_velmute_why}. "
    "Here, make demo and make test build and prove the library on the simulated device; "
    "make package turns a device build copied from a Mac into packages.")
endif()

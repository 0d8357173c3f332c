# The one place that knows which Objective-C runtime and Foundation we build against.
# velmute::runtime: the runtime's C API plus Foundation, for C++ code.
add_library(velmute_runtime INTERFACE)
add_library(velmute::runtime ALIAS velmute_runtime)

if(VELMUTE_DEVICE_BUILD_ON_LINUX)
  # The phone's libraries are linked through stubs made from what the library imports
  # (device/CMakeLists.txt), so nothing is named here.
elseif(VELMUTE_DEVICE_BUILD)
  # Apple: the runtime and Foundation come with the SDK.
  target_link_libraries(velmute_runtime INTERFACE objc "-framework Foundation")
else()
  find_program(GNUSTEP_CONFIG gnustep-config REQUIRED)
  execute_process(COMMAND ${GNUSTEP_CONFIG} --objc-flags OUTPUT_VARIABLE GNUSTEP_OBJC_FLAGS OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${GNUSTEP_CONFIG} --base-libs OUTPUT_VARIABLE GNUSTEP_BASE_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(GNUSTEP_OBJC_FLAGS UNIX_COMMAND "${GNUSTEP_OBJC_FLAGS}")
  separate_arguments(GNUSTEP_BASE_LIBS UNIX_COMMAND "${GNUSTEP_BASE_LIBS}")
  # GNU libobjc's headers live in GCC's own include directory, which g++ searches already;
  # clang needs it spelled out, after its own headers, whose stddef.h GCC's would clash with.
  execute_process(COMMAND gcc -print-file-name=include OUTPUT_VARIABLE GCC_INCLUDE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(velmute_runtime INTERFACE "SHELL:-idirafter ${GCC_INCLUDE_DIR}")
  endif()
  # Without --no-as-needed GNUstep Base is dropped when only looked up by name, and its
  # classes are never registered.
  target_link_options(velmute_runtime INTERFACE "LINKER:--no-as-needed")
  target_link_libraries(velmute_runtime INTERFACE gnustep-base objc)
endif()

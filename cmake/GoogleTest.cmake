# GoogleTest for the tests. Debian's prebuilt one is built against libstdc++, so a build with
# another C++ library (the libc++ preset) compiles it from the sources Debian ships instead.
set(VELMUTE_GTEST_SOURCE_DIR "" CACHE PATH "Build GoogleTest from these sources instead of using the installed one")
if(VELMUTE_GTEST_SOURCE_DIR)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VELMUTE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Its own build names the targets GTest::gtest and GTest::gtest_main, as the package does.
else()
  find_package(GTest REQUIRED)
endif()

# gf_subsystem(NAME folder-target SOURCES_DIR dir [EXCLUDE file...])
# One static library per subsystem folder, from every .cpp in the folder (and its
# subfolders), so that adding a file needs no edit here. Headers are included as
# "folder/file.h" from the repository root.
function(gf_subsystem target dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  gf_warnings(${target})
endfunction()

# gf_test(NAME dir LIBS... [THREADED filter]) : one GoogleTest binary from every .cpp in tests/<dir>.
# THREADED names, as a GoogleTest filter ("Suite.*:Suite.Case"), the tests that start threads
# (their own or the program's): they carry the label "threads", and the target gf_threaded_tests
# builds every binary that holds such tests, for the ThreadSanitizer build to run them
# (ctest -L threads).
function(gf_test target dir)
  cmake_parse_arguments(ARG "" "THREADED" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  # test_environment.cpp sets what every test needs from the environment (the silent audio
  # driver, software OpenGL) as the program starts.
  add_executable(${target} ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/support/test_environment.cpp")
  target_link_libraries(${target} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock
                                          GTest::gtest_main)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE
    GF_DATA_DIR="${GF_DATA_DIR}" GF_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gf_warnings(${target})
  if(GF_SANITIZE)
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/support/sanitizer_defaults.cpp")
    set_property(SOURCE "${CMAKE_CURRENT_SOURCE_DIR}/support/sanitizer_defaults.cpp"
      APPEND PROPERTY COMPILE_DEFINITIONS
      GF_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/scripts/lsan.supp")
  endif()
  if(ARG_THREADED)
    add_dependencies(gf_threaded_tests ${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${ARG_THREADED}"
      PROPERTIES ENVIRONMENT "GF_DATA_DIR=${GF_DATA_DIR}" TIMEOUT 300)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_FILTER "${ARG_THREADED}"
      PROPERTIES ENVIRONMENT "GF_DATA_DIR=${GF_DATA_DIR}" TIMEOUT 300 LABELS threads)
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "GF_DATA_DIR=${GF_DATA_DIR}" TIMEOUT 300)
  endif()
endfunction()

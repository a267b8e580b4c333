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

# gf_test(NAME dir LIBS...) : one GoogleTest binary from every .cpp in tests/<dir>.
function(gf_test target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${target} PRIVATE
    GF_DATA_DIR="${GF_DATA_DIR}" GF_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gf_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "GF_DATA_DIR=${GF_DATA_DIR}" TIMEOUT 300)
endfunction()

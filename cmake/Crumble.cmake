# Shared helpers: warnings, sanitizers, and the one-call library and test definitions.

set(CRUMBLE_WARNINGS -Wall -Wextra -Wshadow)
# Warnings are errors for us (developers and CI configure with -DCRUMBLE_WERROR=ON), never for a
# user's build: a compiler's false warning must not stop it.
if(CRUMBLE_WERROR)
  list(APPEND CRUMBLE_WARNINGS -Werror)
endif()
# GCC 12 warns -Wrestrict inside libstdc++'s own string code when it inlines `"text" + string`
# at -O2/-O3 (GCC bug 105329); the warning is false there and cannot be told apart from ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND CRUMBLE_WARNINGS -Wno-restrict)
endif()
if(CRUMBLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # GCC's flow analysis misfires on instrumented standard-library code (std::regex, std::function).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND CRUMBLE_WARNINGS -Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=address,undefined)
endif()

# Applies our warning set to one of our own targets.
function(crumble_warnings target)
  target_compile_options(${target} PRIVATE ${CRUMBLE_WARNINGS})
endfunction()

# crumble_library(NAME SOURCES... [DEPS lib...]): a static library of our own code.
function(crumble_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  crumble_warnings(${name})
endfunction()

# crumble_test(NAME SOURCES... [DEPS lib...]): a GoogleTest executable registered with CTest.
function(crumble_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE CRUMBLE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
                                             CRUMBLE_BUILD_ASSETS_DIR="${PROJECT_BINARY_DIR}/assets")
  crumble_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
endfunction()

# Adds every direct subfolder of the current folder that has its own CMakeLists.txt, in name
# order, so a new subsystem folder joins the build without touching its parent.
function(crumble_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST ARG_EXCLUDE)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Build helpers shared by every module: one static library per module folder,
# one test executable per test folder, sources found by glob.

function(spellpath_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${SPELLPATH_WERROR}>:-Werror>)
endfunction()

# spellpath_system_library(<PREFIX> <pkg-config module>): makes the imported
# target PkgConfig::<PREFIX> of a Debian library, once for the whole tree.
# The browser build has made its own under that name already
# (cmake/WebLibraries.cmake); a library it lacks stops the configuration.
function(spellpath_system_library prefix module)
  if(TARGET PkgConfig::${prefix})
    return()
  endif()
  if(EMSCRIPTEN)
    message(FATAL_ERROR "${module} has no browser build: add it to cmake/WebLibraries.cmake")
  endif()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET GLOBAL ${module})
endfunction()

# Adds every module folder under root: root/<module>/ and, where the module
# folder has no CMakeLists.txt of its own, root/<module>/<part>/.
function(spellpath_add_modules root)
  file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  file(GLOB nested CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*/*/CMakeLists.txt)
  foreach(list ${nested})
    get_filename_component(dir ${list} DIRECTORY)
    get_filename_component(parent ${dir} DIRECTORY)
    if(NOT EXISTS ${parent}/CMakeLists.txt)
      list(APPEND lists ${list})
    endif()
  endforeach()
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# spellpath_library(<target> DIRS <dir>... DEPS <target>...)
# Sources are every .cpp under the given folders (relative to the calling folder).
function(spellpath_library target)
  cmake_parse_arguments(A "" "" "DIRS;DEPS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A module with headers only (or not written yet) still links as a target.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  spellpath_warnings(${target})
endfunction()

# spellpath_module_part(<target>...): the objects of these static libraries
# also make a shared module (app/sdl's window module), so they are compiled
# position-independent; calls inside the module still bind and inline
# locally, as in the program. The browser build has no modules.
function(spellpath_module_part)
  if(EMSCRIPTEN)
    return()
  endif()
  set_target_properties(${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endforeach()
endfunction()

# spellpath_tests(<target> DEPS <target>...): every .cpp of the calling folder,
# linked with GoogleTest and registered with CTest.
function(spellpath_tests target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    SPELLPATH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SPELLPATH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  spellpath_warnings(${target})
  include(GoogleTest)
  # Sanitized code runs several times slower: the autoplayer's every-level
  # runs take over four of the five minutes there.
  set(timeout 300)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(timeout 1200)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()

# spellpath_benchmark(<target> SOURCES <file>... DEPS <target>...)
function(spellpath_benchmark target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} benchmark::benchmark)
  spellpath_warnings(${target})
endfunction()

# spellpath_fuzzer(<target> SOURCES <file>... DEPS <target>... [INCLUDES <dir>...])
# A libFuzzer program, built only by clang. The readers under test are listed
# among the sources (not only linked) so that they carry the coverage
# instrumentation. Undefined behaviour stops the run like a crash does.
function(spellpath_fuzzer target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INCLUDES" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${A_INCLUDES})
  target_compile_definitions(${target} PRIVATE SPELLPATH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(${target} PRIVATE ${flags})
  target_link_options(${target} PRIVATE ${flags})
  spellpath_warnings(${target})
endfunction()

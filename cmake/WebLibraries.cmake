# The browser build's libraries. Emscripten links nothing from the host:
# header-only libraries come from Debian's packages through a folder of
# links (passing /usr/include itself would hide the wasm C headers behind
# the host's), and the libraries with code are compiled for wasm from the
# exact sources of the versions Debian ships natively, found in
# SPELLPATH_THIRD_PARTY. Every target gets the name the native build uses,
# so module files name their libraries alike on both.

set(SPELLPATH_THIRD_PARTY "" CACHE PATH "Folder with the Bullet, Dear ImGui and Recast/Detour source archives")
if(NOT SPELLPATH_THIRD_PARTY AND EXISTS ${PROJECT_SOURCE_DIR}/../shared/third_party)
  get_filename_component(SPELLPATH_THIRD_PARTY ${PROJECT_SOURCE_DIR}/../shared/third_party ABSOLUTE)
endif()

set(web_archives
  bullet bullet_3.24+dfsg.orig.tar.xz bullet3-3.24
  imgui imgui_1.86+ds.orig.tar.xz imgui-1.86
  recast recastnavigation-1.5.1+git20210215.e75adf8.tar.gz .)
set(web_sources ${CMAKE_BINARY_DIR}/third_party)

# Exceptions are caught (content faults are reported, not fatal), and a
# routine resuming another is a tail call: emscripten must be told both at
# compile and at link time.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# Unpacks each archive once into its own folder; a changed archive unpacks again.
function(spellpath_web_unpack name archive top result)
  set(file ${SPELLPATH_THIRD_PARTY}/${archive})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The browser build needs ${archive} in SPELLPATH_THIRD_PARTY (now '${SPELLPATH_THIRD_PARTY}')")
  endif()
  file(SHA256 ${file} hash)
  set(folder ${web_sources}/${name})
  set(stamp ${folder}/.unpacked)
  if(EXISTS ${stamp})
    file(READ ${stamp} unpacked)
  endif()
  if(NOT unpacked STREQUAL hash)
    file(REMOVE_RECURSE ${folder})
    file(ARCHIVE_EXTRACT INPUT ${file} DESTINATION ${folder})
    file(WRITE ${stamp} ${hash})
  endif()
  get_filename_component(root ${folder}/${top} ABSOLUTE)
  set(${result} ${root} PARENT_SCOPE)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()

while(web_archives)
  list(POP_FRONT web_archives name archive top)
  spellpath_web_unpack(${name} ${archive} ${top} ${name}_root)
endwhile()

# Third-party code is compiled as its authors wrote it, without our warnings.
function(spellpath_web_library target)
  cmake_parse_arguments(A "" "" "SOURCES;INCLUDES;DEFINES" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} SYSTEM PUBLIC ${A_INCLUDES})
  target_compile_definitions(${target} PUBLIC ${A_DEFINES})
  target_compile_options(${target} PRIVATE -w)
endfunction()

# Header-only libraries from Debian, one link each.
set(web_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann glm stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "The browser build needs /usr/include/${folder} (scripts/web installs it)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
# Content is parsed by nlohmann-json alone here (JsonParser): simdjson has
# no source archive for a wasm build, so its target carries nothing.
add_library(simdjson::simdjson INTERFACE IMPORTED GLOBAL)

# Debian compiles stb's implementations into libstb; here one file does.
set(stb_implementation ${CMAKE_BINARY_DIR}/stb_implementation.c)
file(CONFIGURE OUTPUT ${stb_implementation} CONTENT [[
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
]])
spellpath_web_library(web_stb SOURCES ${stb_implementation} INCLUDES ${web_headers}/stb)
add_library(PkgConfig::STB ALIAS web_stb)

file(GLOB_RECURSE bullet_sources CONFIGURE_DEPENDS
  ${bullet_root}/src/LinearMath/*.cpp ${bullet_root}/src/BulletCollision/*.cpp ${bullet_root}/src/BulletDynamics/*.cpp)
spellpath_web_library(web_bullet SOURCES ${bullet_sources} INCLUDES ${bullet_root}/src)
add_library(PkgConfig::BULLET ALIAS web_bullet)

# The core and the OpenGL back end (WebGL2 is GLES 3.0); the GUI's input is fed by app/web.
spellpath_web_library(web_imgui
  SOURCES ${imgui_root}/imgui.cpp ${imgui_root}/imgui_draw.cpp ${imgui_root}/imgui_tables.cpp
          ${imgui_root}/imgui_widgets.cpp ${imgui_root}/backends/imgui_impl_opengl3.cpp
  INCLUDES ${imgui_root}
  DEFINES IMGUI_IMPL_OPENGL_ES3)
add_library(PkgConfig::IMGUI ALIAS web_imgui)

foreach(part Recast Detour DetourCrowd)
  file(GLOB sources CONFIGURE_DEPENDS ${recast_root}/${part}/Source/*.cpp)
  spellpath_web_library(${part} SOURCES ${sources} INCLUDES ${recast_root}/${part}/Include)
endforeach()
target_link_libraries(DetourCrowd PUBLIC Detour)

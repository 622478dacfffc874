# The browser build links the libraries that tools/web.sh built with Emscripten from Debian's sources into
# TESSEL_WEB_PREFIX, and Debian's header-only libraries copied there. Every target the desktop build finds is
# defined here under the same name.
set(TESSEL_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the libraries built for the web")
if(NOT IS_DIRECTORY "${TESSEL_WEB_PREFIX}/include")
  message(FATAL_ERROR "TESSEL_WEB_PREFIX (${TESSEL_WEB_PREFIX}) holds no libraries: build with tools/web.sh build")
endif()
set(_inc ${TESSEL_WEB_PREFIX}/include)
# The standard <coroutine> header the browser's C++ library lacks.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web)
set(_lib ${TESSEL_WEB_PREFIX}/lib)

function(tessel_web_library name)
  cmake_parse_arguments(W "" "" "FILES;INCLUDES;LINKS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_files "")
  foreach(_f ${W_FILES})
    if(NOT EXISTS ${_lib}/${_f})
      message(FATAL_ERROR "${_lib}/${_f} is missing: build with tools/web.sh build")
    endif()
    list(APPEND _files ${_lib}/${_f})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${_files};${W_LINKS}")
endfunction()

tessel_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES ${_inc}/SDL2 ${_inc})
tessel_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a INCLUDES ${_inc}/SDL2 LINKS SDL2::SDL2)
tessel_web_library(tessel_web_freetype FILES libfreetype.a INCLUDES ${_inc}/freetype2)
tessel_web_library(PkgConfig::HARFBUZZ FILES libharfbuzz.a INCLUDES ${_inc}/harfbuzz LINKS tessel_web_freetype)
tessel_web_library(PkgConfig::FRIBIDI FILES libfribidi.a INCLUDES ${_inc}/fribidi)
tessel_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a INCLUDES ${_inc}/SDL2
                   LINKS PkgConfig::HARFBUZZ tessel_web_freetype SDL2::SDL2)
tessel_web_library(SDL2_mixer::SDL2_mixer FILES libSDL2_mixer.a INCLUDES ${_inc}/SDL2 LINKS SDL2::SDL2)
tessel_web_library(box2d::box2d FILES libbox2d.a INCLUDES ${_inc})
tessel_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES ${_inc})
add_library(tessel_ttf INTERFACE)
target_link_libraries(tessel_ttf INTERFACE SDL2_ttf::SDL2_ttf)
tessel_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc})
tessel_web_library(CLI11::CLI11 INCLUDES ${_inc})

add_library(tessel_glm INTERFACE)
target_include_directories(tessel_glm SYSTEM INTERFACE ${_inc})
target_compile_definitions(tessel_glm INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)

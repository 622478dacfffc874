# Warnings for our own targets only; system headers stay quiet.
function(tessel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers)
  if(TESSEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A module is a static library made of every source in its folder.
function(tessel_module name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  tessel_warnings(${name})
endfunction()

# A test executable per module, every source in its folder, registered with CTest.
function(tessel_test name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${_src})
  tessel_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARGN})
  target_compile_definitions(${name} PRIVATE TESSEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESSEL_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content" TESSEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# Adds the named folders in order. A folder here with a CMakeLists.txt that is not named fails the configure
# step, so a new module, test or benchmark folder is listed, never silently left out.
function(tessel_subdirectories)
  file(GLOB _present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_file ${_present})
    get_filename_component(_dir ${_file} DIRECTORY)
    if(NOT _dir IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_dir} has a CMakeLists.txt but is not listed")
    endif()
  endforeach()
  foreach(_dir ${ARGN})
    add_subdirectory(${_dir})
  endforeach()
endfunction()
